#pragma once

#include "enums.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace quorvi {

// One queued upload. The manager owns it; callers keep only its id.
struct UploadTask {
    QString id;
    QString key;      // what the upload belongs to (the chat message's local id); may be empty
    QString filePath; // the local file sent
    UploadFileType kind = UploadFileType::image;
    std::function<void(const QString &url)> onSuccess;
    std::function<void(int percent)> onProgress;
    std::function<void()> onError;
    int progress = 0; // last reported whole percent
    UploadState state = UploadState::wait;
};

// Published on appEventBus: progress of a task with a key (doing), and the
// end of every task (success or error, also without a key).
struct UploadProgressEvent {
    QString key;
    int percent = 0;
    UploadState state = UploadState::wait;
};

// One progress report of a task's body: a new whole percent (see
// wholePercent) is stored in the task, given to its onProgress and, when the
// task has a key, published as UploadProgressEvent with the task's state.
// A report without a total, or of the percent already reported, does nothing.
void reportUploadProgress(UploadTask &task, qint64 sent, qint64 total);

// The per-user upload queue (session scope, registered first at sign-in).
//
//   auto *uploads = locator().find<UploadTaskManager>();
//   uploads->enqueueConversationUpload(conversationId, path, UploadFileType::image, messageId,
//       [] { /* failed */ }, [](int percent) { ... }, [](const QString &url) { ... });
//
// Every task in wait starts at once and uploads in parallel with the others:
// image to "upload-image", video to "upload-video", voice to "upload-audio",
// on the ApiProvider registered at that moment. Progress goes to the task's
// callback and, for a task with a key, as UploadProgressEvent; only a new
// whole percent is reported. A task ends once: success (the answer's url)
// or error (any failure, an answer without data or without url included);
// a finished task leaves the manager. Nothing is retried or cancelled. A
// task still running at sign-out completes and calls its callbacks.
class UploadTaskManager : public QObject {
    Q_OBJECT
public:
    using ErrorCallback = std::function<void()>;
    using ProgressCallback = std::function<void(int percent)>;
    using SuccessCallback = std::function<void(const QString &url)>;

    explicit UploadTaskManager(QObject *parent = nullptr);

    // Queues a task (state wait, progress 0) under a new UUID and starts it;
    // answers the id at once.
    QString enqueueUploadTask(const QString &filePath, UploadFileType kind, ErrorCallback onError,
                              ProgressCallback onProgress, SuccessCallback onSuccess, const QString &key = {});
    // The same, and files the id under the conversation.
    QString enqueueConversationUpload(const QString &conversationKey, const QString &filePath, UploadFileType kind,
                                      const QString &key, ErrorCallback onError, ProgressCallback onProgress,
                                      SuccessCallback onSuccess);

    // Uploads several files in one request ("files", query {"fileType": 0})
    // and answers a batch id at once. onSuccess gets every url, in the
    // answer's order; an answer where a file lacks its url, or any other
    // failure, calls onError instead.
    QString uploadBatchFiles(const QStringList &filePaths, ProgressCallback onProgress,
                             std::function<void(const QStringList &urls)> onSuccess, ErrorCallback onError = {});

    // The tasks not finished yet, in enqueue order.
    QStringList taskIds() const { return m_order; }
    const UploadTask *task(const QString &id) const;
    // The unfinished task ids of each conversation, in enqueue order.
    const QHash<QString, QStringList> &conversationTasks() const { return m_conversationTasks; }

Q_SIGNALS:
    void tasksChanged();

private:
    void startWaitingTasks();
    QCoro::Task<> runUploadTask(std::shared_ptr<UploadTask> task);
    void finish(const QString &id);

    QStringList m_order;
    QHash<QString, std::shared_ptr<UploadTask>> m_tasks;
    QHash<QString, QStringList> m_conversationTasks;
};

} // namespace quorvi
