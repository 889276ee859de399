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

// A value as the settings file keeps it: its JSON text, so that 5, "5", true
// and "true" stay apart. Decoding answers none for a text that is not
// exactly one JSON value.
QString encodeStoredValue(const QJsonValue &value);
std::optional<QJsonValue> decodeStoredValue(const QString &text);

// The app's persistent key-value store (its one default container).
//
// Values are JSON values: text, number, bool or list of texts. Reads see an
// in-memory copy; writes change the copy at once and are persisted right
// after the current step of the event loop.
//
// Storage: a QSettings INI file (mode 0600) in the app's config folder, each
// value kept as JSON text so that its type survives. The two token entries
// ("token.accessToken", "token.refreshToken") never go into that file: they
// live in the system credential store, read once by open() (or, at
// start-up, by readCredentials() after openFile()). When no credential
// store answers, they stay in memory for this run only.
//
// The stored session is one pair: the credential store keeps the tokens
// together with the user id they were issued to (one entry, "session"), and
// open() takes the tokens only when that id is the "userInfo.id" of the
// file. A pair torn apart (a run without the credential store in which
// another user signed in) starts signed out, and the stale tokens are
// removed from the credential store.
//
// A sign-out marks the file first (markSignOutPending, written at once);
// the mark goes once the credential store has confirmed the removal of the
// old session. A start that finds it (the removal never got through, or the
// app ended before its clean-up) restores nothing and removes the session
// then (hadUnfinishedSignOut).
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
    // open() in two halves, for a start that shows its first page before it
    // asks the credential store (which may take seconds, or time out):
    // openFile() reads the file at once; readCredentials(), started later,
    // reads the token entries (never throws). From openFile() until that
    // read has ended, credentialsPending() is true; credentialsRead() is
    // emitted when it ends.
    void openFile();
    QCoro::Task<> readCredentials();
    bool credentialsPending() const { return m_fileOpen && !m_open; }

    // The entries kept in the credential store instead of the file.
    static const QStringList &credentialKeys();
    static bool isCredentialKey(const QString &key);
    // The credential store's entry of the session, and the file entry of the
    // user its tokens belong to.
    static constexpr const char *kSessionCredential = "session";
    static constexpr const char *kSessionOwnerKey = "userInfo.id";
    // The file's mark of a sign-out whose clean-up is not confirmed yet.
    static constexpr const char *kSignOutPendingKey = "session.signOutPending";

    // A sign-out begins: marks the file at once (see the class comment).
    void markSignOutPending();
    // open() found the mark of an earlier sign-out: nothing was restored,
    // and the old session's removal has been started.
    bool hadUnfinishedSignOut() const { return m_unfinishedSignOutAtOpen; }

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
    // The token entries are read (or found unavailable): readCredentials() ended.
    void credentialsRead();

private:
    std::optional<QJsonValue> valueOfType(const QString &key, QJsonValue::Type type) const;
    void persistChange(const QString &key);
    void loadFile();
    QCoro::Task<> loadCredentials();
    void scheduleFlush();
    void scheduleCredentialWrite();
    QCoro::Task<> drainCredentialWrites();
    void markCredentialsUnavailable(const QString &why);
    void restrictFileMode();

    std::shared_ptr<CredentialStore> m_credentials;
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QJsonValue> m_values;
    QSet<QString> m_dirty;
    bool m_sessionDirty = false;
    bool m_removalConfirmedSinceMark = false;
    bool m_unfinishedSignOutAtOpen = false;
    bool m_open = false;
    bool m_fileOpen = false;
    bool m_readingCredentials = false;
    bool m_fileWritable = true;
    bool m_flushScheduled = false;
    bool m_draining = false;
    bool m_credentialsInMemoryOnly = false;
};

} // namespace quorvi
