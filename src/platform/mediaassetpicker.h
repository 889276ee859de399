#pragma once

#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

class QQmlEngine;

namespace quorvi {

// What the media asset picker offers.
struct MediaPickOptions {
    enum class Kinds { images, videos, imagesAndVideos };
    int maxAssets = 9;
    Kinds kinds = Kinds::imagesAndVideos;
};

// One picked asset, already a local file.
struct PickedMediaAsset {
    QString path;
    bool isVideo = false;
};

// The photo library's asset picker: lets the user choose pictures and
// videos and hands them over as local files. Every path it hands over is
// remembered as picked by the user (wasPickedByUser).
class MediaAssetPicker {
public:
    virtual ~MediaAssetPicker() = default;
    virtual QString backendName() const = 0;
    // The picked assets (at most maxAssets, of the offered kinds), or
    // nothing when the user leaves without choosing.
    virtual QCoro::Task<std::optional<QList<PickedMediaAsset>>> pick(MediaPickOptions options) = 0;
};

// The picker in use: a registered one, or the file-dialog stand-in.
MediaAssetPicker &mediaAssetPicker();
void setMediaAssetPicker(std::shared_ptr<MediaAssetPicker> picker);

// Sorting chosen files into assets: files that are neither a picture nor a
// video of the offered kinds are dropped with a log line, and at most
// maxAssets are kept, in the order given. Each kept path is remembered as
// picked by the user.
QList<PickedMediaAsset> acceptPickedFiles(const QList<QUrl> &files, const MediaPickOptions &options);
bool isPictureFile(const QString &path);
bool isVideoFile(const QString &path);

// True for a local file the user chose in a picker during this run (the
// path is compared in its canonical form).
bool wasPickedByUser(const QString &path);
void rememberPickedByUser(const QString &path);
void forgetPickedFilesForTests();

// Linux stand-in: there is no photo library on this machine, so the
// picker is the toolkit's file dialog, opened over the app's window,
// offering pictures and videos from the user's folders.
class FileDialogAssetPicker : public MediaAssetPicker {
public:
    QString backendName() const override { return QStringLiteral("file dialog"); }
    QCoro::Task<std::optional<QList<PickedMediaAsset>>> pick(MediaPickOptions options) override;

    // The window the dialog opens over; the app's first window by default.
    void setWindow(QQuickWindow *window) { m_window = window; }

private:
    QPointer<QQuickWindow> m_window;
};

// Test double: answers what it was given.
class FakeMediaAssetPicker : public MediaAssetPicker {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    QCoro::Task<std::optional<QList<PickedMediaAsset>>> pick(MediaPickOptions options) override;

    // The files the "user" chooses; nothing means leaving the picker.
    std::optional<QList<QUrl>> choice;
    QList<MediaPickOptions> requests;
};

// The app's window with a QML engine (the one dialogs open over), or null.
QQuickWindow *appDialogWindow();
// The QML engine that made the window or its content; null when none did.
QQmlEngine *qmlEngineOfWindow(QQuickWindow *window);

} // namespace quorvi
