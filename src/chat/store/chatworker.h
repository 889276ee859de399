#pragma once

// The background worker of one chat database: a thread that owns the only
// SQLite connection to the file and runs the posted jobs one after another,
// in the order posted.

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvi {

namespace chatsql {
class Connection;
}

class ChatWorker {
public:
    using Job = std::function<void(chatsql::Connection &)>;

    // Starts the thread, which opens the file (and runs the schema check)
    // before it serves any job.
    explicit ChatWorker(QString filePath);
    // Stops after the jobs already posted and waits for the thread.
    ~ChatWorker();
    ChatWorker(const ChatWorker &) = delete;
    ChatWorker &operator=(const ChatWorker &) = delete;

    // Jobs must not throw; each reports its own outcome.
    void post(Job job);

    // Ends the worker once the jobs posted before have run: the connection
    // is closed, then onStopped runs on the worker thread as its last act
    // (at once when the worker has stopped already).
    void stop(std::function<void()> onStopped = {});
    // Waits for the thread to end (UI thread only).
    void join();

private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    bool m_stopped = false;
    std::vector<std::function<void()>> m_onStopped;
    std::thread m_thread;
};

} // namespace quorvi
