/*
 * Lets the user choose pictures and videos in a file dialog and remembers which files were chosen.
 * pick() finds an app window and its QML engine, opens the dialog, awaits the answer and passes
 * the chosen addresses to acceptPickedFiles(), which checks them, applies the limit and records
 * the kept ones in a set shared by the whole process. wasPickedByUser() answers from that set. The
 * fake picker skips the dialog but uses the same acceptance step.
 */
#include "mediaassetpicker.h"

#include "applogger.h"
#include "platformslot.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <QCoroSignal>

namespace quorvi {

namespace {

// Lower case and without the dot, to match what suffixOf() returns: photo.JPG gives jpg. A name
// without a dot gives an empty suffix and is in neither list.
const QStringList kPictureSuffixes{"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif"};
const QStringList kVideoSuffixes{"mp4", "avi", "mov", "m4v", "webm", "mkv"};


struct PickedFiles {
    QMutex mutex;
    QSet<QString> paths;
};
PickedFiles &picked()
{
    static PickedFiles p;
    return p;
}

QString canonical(const QString &path)
{
    // canonicalFilePath() resolves links and .. parts, so different spellings of one file become
    // one entry. It is empty for a file that does not exist; then the cleaned absolute path serves
    // as the key.
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

QStringList nameFilters(MediaPickOptions::Kinds kinds)
{
    const auto glob = [](const QStringList &suffixes) {
        QStringList out;
        for (const QString &s : suffixes)
            out << QStringLiteral("*.") + s;
        return out.join(QLatin1Char(' '));
    };
    switch (kinds) {
    case MediaPickOptions::Kinds::images:
        return {QStringLiteral("Pictures (%1)").arg(glob(kPictureSuffixes))};
    case MediaPickOptions::Kinds::videos:
        return {QStringLiteral("Videos (%1)").arg(glob(kVideoSuffixes))};
    case MediaPickOptions::Kinds::imagesAndVideos:
        break;
    }
    return {QStringLiteral("Pictures and videos (%1)").arg(glob(kPictureSuffixes + kVideoSuffixes))};
}

} // namespace

// Relays the file dialog's answer, so that the picker can await it.
class DialogOutcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public Q_SLOTS:
    void accept() { Q_EMIT finished(true); }
    void reject() { Q_EMIT finished(false); }
Q_SIGNALS:
    void finished(bool accepted);
};

MediaAssetPicker &mediaAssetPicker()
{
    return PlatformSlot<MediaAssetPicker, FileDialogAssetPicker>::get();
}

void setMediaAssetPicker(std::shared_ptr<MediaAssetPicker> picker)
{
    PlatformSlot<MediaAssetPicker, FileDialogAssetPicker>::set(std::move(picker));
}

bool isPictureFile(const QString &path)
{
    return kPictureSuffixes.contains(suffixOf(path));
}

bool isVideoFile(const QString &path)
{
    return kVideoSuffixes.contains(suffixOf(path));
}

QList<PickedMediaAsset> acceptPickedFiles(const QList<QUrl> &files, const MediaPickOptions &options)
{
    const bool images = options.kinds != MediaPickOptions::Kinds::videos;
    const bool videos = options.kinds != MediaPickOptions::Kinds::images;
    QList<PickedMediaAsset> out;
    for (const QUrl &url : files) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        const bool video = isVideoFile(path);
        // The dialog's filter is not relied on: each file is checked again. A non-local address
        // has an empty path and is dropped here, as are folders and kinds not on offer.
        if (path.isEmpty() || !QFileInfo(path).isFile() || !((images && isPictureFile(path)) || (videos && video))) {
            qCWarning(lcPlatform) << "media picker: dropped a chosen file that is no picture or video on offer:"
                                  << QFileInfo(url.path()).fileName();
            continue;
        }
        // Tested after the file check, so dropped files do not use up the limit: with both kinds
        // on offer and maxAssets 2, the files notes.txt, a.jpg, b.png, c.mp4 give a.jpg and b.png,
        // and the loop stops at c.mp4.
        if (out.size() >= options.maxAssets) {
            qCInfo(lcPlatform) << "media picker: kept the first" << options.maxAssets << "files";
            break;
        }
        rememberPickedByUser(path);
        out.append({path, video});
    }
    return out;
}

