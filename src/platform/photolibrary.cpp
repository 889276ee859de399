/*
 * Saves encoded picture bytes as a new file in a folder and answers the final path, or nothing on
 * failure. The desktop library settles the folder first, then a free name, then creates and fills
 * the file; the bytes are written as given, with no decoding.
 */
#include "photolibrary.h"

#include "applogger.h"
#include "platformslot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvi {

PhotoLibrary &photoLibrary()
{
    return PlatformSlot<PhotoLibrary, PicturesFolderLibrary>::get();
}

void setPhotoLibrary(std::shared_ptr<PhotoLibrary> library)
{
    PlatformSlot<PhotoLibrary, PicturesFolderLibrary>::set(std::move(library));
}

QCoro::Task<std::optional<QString>> PicturesFolderLibrary::savePicture(QByteArray bytes, QString suggestedName)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qCWarning(lcPlatform) << "photo library: no pictures folder to write into";
        co_return std::nullopt;
    }
    // Only the last path segment of the name counts, so a name never leaves the folder.
    const QFileInfo name(QFileInfo(suggestedName).fileName().isEmpty() ? QStringLiteral("picture.png")
                                                                       : QFileInfo(suggestedName).fileName());
    QString path = QDir(dir).filePath(name.fileName());
    // With card.png taken, the next tries are card (2).png, card (3).png and so on up to card
    // (999).png. If that one exists too, the loop ends on a taken path and the open below fails.
    for (int n = 2; QFileInfo::exists(path) && n < 1000; ++n)
        path = QDir(dir).filePath(name.completeBaseName() + QStringLiteral(" (%1).").arg(n) + name.suffix());
    QFile file(path);
    // NewOnly makes the open fail on an existing file, so a file that appears after the exists
    // check is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCWarning(lcPlatform) << "photo library: cannot write" << path << file.errorString();
        co_return std::nullopt;
    }
    // Narrowed to the owner before the picture's bytes are written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.remove();
        co_return std::nullopt;
    }
    co_return path;
}

QCoro::Task<std::optional<QString>> FakePhotoLibrary::savePicture(QByteArray bytes, QString suggestedName)
{
    if (refuse)
        co_return std::nullopt;
    saved.append(bytes);
    co_return QStringLiteral("/fake-gallery/") + suggestedName;
}

} // namespace quorvi
