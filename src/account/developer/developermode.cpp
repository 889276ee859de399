/*
 * Guards a debug page with an access code and backs that page with live socket figures and test
 * operations. openDeveloperMode pushes the page or builds a dialog whose request object carries
 * the entry through finishDeveloperUnlock to the stored flag; the request's finished signal then
 * closes the dialog and, on success, pushes the page. DebugPageController holds the socket service
 * found at construction and funnels its change signals into one, on which the page rereads its
 * texts. The reconnecting operations are coroutines started in the background.
 */
#include "developermode.h"

#include "applogger.h"
#include "appnavigator.h"
#include "debugsettingscontroller.h"
#include "liveawait.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "timing.h"
#include "websocketservice.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

namespace {

DebugSettingsController *debugSettings()
{
    return locator().isRegistered<DebugSettingsController>() ? locator().find<DebugSettingsController>() : nullptr;
}

// Nothing is cached here: the page controller's constructor keeps the result, while heartbeatAge
// calls again and so notices a service registered or removed since.
WebSocketService *socketService()
{
    return locator().isRegistered<WebSocketService>() ? locator().find<WebSocketService>() : nullptr;
}

// The window item the gate is shown in, through the tap object's parent item.
QQuickItem *windowItemOf(QObject *gate)
{
    // The tap object need not be an item itself, so the search climbs QObject parents until an
    // item that is already in a window turns up. A null gate skips the loop and answers null.
    for (QObject *o = gate; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o); item && item->window())
            return item->window()->contentItem();
    }
    return nullptr;
}

} // namespace

bool acceptsDeveloperCode(const QString &configured, const std::optional<QString> &entered)
{
    // The empty test comes first because an empty entry would otherwise equal an empty configured
    // code. With "abc" configured, "abc" passes while "ABC" and "abc " are refused; a cancelled
    // entry stops at the second test, before it is dereferenced.
    return !configured.isEmpty() && entered && *entered == configured;
}

bool finishDeveloperUnlock(DebugSettingsController &debug, const std::optional<QString> &entered)
{
    const bool unlocked = acceptsDeveloperCode(debug.developerAccessCode(), entered);
    // Written on refusal too, so a wrong or cancelled entry stores false instead of leaving the
    // previous value.
    debug.setDeveloperModeUnlocked(unlocked);
    qCInfo(lcUi) << "developer mode:" << (unlocked ? "unlocked" : "code refused");
    return unlocked;
}

void DeveloperUnlockRequest::finish(const std::optional<QString> &entered)
{
    // The first confirm or cancel wins. The flag is set before the signal goes out, so a call made
    // from a slot of finished returns here and the signal is emitted at most once.
    if (m_done)
        return;
    m_done = true;
    auto *debug = debugSettings();
    // Without a settings controller nothing is stored, yet finished still goes out with false, so
    // the dialog gets closed.
    const bool unlocked = debug && finishDeveloperUnlock(*debug, entered);
    Q_EMIT finished(unlocked);
}

void openDebugPage()
{
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Account", QStringLiteral("developer/DebugPage.qml")), {},
                                       QStringLiteral("DebugPage"));
}