bool wasPickedByUser(const QString &path)
{
    if (path.isEmpty())
        return false;
    auto &p = picked();
    QMutexLocker lock(&p.mutex);
    return p.paths.contains(canonical(path));
}

void rememberPickedByUser(const QString &path)
{
    auto &p = picked();
    QMutexLocker lock(&p.mutex);
    p.paths.insert(canonical(path));
}

void forgetPickedFilesForTests()
{
    auto &p = picked();
    QMutexLocker lock(&p.mutex);
    p.paths.clear();
}

QQmlEngine *qmlEngineOfWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    // A window made in QML knows its engine itself. Otherwise the engine is looked for in the
    // direct children of the content item, not deeper.
    if (QQmlEngine *e = qmlEngine(window))
        return e;
    for (QQuickItem *child : window->contentItem()->childItems())
        if (QQmlEngine *e = qmlEngine(child))
            return e;
    return nullptr;
}

QQuickWindow *appDialogWindow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *qw = qobject_cast<QQuickWindow *>(w);
        if (qw && qw->isVisible() && qmlEngineOfWindow(qw))
            return qw;
    }
    return nullptr;
}

// nullopt means that no choice was made: no window, no dialog, or the dialog was left. An empty
// list means that the dialog was accepted but no file was kept.
QCoro::Task<std::optional<QList<PickedMediaAsset>>> FileDialogAssetPicker::pick(MediaPickOptions options)
{
    QPointer<QQuickWindow> window = m_window ? m_window.data() : appDialogWindow();
    QQmlEngine *engine = qmlEngineOfWindow(window);
    if (!engine) {
        qCWarning(lcPlatform) << "media picker: no app window to open the file dialog over";
        co_return std::nullopt;
    }
    QQmlComponent component(engine);
    component.setData("import QtQuick\nimport QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFiles }\n",
                      QUrl(QStringLiteral("qrc:/platform/MediaFileDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("nameFilters"), nameFilters(options.kinds)},
         {QStringLiteral("title"), QStringLiteral("Choose pictures or videos")},
         {QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow *>(window.data()))}});
    if (!dialog) {
        qCWarning(lcPlatform).noquote() << "media picker: the file dialog could not be made:" << component.errorString();
        co_return std::nullopt;
    }
    QPointer<QObject> guard(dialog);
    // The relay outlives the dialog: a dialog that goes away unanswered (its
    // window closed) counts as left.
    auto outcome = std::make_unique<DialogOutcome>();
    // Connected by name because the dialog is made from QML and known here only as a QObject; open
    // is called by name for the same reason.
    QObject::connect(dialog, SIGNAL(accepted()), outcome.get(), SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), outcome.get(), SLOT(reject()));
    // Queued, so the coroutine resumes from the event loop and not from inside the dialog's
    // destructor; by then guard is null.
    QObject::connect(dialog, &QObject::destroyed, outcome.get(), &DialogOutcome::reject, Qt::QueuedConnection);
    QMetaObject::invokeMethod(dialog, "open");

    const bool accepted = co_await qCoro(outcome.get(), &DialogOutcome::finished);
    if (!guard)
        co_return std::nullopt;
    // Read before the deletion is requested. deleteLater() is used because the coroutine can be
    // resumed from inside the dialog's own signal, where deleting at once would destroy the
    // sender.
    const QList<QUrl> files = guard->property("selectedFiles").value<QList<QUrl>>();
    guard->deleteLater();
    if (!accepted)
        co_return std::nullopt;
    co_return acceptPickedFiles(files, options);
}

QCoro::Task<std::optional<QList<PickedMediaAsset>>> FakeMediaAssetPicker::pick(MediaPickOptions options)
{
    // Noted before the choice is looked at, so a request that ends in nullopt is kept too.
    requests.append(options);
    if (!choice)
        co_return std::nullopt;
    co_return acceptPickedFiles(*choice, options);
}

} // namespace quorvi

#include "mediaassetpicker.moc"
