#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvi {

// The photo gallery pictures are saved into (the deposit address card).
class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
    virtual QString backendName() const = 0;
    // Stores an encoded picture (PNG or JPEG bytes); answers where it went,
    // or nothing when the gallery did not take it.
    virtual QCoro::Task<std::optional<QString>> savePicture(QByteArray bytes, QString suggestedName) = 0;
};

// The gallery in use: a registered one, or the desktop stand-in.
PhotoLibrary &photoLibrary();
void setPhotoLibrary(std::shared_ptr<PhotoLibrary> library);

// Linux stand-in: there is no photo gallery, so pictures go into the user's
// pictures folder (or a folder set for tests), under the suggested name
// with a number added when the name is taken. The file is the user's own
// (mode 0600).
class PicturesFolderLibrary : public PhotoLibrary {
public:
    QString backendName() const override { return QStringLiteral("pictures folder"); }
    QCoro::Task<std::optional<QString>> savePicture(QByteArray bytes, QString suggestedName) override;

    // The folder written into; the standard pictures location when empty.
    QString folder;
};

// Test double: keeps what it was given and answers `answer` (a made-up
// path by default).
class FakePhotoLibrary : public PhotoLibrary {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    QCoro::Task<std::optional<QString>> savePicture(QByteArray bytes, QString suggestedName) override;

    QList<QByteArray> saved;
    bool refuse = false;
};

} // namespace quorvi