void openDeveloperMode(QObject *gate)
{
    auto *debug = debugSettings();
    if (!debug)
        return;
    if (debug->developerModeUnlocked()) {
        openDebugPage();
        return;
    }
    QQmlEngine *engine = gate ? qmlEngine(gate) : nullptr;
    QQuickItem *host = windowItemOf(gate);
    // A null gate also ends here, since both pointers are then null; qmlContext(gate) below
    // therefore gets a real object.
    if (!engine || !host) {
        qCWarning(lcUi) << "developer mode: no window to ask for the code in";
        return;
    }
    // Has no parent yet because its future owner, the dialog, does not exist; until then the
    // failure branch must delete it by hand.
    auto *request = new DeveloperUnlockRequest;
    QQmlComponent component(engine, moduleQmlUrl(u"Quorvi.Account", QStringLiteral("developer/DeveloperUnlockDialog.qml")));
    // Initial properties are set before creation completes, so the dialog's bindings and
    // completion handlers already see the parent item and the request.
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(host)}, {QStringLiteral("request"), QVariant::fromValue(request)}},
        qmlContext(gate));
    if (!dialog) {
        qCWarning(lcUi) << "developer mode: the code dialog failed:" << component.errorString();
        delete request;
        return;
    }
    dialog->setParent(host); // owned by the window's content, found there
    request->setParent(dialog);
    // The dialog is the connection's context, so the lambda cannot run after it is gone. It uses
    // deleteLater because finished may be emitted from a handler inside the dialog, and the sender
    // is the dialog's child: an immediate delete would destroy both in mid-call.
    QObject::connect(request, &DeveloperUnlockRequest::finished, dialog, [dialog](bool unlocked) {
        dialog->deleteLater();
        if (unlocked)
            openDebugPage();
    });
    // Invoked by name, since the dialog is held as a plain QObject and its open method is declared
    // on the QML side.
    QMetaObject::invokeMethod(dialog, "open");
}

QString networkKindLabel(ConnectivityKind kind)
{
    switch (kind) {
    case ConnectivityKind::bluetooth: return QStringLiteral("蓝牙");
    case ConnectivityKind::wifi: return QStringLiteral("WiFi");
    case ConnectivityKind::ethernet: return QStringLiteral("以太网");
    case ConnectivityKind::mobile: return QStringLiteral("移动数据");
    case ConnectivityKind::vpn: return QStringLiteral("VPN");
    case ConnectivityKind::other: return QStringLiteral("其他");
    case ConnectivityKind::none: break;
    }
    return {};
}

QString networkKindsText(const QList<ConnectivityKind> &kinds, bool hasNetwork)
{
    // The flag outranks the list: {wifi} without a network gives the no-network text. With a
    // network, {wifi, vpn} gives "WiFi, VPN", and {none} yields no label and so the unknown text.
    if (!hasNetwork || kinds.isEmpty())
        return QStringLiteral("无网络");
    QStringList labels;
    for (ConnectivityKind k : kinds)
        if (const QString label = networkKindLabel(k); !label.isEmpty())
            labels << label;
    return labels.isEmpty() ? QStringLiteral("未知") : labels.join(QStringLiteral(", "));
}

DebugPageController::DebugPageController(QObject *parent) : QObject(parent), m_socket(socketService())
{
    if (!m_socket)
        return;
    // Takes no arguments, so it fits each of the signals below whatever they carry. Having this as
    // context ends the connections with the controller.
    const auto changed = [this] { Q_EMIT socketStateChanged(); };
    WebSocketService *s = m_socket;
    connect(s, &WebSocketService::connectedChanged, this, changed);
    connect(s, &WebSocketService::connectingChanged, this, changed);
    connect(s, &WebSocketService::hasNetworkChanged, this, changed);
    connect(s, &WebSocketService::connectivityChanged, this, changed);
    connect(s, &WebSocketService::heartbeatSentCountChanged, this, changed);
    connect(s, &WebSocketService::heartbeatReplyCountChanged, this, changed);
    connect(s, &WebSocketService::lastReplyAtChanged, this, changed);
}

QObject *DebugPageController::socketObject() const
{
    return m_socket.data();
}

QString DebugPageController::networkText() const
{
    return m_socket ? networkKindsText(m_socket->connectivity(), m_socket->hasNetwork()) : QString();
}

bool DebugPageController::networkAvailable() const
{
    return m_socket && m_socket->hasNetwork();
}

