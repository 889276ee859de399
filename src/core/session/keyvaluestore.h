#pragma once

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class QSettings;

namespace quorvi {

class CredentialStore;

// The app's persistent key-value store (its one default container).
//
// Values are JSON values: text, number, bool or list of texts. Reads see an
// in-memory copy; writes change the copy at once and are persisted right
// after the current step of the event loop.
//
// Storage: a QSettings INI file (mode 0600) in the app's config folder, each
// value kept as JSON text so that its type survives. The two token entries
// ("token.accessToken", "token.refreshToken") never go into that file: they
// live in the system credential store, read once by open(). When no
// credential store answers, they stay in memory for this run only.
//
// A missing, unreadable or corrupt file never stops the app: it starts from
// what could be read (a corrupt file is moved aside, not overwritten), and a
// value that is not valid JSON text is skipped with a log line.
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    // settingsPath empty: "settings.ini" in the app's config folder.
    // credentials null: nothing is persisted for the token entries.
    explicit KeyValueStore(std::shared_ptr<CredentialStore> credentials, QString settingsPath = {},
                           QObject *parent = nullptr);
    ~KeyValueStore() override;

    // Reads the file and the token entries. Safe to await once at start-up;
    // never throws.
    QCoro::Task<> open();
    bool isOpen() const { return m_open; }

    // The entries kept in the credential store instead of the file.
    static const QStringList &credentialKeys();
    static bool isCredentialKey(const QString &key);

    QString filePath() const { return m_path; }
    // True when the token entries are kept in memory only (no credential store answered).
    bool credentialsInMemoryOnly() const { return m_credentialsInMemoryOnly; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    std::optional<QJsonValue> value(const QString &key) const;
    QStringList keys() const { return m_values.keys(); }

    // Typed reads: absent when the key is missing or holds another type.
    std::optional<QString> readText(const QString &key) const;
    std::optional<bool> readBool(const QString &key) const;
    std::optional<qint64> readInt(const QString &key) const; // a number, cut toward zero
    std::optional<double> readNumber(const QString &key) const;
    std::optional<QStringList> readTextList(const QString &key) const;

    // Stores a value; a null or undefined value removes the key.
    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);

    // Writes pending file changes now (they are also written by themselves).
    void flush();
    // Completes when every pending credential write has been answered.
    QCoro::Task<> flushCredentials();

Q_SIGNALS:
    void valueChanged(const QString &key);
    // Every credential write queued so far has been answered.
    void credentialWritesFinished();

private:
    std::optional<QJsonValue> valueOfType(const QString &key, QJsonValue::Type type) const;
    void persistChange(const QString &key);
    void loadFile();
    QCoro::Task<> loadCredentials();
    void scheduleFlush();
    void scheduleCredentialWrite(const QString &key);
    QCoro::Task<> drainCredentialWrites();
    void markCredentialsUnavailable(const QString &why);
    void restrictFileMode();

    std::shared_ptr<CredentialStore> m_credentials;
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QJsonValue> m_values;
    QSet<QString> m_dirty;
    QSet<QString> m_credentialDirty;
    bool m_open = false;
    bool m_fileWritable = true;
    bool m_flushScheduled = false;
    bool m_draining = false;
    bool m_credentialsInMemoryOnly = false;
};

} // namespace quorvi
