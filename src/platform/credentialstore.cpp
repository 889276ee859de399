/*
 * Keeps secrets in the system keychain through QtKeychain jobs, with an in-memory double for
 * tests. Each keychain operation prepares a job, starts it and awaits its finished signal for a
 * limited time; read() sorts out its own result because it also returns text, while write() and
 * remove() share finish(). In the double, every operation first awaits answers(), which decides by
 * mode whether and when the map is reached.
 */
#include "credentialstore.h"

#include "timing.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

#include <QCoroSignal>

namespace quorvi {

namespace {

// QtKeychain runs its jobs one after another: once a job hangs (a locked
// keyring waiting for an unlock prompt), every later job would wait behind
// it. After the first unanswered job this store answers unavailable at once.
class KeychainCredentialStore : public CredentialStore {
public:
    KeychainCredentialStore(QString service, std::chrono::milliseconds timeout)
        : m_service(std::move(service)), m_timeout(timeout)
    {
    }

    QString backendName() const override { return QStringLiteral("system keychain"); }

    // The key is taken by value because the coroutine is suspended while the job runs, and a
    // reference could outlive the caller's string. The store itself must live until the operation
    // ends, since members are used after the wait.
    QCoro::Task<CredentialRead> read(QString key) override
    {
        if (m_stuck)
            co_return CredentialRead{CredentialStatus::unavailable, {}, QStringLiteral("earlier request unanswered")};
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        prepare(job, key);
        QPointer<QKeychain::Job> guard(job);
        job->start();
        const auto done = co_await qCoro(job, &QKeychain::Job::finished, timing::realDuration(m_timeout));
        // done is empty when the time ran out, and guard is null when the job is already deleted;
        // the result is read only when both are set. A job that timed out is not deleted here: it
        // frees itself if it finishes later.
        if (!done || !guard) {
            m_stuck = true;
            co_return CredentialRead{CredentialStatus::unavailable, {}, QStringLiteral("no answer in time")};
        }
        switch (job->error()) {
        case QKeychain::NoError:
            co_return CredentialRead{CredentialStatus::ok, job->textData(), {}};
        case QKeychain::EntryNotFound:
            co_return CredentialRead{CredentialStatus::notFound, {}, {}};
        default:
            co_return CredentialRead{CredentialStatus::unavailable, {}, job->errorString()};
        }
    }

    QCoro::Task<CredentialStatus> write(QString key, QString value) override
    {
        if (m_stuck)
            co_return CredentialStatus::unavailable;
        auto *job = new QKeychain::WritePasswordJob(m_service);
        prepare(job, key);
        job->setTextData(value);
        co_return co_await finish(job);
    }

    QCoro::Task<CredentialStatus> remove(QString key) override
    {
        if (m_stuck)
            co_return CredentialStatus::unavailable;
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        prepare(job, key);
        co_return co_await finish(job);
    }

private:
    static void prepare(QKeychain::Job *job, const QString &key)
    {
        // Jobs have no parent or owner here; this makes each one delete itself after finished.
        job->setAutoDelete(true);
        // Never put secrets into a plain settings file.
        job->setInsecureFallback(false);
        job->setKey(key);
    }

    QCoro::Task<CredentialStatus> finish(QKeychain::Job *job)
    {
        QPointer<QKeychain::Job> guard(job);
        job->start();
        const auto done = co_await qCoro(job, &QKeychain::Job::finished, timing::realDuration(m_timeout));
        if (!done || !guard) {
            m_stuck = true;
            co_return CredentialStatus::unavailable;
        }
        switch (job->error()) {
        case QKeychain::NoError:
            co_return CredentialStatus::ok;
        case QKeychain::EntryNotFound:
            co_return CredentialStatus::notFound;
        default:
            co_return CredentialStatus::unavailable;
        }
    }

    QString m_service;
    std::chrono::milliseconds m_timeout;
    // Goes from false to true and never back; a new store object starts afresh. It is tested only
    // on entry, so an operation already waiting runs on to its own answer or timeout.
    bool m_stuck = false;
};

} // namespace

std::unique_ptr<CredentialStore> makeSystemCredentialStore(const QString &service, std::chrono::milliseconds timeout)
{
    return std::make_unique<KeychainCredentialStore>(service, timeout);
}

QCoro::Task<bool> MemoryCredentialStore::answers()
{
    // Counted before the mode is looked at, so operations that fail count too.
    ++m_operations;
    // The mode is read once, before any wait: setMode() during a wait affects later operations
    // only.
    switch (m_mode) {
    case Mode::available:
        co_return true;
    case Mode::failing:
        co_return false;
    case Mode::silent:
        co_await timing::sleepFor(m_timeout);
        co_return false;
    case Mode::delayed:
        co_await timing::sleepFor(m_timeout);
        co_return true;
    }
    co_return false;
}

// Each answer is awaited into a local: GCC 12 never frees the frame of a
// coroutine that has `if (co_await ...) co_return ...;`, so these stay out
// of conditions.
QCoro::Task<CredentialRead> MemoryCredentialStore::read(QString key)
{
    const bool answered = co_await answers();
    if (!answered)
        co_return CredentialRead{CredentialStatus::unavailable, {}, QStringLiteral("test store unavailable")};
    // Looked up after the wait, so a delayed read sees entries set in the meantime.
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        co_return CredentialRead{CredentialStatus::notFound, {}, {}};
    co_return CredentialRead{CredentialStatus::ok, it->second, {}};
}

QCoro::Task<CredentialStatus> MemoryCredentialStore::write(QString key, QString value)
{
    const bool answered = co_await answers();
    if (!answered)
        co_return CredentialStatus::unavailable;
    m_entries[key] = value;
    co_return CredentialStatus::ok;
}

QCoro::Task<CredentialStatus> MemoryCredentialStore::remove(QString key)
{
    const bool answered = co_await answers();
    if (!answered)
        co_return CredentialStatus::unavailable;
    // erase() returns how many entries went, 1 or 0, so a missing key gives notFound, as in the
    // keychain store.
    co_return m_entries.erase(key) ? CredentialStatus::ok : CredentialStatus::notFound;
}

} // namespace quorvi
