/*
 * Serves queued jobs on one thread that owns the database connection. Callers change the queue and
 * flags under one mutex and wake run(), which empties the queue in order, closes the connection,
 * then calls the stop callbacks.
 */
#include "chatworker.h"

#include "chatconnection.h"

#include <pthread.h>

namespace quorvi {

ChatWorker::ChatWorker(QString filePath) : m_path(std::move(filePath)), m_thread([this] { run(); })
{
}

ChatWorker::~ChatWorker()
{
    // Must precede join(): an idle run() sleeps until a job or the stop flag wakes it.
    stop();
    join();
}

void ChatWorker::post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void ChatWorker::stop(std::function<void()> onStopped)
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Checked under the lock run() sets it under, so a callback is either queued before the
        // swap or called below, never lost.
        if (!m_stopped) {
            if (onStopped)
                m_onStopped.push_back(std::move(onStopped));
            onStopped = nullptr;
        }
    }
    m_wake.notify_one();
    if (onStopped)
        onStopped();
}

void ChatWorker::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ChatWorker::run()
{
    pthread_setname_np(pthread_self(), "quorvi-chatdb");
    chatsql::Connection connection;
    connection.open(m_path);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            // Empty here means stopping; three jobs queued at stop() still run first.
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job(connection);
    }
    connection.close();
    std::vector<std::function<void()>> onStopped;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        onStopped.swap(m_onStopped);
    }
    for (auto &f : onStopped)
        f();
}

} // namespace quorvi
