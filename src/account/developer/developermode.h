#pragma once

#include "networkmonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class DebugSettingsController;
class WebSocketService;

// The hidden developer mode: the five taps of DeveloperModeGate (auth) run
// openDeveloperMode, which opens the debug page at once while the mode is
// unlocked and otherwise asks for the developer access code first.
//
// The code is the build's (QUORVI_DEVELOPER_ACCESS_CODE), compared exactly;
// a build with an empty code cannot be unlocked at all. The entered text is
// never logged or stored; only the result is ("debug.isLogin", also false).

// True when an entry was made and equals the configured code, which is not empty.
bool acceptsDeveloperCode(const QString &configured, const std::optional<QString> &entered);
// The end of the code dialog: none when it was cancelled. Stores the result
// and answers it.
bool finishDeveloperUnlock(DebugSettingsController &debug, const std::optional<QString> &entered);
// What the gate's fifth tap runs (installed by registerAccountModule). The
// gate's tap object gives the QML engine and the window of the dialog.
void openDeveloperMode(QObject *gate);
// Pushes DebugPage.
void openDebugPage();

// The access-code dialog's side in C++: the dialog calls confirm or cancel
// once; finished then says whether the mode is unlocked.
class DeveloperUnlockRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the developer gate's opener")
public:
    explicit DeveloperUnlockRequest(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void confirm(const QString &entered) { finish(entered); }
    Q_INVOKABLE void cancel() { finish(std::nullopt); }
    bool isDone() const { return m_done; }

Q_SIGNALS:
    void finished(bool unlocked);

private:
    void finish(const std::optional<QString> &entered);
    bool m_done = false;
};

// The labels of the network kinds on the debug page; "" for none.
QString networkKindLabel(ConnectivityKind kind);
// "网络类型": the labels joined by ", " ("未知" when none has one) while there
// is a network, else "无网络".
QString networkKindsText(const QList<ConnectivityKind> &kinds, bool hasNetwork);

// The debug page's view of the socket service registered when the page was
// made, and its five test operations, each ending with a notification
// (title, message) that the page shows for 3 s.
class DebugPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The WebSocketService (null without a signed-in user), for the live rows.
    Q_PROPERTY(QObject *socket READ socketObject CONSTANT)
    Q_PROPERTY(bool hasSocket READ hasSocket CONSTANT)
    Q_PROPERTY(QString networkText READ networkText NOTIFY socketStateChanged)
    Q_PROPERTY(bool networkAvailable READ networkAvailable NOTIFY socketStateChanged)
    Q_PROPERTY(QString lastReplyText READ lastReplyText NOTIFY socketStateChanged)
    Q_PROPERTY(int lostCount READ lostCount NOTIFY socketStateChanged)
    Q_PROPERTY(QString channelText READ channelText NOTIFY socketStateChanged)
    Q_PROPERTY(QString closeCodeText READ closeCodeText NOTIFY socketStateChanged)

public:
    explicit DebugPageController(QObject *parent = nullptr);

    QObject *socketObject() const;
    bool hasSocket() const { return !m_socket.isNull(); }
    QString networkText() const;
    bool networkAvailable() const;
    QString lastReplyText() const;
    int lostCount() const;
    QString channelText() const;
    QString closeCodeText() const;

    // The heartbeat row, asked again every second: {label, value, tone}
    // with tone "good", "bad" or "none"; the service is looked up anew.
    Q_INVOKABLE QVariantMap heartbeatAge() const;

    Q_INVOKABLE void manualReconnect();
    Q_INVOKABLE void checkNetworkAndReconnect();
    Q_INVOKABLE void disconnectForTest();
    Q_INVOKABLE void sendHeartbeat();
    Q_INVOKABLE void resetHeartbeat();
    // Awaitable forms of the two that reconnect.
    QCoro::Task<> reconnectAndNotify();
    QCoro::Task<> checkNetworkNow();

Q_SIGNALS:
    void socketStateChanged();
    void notification(const QString &title, const QString &message);

private:
    QPointer<WebSocketService> m_socket;
};

} // namespace quorvi