QString DebugPageController::lastReplyText() const
{
    if (!m_socket || !m_socket->lastReplyAt().isValid())
        return QStringLiteral("未收到");
    return m_socket->lastReplyAt().toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

int DebugPageController::lostCount() const
{
    // Computed on each read: 12 sent and 10 answered give 2, and a heartbeat still awaiting its
    // reply is included.
    return m_socket ? m_socket->heartbeatSentCount() - m_socket->heartbeatReplyCount() : 0;
}

QString DebugPageController::channelText() const
{
    return m_socket && m_socket->hasChannel() ? QStringLiteral("存在") : QStringLiteral("不存在");
}

QString DebugPageController::closeCodeText() const
{
    // A missing service and a channel without a close code both become nullopt and share one text.
    // The test is for presence, so a code of 0 would still be printed.
    const std::optional<int> code = m_socket ? m_socket->channelCloseCode() : std::nullopt;
    return code ? QString::number(*code) : QStringLiteral("未知");
}

QVariantMap DebugPageController::heartbeatAge() const
{
    const auto row = [](const QString &label, const QString &value, const char *tone) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
                           {QStringLiteral("tone"), QString::fromLatin1(tone)}};
    };
    WebSocketService *s = socketService();
    if (!s)
        return row(QStringLiteral("距上次心跳"), QStringLiteral("N/A (not logged in)"), "none");
    if (!s->lastHeartbeatAt().isValid())
        return row(QStringLiteral("最后心跳"), QStringLiteral("未知"), "none");
    // Whole seconds, rounded down: 30,999 ms gives 30 and "good", 31,000 ms gives 31 and "bad". A
    // heartbeat time ahead of the clock is held at 0 instead of showing a negative age.
    const qint64 seconds = qMax<qint64>(0, s->lastHeartbeatAt().msecsTo(timing::now()) / 1000);
    return row(QStringLiteral("距上次心跳"), QString::number(seconds) + QStringLiteral(" 秒"), seconds < 31 ? "good" : "bad");
}

void DebugPageController::manualReconnect()
{
    startInBackground(reconnectAndNotify(), QStringLiteral("debug reconnect"));
}

QCoro::Task<> DebugPageController::reconnectAndNotify()
{
    if (!m_socket)
        co_return;
    QPointer<WebSocketService> socket = m_socket;
    // The result is not looked at, so the notification below says only that a reconnect was
    // triggered, not that the socket is connected.
    QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto done, socket->reconnectNow());
    Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("已触发手动重连"));
}

void DebugPageController::checkNetworkAndReconnect()
{
    startInBackground(checkNetworkNow(), QStringLiteral("debug network check"));
}

QCoro::Task<> DebugPageController::checkNetworkNow()
{
    if (!m_socket)
        co_return;
    const QList<ConnectivityKind> kinds = m_socket->checkConnectivity();
    // A list containing none counts as offline even beside other kinds, so {wifi, none} is refused
    // just like an empty list.
    const bool available = !kinds.isEmpty() && !kinds.contains(ConnectivityKind::none);
    if (!available) {
        Q_EMIT notification(QStringLiteral("警告"), QStringLiteral("当前无网络连接"));
        co_return;
    }
    if (m_socket->connected()) {
        Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("网络正常，WebSocket 已连接"));
        co_return;
    }
    // Announced before the wait, unlike in reconnectAndNotify, so the message does not depend on
    // how long the reconnect takes.
    Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("检测到网络可用，触发重连..."));
    m_socket->cancelPendingReconnect();
    QPointer<WebSocketService> socket = m_socket;
    QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto done, socket->reconnectNow());
}

void DebugPageController::disconnectForTest()
{
    if (m_socket)
        m_socket->closeChannel();
    // Emitted by hand because the constructor connects no signal specific to the channel or its
    // close code, whose texts have to be reread after closing.
    Q_EMIT socketStateChanged();
    Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("已手动断开连接，将自动重连"));
}

void DebugPageController::sendHeartbeat()
{
    if (m_socket)
        m_socket->sendKeepMessage(); // sent only while connected
    Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("已发送心跳消息"));
}

void DebugPageController::resetHeartbeat()
{
    // The heartbeat row is polled through heartbeatAge rather than notified, so no
    // socketStateChanged is needed here.
    if (m_socket)
        m_socket->touchHeartbeat();
    Q_EMIT notification(QStringLiteral("提示"), QStringLiteral("已重置心跳时间"));
}

} // namespace quorvi
