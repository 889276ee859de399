#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <map>
#include <memory>

namespace quorvi {

// Outcome of one credential-store operation.
enum class CredentialStatus {
    ok,          // done (read: the value was found)
    notFound,    // read or remove of an entry that does not exist
    unavailable, // no credential store answered: no backend, locked, or no answer in time
};

struct CredentialRead {
    CredentialStatus status = CredentialStatus::unavailable;
    QString value; // the secret when status is ok
    QString error; // what the backend said when it is unavailable (never the secret)
};

// The system's store for secrets (on Linux the Secret Service through
// QtKeychain). Every operation answers within the store's timeout; a store
// that does not answer in time reports unavailable instead of hanging.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Short name of the backend, for log lines.
    virtual QString backendName() const = 0;

    virtual QCoro::Task<CredentialRead> read(QString key) = 0;
    virtual QCoro::Task<CredentialStatus> write(QString key, QString value) = 0;
    virtual QCoro::Task<CredentialStatus> remove(QString key) = 0;
};

// How long a system credential store may take before it counts as absent.
inline constexpr std::chrono::milliseconds kCredentialStoreTimeout{2000};

// The system credential store under a service name (the app's name).
// Never falls back to a plain file.
std::unique_ptr<CredentialStore> makeSystemCredentialStore(const QString &service,
                                                           std::chrono::milliseconds timeout = kCredentialStoreTimeout);

// Test double: an in-memory credential store that can be switched to fail,
// to never answer (then it reports unavailable after its timeout, as the
// system store does) or to answer late (as available, after its timeout).
class MemoryCredentialStore : public CredentialStore {
public:
    enum class Mode { available, failing, silent, delayed };

    explicit MemoryCredentialStore(Mode mode = Mode::available) : m_mode(mode) {}

    QString backendName() const override { return QStringLiteral("memory"); }
    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<CredentialStatus> write(QString key, QString value) override;
    QCoro::Task<CredentialStatus> remove(QString key) override;

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    // App duration a silent store waits before it reports unavailable, and
    // a delayed one before it answers.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The entries, for assertions.
    const std::map<QString, QString> &entries() const { return m_entries; }
    void setEntry(const QString &key, const QString &value) { m_entries[key] = value; }
    int operationCount() const { return m_operations; }

private:
    QCoro::Task<bool> answers();

    Mode m_mode;
    std::chrono::milliseconds m_timeout = kCredentialStoreTimeout;
    std::map<QString, QString> m_entries;
    int m_operations = 0;
};

} // namespace quorvi
