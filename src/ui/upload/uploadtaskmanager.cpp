/*
 * Uploads local files in parallel and reports progress and outcome through callbacks and app
 * events. Enqueueing stores a task as wait and emits tasksChanged; the queued startWaitingTasks()
 * then passes it to runUploadTask(), which awaits uploadAndReport() and lets finish() drop it.
 * Batch uploads skip this path: uploadBatch() works on its own copies and touches no task
 * container. m_order and m_conversationTasks hold ids of entries in m_tasks, so a change to one
 * must keep the others in step.
 */
#include "uploadtaskmanager.h"

#include "liveawait.h"
#include "uploadapi.h"
#include "applogger.h"
#include "eventbus.h"
#include "toastcenter.h"

#include <QUuid>

namespace quorvi {

namespace {

// Runs a caller's callback; what it throws is logged, never passed on.
template <typename F>
void safely(F &&call)
{
    // A throw that escaped here would leave uploadAndReport() before the task's end state is set
    // and its last event is sent.
    try {
        call();
    } catch (...) {
        logCaughtError();
    }
}

QCoro::Task<ApiResponse<UploadedFile>> uploadByKind(UploadFileType kind, UploadPart part, SendProgress progress)
{
    const ApiProvider &api = apiProvider();
    switch (uploadFileKind(kind)) {
    case FileTypeEnum::video:
        return uploadVideoFile(api, std::move(part), std::move(progress));
    case FileTypeEnum::audio:
        return uploadAudioFile(api, std::move(part), std::move(progress));
    case FileTypeEnum::image:
    case FileTypeEnum::pdf:
        break;
    }
    return uploadImageFile(api, std::move(part), std::move(progress));
}

} // namespace

void reportUploadProgress(UploadTask &task, qint64 sent, qint64 total)
{
    // With 1000 bytes in total, 515 sent gives 51; a following 519 gives 51 again and is dropped.
    // Since progress starts at 0, a first report of 0 percent is dropped too.
    const std::optional<int> percent = wholePercent(sent, total);
    if (!percent || *percent == task.progress)
        return;
    task.progress = *percent;
    if (task.onProgress)
        safely([&] { task.onProgress(*percent); });
    if (!task.key.isEmpty())
        fireEvent(UploadProgressEvent{task.key, task.progress, task.state});
}

UploadTaskManager::UploadTaskManager(QObject *parent) : QObject(parent)
{
    // A change of the task map starts what waits, after the current step:
    // the caller has its id before any callback runs.
    connect(this, &UploadTaskManager::tasksChanged, this, &UploadTaskManager::startWaitingTasks, Qt::QueuedConnection);
}

QString UploadTaskManager::enqueueUploadTask(const QString &filePath, UploadFileType kind, ErrorCallback onError,
                                             ProgressCallback onProgress, SuccessCallback onSuccess, const QString &key)
{
    auto task = std::make_shared<UploadTask>();
    task->id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    task->key = key;
    task->filePath = filePath;
    task->kind = kind;
    task->onError = std::move(onError);
    task->onProgress = std::move(onProgress);
    task->onSuccess = std::move(onSuccess);
    m_tasks.insert(task->id, task);
    m_order.append(task->id);
    Q_EMIT tasksChanged();
    return task->id;
}

QString UploadTaskManager::enqueueConversationUpload(const QString &conversationKey, const QString &filePath,
                                                     UploadFileType kind, const QString &key, ErrorCallback onError,
                                                     ProgressCallback onProgress, SuccessCallback onSuccess)
{
    const QString id = enqueueUploadTask(filePath, kind, std::move(onError), std::move(onProgress), std::move(onSuccess), key);
    // Filed after the enqueue has emitted tasksChanged, yet before the upload starts, because
    // startWaitingTasks() is connected as queued.
    m_conversationTasks[conversationKey].append(id);
    return id;
}

const UploadTask *UploadTaskManager::task(const QString &id) const
{
    // An unknown or finished id gives null. The pointer is borrowed: it may dangle once finish()
    // has removed the entry, so look the task up again rather than keep it.
    const auto it = m_tasks.constFind(id);
    return it == m_tasks.cend() ? nullptr : it->get();
}

namespace {

// Sends one task's file and tells its caller: the callbacks run even when
// the manager has gone meanwhile (signed out during the upload).
QCoro::Task<> uploadAndReport(std::shared_ptr<UploadTask> task)
{
    // Stays empty on every failing path, be it a throw, missing data or an empty url, so that one
    // test below picks between success and error.
    std::optional<QString> url;
    try {
        SendProgress progress = [task](qint64 sent, qint64 total) { reportUploadProgress(*task, sent, total); };
        // Called first, awaited after: GCC 12 destroys temporaries of a
        // co_await expression twice.
        QCoro::Task<ApiResponse<UploadedFile>> sending =
            uploadByKind(task->kind, UploadPart::fromFile(task->filePath), std::move(progress));
        const ApiResponse<UploadedFile> answer = co_await std::move(sending);
        if (!answer.data)
            qCWarning(lcUi) << "upload: an answer without data";
        else if (!answer.data->url || answer.data->url->isEmpty())
            qCWarning(lcUi) << "upload: an answer without the file's url";
        else
            url = answer.data->url;
    } catch (...) {
        logCaughtError();
    }

    if (url) {
        if (task->onSuccess)
            safely([&] { task->onSuccess(*url); });
        // The callback has run while the state still read doing; the event below is the first to
        // carry the end state.
        task->state = UploadState::success;
    } else {
        if (task->onError)
            safely([&] { task->onError(); });
        task->state = UploadState::error;
    }
    fireEvent(UploadProgressEvent{task->key, task->progress, task->state});
}

// Sends the files in one request and tells the caller; it owns nothing of the manager.
QCoro::Task<> uploadBatch(QStringList filePaths, UploadTaskManager::ProgressCallback onProgress,
                          std::function<void(const QStringList &)> onSuccess, UploadTaskManager::ErrorCallback onError)
{
    std::optional<QStringList> urls;
    try {
        QList<UploadPart> parts;
        for (const QString &path : filePaths)
            parts.append(UploadPart::fromFile(path));
        // Shared, because copies of a std::function copy its captures: each copy must compare with
        // the same last percent.
        auto last = std::make_shared<int>(0);
        SendProgress progress = [last, onProgress](qint64 sent, qint64 total) {
            const std::optional<int> percent = wholePercent(sent, total);
            if (!percent || *percent == *last)
                return;
            *last = *percent;
            if (onProgress)
                safely([&] { onProgress(*percent); });
        };
        const UploadBatchQuery query{0};
        QCoro::Task<ApiResponse<QList<UploadedFile>>> sending =
            uploadFilesBatch(apiProvider(), std::move(parts), std::move(progress), query);
        const ApiResponse<QList<UploadedFile>> answer = co_await std::move(sending);
        QStringList found;
        for (const UploadedFile &f : answer.data.value_or(QList<UploadedFile>{})) {
            if (!f.url || f.url->isEmpty()) {
                // One file without a url voids the whole answer: with three entries and the second
                // lacking its url, found ends with 0 of 3 and the size test fails.
                found.clear();
                break;
            }
            found << *f.url;
        }
        // One address per file sent, or the answer cannot say which file went where.
        if (!answer.data || found.size() != answer.data->size() || found.size() != filePaths.size())
            qCWarning(lcUi) << "upload: a batch answer without the url of every file";
        else
            urls = found;
    } catch (...) {
        logCaughtError();
    }
    if (urls && onSuccess)
        safely([&] { onSuccess(*urls); });
    else if (!urls && onError)
        safely([&] { onError(); });
}

} // namespace

void UploadTaskManager::startWaitingTasks()
{
    // Walks a copy, since a task that fails early can take its id out of m_order through finish()
    // during the loop. An id removed meanwhile gives a null task and is skipped.
    for (const QString &id : QStringList(m_order)) {
        const std::shared_ptr<UploadTask> task = m_tasks.value(id);
        if (task && task->state == UploadState::wait)
            runUploadTask(task);
    }
}

QCoro::Task<> UploadTaskManager::runUploadTask(std::shared_ptr<UploadTask> task)
{
    // Before anything is awaited, so that a later walk never starts it again.
    task->state = UploadState::doing;
    QUORVI_AWAIT_ALIVE(const auto done, uploadAndReport(task));
    done.rethrow();
    // Comes last, so that task(id) still finds the task while its callbacks run.
    finish(task->id);
}

void UploadTaskManager::finish(const QString &id)
{
    m_tasks.remove(id);
    m_order.removeAll(id);
    // Every conversation is searched, because a task does not record which one it was filed under.
    // A list left empty is erased with its key, so conversationTasks() names only conversations
    // with unfinished uploads.
    for (auto it = m_conversationTasks.begin(); it != m_conversationTasks.end();) {
        it->removeAll(id);
        it = it->isEmpty() ? m_conversationTasks.erase(it) : std::next(it);
    }
    Q_EMIT tasksChanged();
}

QString UploadTaskManager::uploadBatchFiles(const QStringList &filePaths, ProgressCallback onProgress,
                                            std::function<void(const QStringList &)> onSuccess, ErrorCallback onError)
{
    uploadBatch(filePaths, std::move(onProgress), std::move(onSuccess), std::move(onError));
    // The id is made for the caller alone: it enters no container, so task() and taskIds() do not
    // know it.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace quorvi
