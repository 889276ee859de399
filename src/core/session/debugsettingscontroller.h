#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

class KeyValueStore;

// The developer settings and the API environment switch behind the hidden
// developer mode. Registered (permanent, app scope) by AppStateController's
// start hook; its own start hook applies the stored environment without
// signing out. In QML it is the singleton DebugSettingsController.
class DebugSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool openDevApi READ openDevApi NOTIFY openDevApiChanged)
    Q_PROPERTY(bool showLogger READ showLogger WRITE setShowLogger NOTIFY showLoggerChanged)
    Q_PROPERTY(bool developerModeUnlocked READ developerModeUnlocked NOTIFY developerModeUnlockedChanged)
    Q_PROPERTY(QStringList logLines READ logLines NOTIFY logLinesChanged)
    // False in a build whose developer access code is empty: nothing can unlock it.
    Q_PROPERTY(bool developerModeAvailable READ developerModeAvailable NOTIFY developerModeUnlockedChanged)

public:
    // No default argument: Qt 6.4 would construct a second instance for QML
    // instead of calling create() when the class is default-constructible.
    explicit DebugSettingsController(QObject *parent);

    // QML singleton: the registered instance (one is registered when missing).
    static DebugSettingsController *create(QQmlEngine *, QJSEngine *);

    // Reads "debug.isLogin", "debug.showLogger", "debug.openDevApi" (false
    // when absent) and applies the stored environment without signing out.
    // Installs the request log's sink (RequestLogInterceptor, core/net).
    void onInit();

    bool openDevApi() const { return m_openDevApi; }
    bool showLogger() const { return m_showLogger; }
    // The stored unlock, and only while the build has an access code: a build
    // without one is never in developer mode, whatever an earlier build stored.
    bool developerModeUnlocked() const { return m_developerModeUnlocked && developerModeAvailable(); }
    bool developerModeAvailable() const { return !m_accessCode.isEmpty(); }
    // The build's developer access code (QUORVI_DEVELOPER_ACCESS_CODE); the
    // unlock compares an entry with it exactly.
    const QString &developerAccessCode() const { return m_accessCode; }
    // Tests only: another access code than the build's.
    void setDeveloperAccessCodeForTests(const QString &code);
    QStringList logLines() const { return m_logLines; }

    // Switches the environment: sets openDevApi, the five endpoint values
    // (the HTTP clients re-point; the legacy client keeps its first base),
    // stores "debug.openDevApi" and, when signOut is set and a user is
    // signed in, signs out.
    Q_INVOKABLE void applyApiEnvironment(bool useDevelopment, bool signOut = true);

    // Stores "debug.showLogger".
    void setShowLogger(bool show);
    // Stores "debug.isLogin" (the developer mode has been unlocked).
    Q_INVOKABLE void setDeveloperModeUnlocked(bool unlocked);
    // Keeps the last kMaxLogLines.
    void setLogLines(const QStringList &lines);
    // Adds a line at the end; the log keeps the last kMaxLogLines.
    void appendLogLine(const QString &line);
    Q_INVOKABLE void clearDebugLogs();

    static constexpr int kMaxLogLines = 500;

Q_SIGNALS:
    void openDevApiChanged();
    void showLoggerChanged();
    void developerModeUnlockedChanged();
    void logLinesChanged();

private:
    KeyValueStore *store() const;

    bool m_openDevApi = false;
    bool m_showLogger = false;
    bool m_developerModeUnlocked = false;
    QStringList m_logLines;
    QString m_accessCode;
};

} // namespace quorvi
