#include "socketdispatcher.h"

#include "appstatecontroller.h"
#include "applogger.h"
#include "eventbus.h"
#include "redact.h"
#include "servicelocator.h"
#include "socketevents.h"
#include "timing.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QScopeGuard>

#include <chrono>
#include <cmath>
#include <map>

namespace quorvi {

namespace {

constexpr timing::Ms kFollowUpDelay{1000};


bool signedIn()
{
    auto *app = locator().find<AppStateController>();
    return app && app->isSignedIn();
}

} // namespace

SocketDispatcher::SocketDispatcher(QObject *parent) : QObject(parent), m_sessionCheck(&signedIn) {}

SocketDispatcher::~SocketDispatcher()
{
    cancelFollowUps();
}

SocketDispatcher::CategoryHandler SocketDispatcher::dispatchSocketCategory(int action)
{
    static const std::map<int, CategoryHandler> handlers{
        {1, &SocketDispatcher::onHeartbeatReply},
        {3, &SocketDispatcher::onMarketData},
        {4, &SocketDispatcher::onTradeAndWallet},
        {5, &SocketDispatcher::onAccountStage},
        {6, &SocketDispatcher::onIgnoredCategory},
        {8, &SocketDispatcher::onIgnoredCategory},
        {9, &SocketDispatcher::onIgnoredCategory},
    };
    const auto it = handlers.find(action);
    return it == handlers.end() ? nullptr : it->second;
}

void SocketDispatcher::onSocketData(const QByteArray &bytes)
{
    try {
        m_reader.read(bytes);
    } catch (const std::exception &e) {
        return drop(bytes, e.what());
    }
    const std::optional<int> action = m_reader.integralAction();
    if (!action)
        return drop(bytes, "no integer action");
    const CategoryHandler handler = dispatchSocketCategory(*action);
    if (!handler)
        return drop(bytes, "unknown action");
    m_frameBytes = &bytes;
    const auto done = qScopeGuard([this] { m_frameBytes = nullptr; });
    try {
        (this->*handler)(m_reader);
    } catch (const std::exception &e) {
        drop(bytes, e.what());
    } catch (...) {
        drop(bytes, "handler failed");
    }
}

// A frame's content reaches the log only in development builds, and only
// in its masked form (redact.h); a release build names the reason and size.
void SocketDispatcher::onTextFrame(const QString &frame)
{
    ++m_dropped;
    if constexpr (isDevelopmentBuild())
        qCWarning(lcSocket).noquote() << "socket: text frame ignored:" << loggedPayload(frame.toUtf8()).simplified();
    else
        qCWarning(lcSocket) << "socket: text frame ignored," << frame.size() << "characters";
}

void SocketDispatcher::drop(const QByteArray &frame, const char *why)
{
    ++m_dropped;
    if constexpr (isDevelopmentBuild())
        qCWarning(lcSocket).noquote() << QStringLiteral("socket: frame dropped (%1): %2")
                                             .arg(QString::fromUtf8(why), loggedPayload(frame).simplified());
    else
        qCWarning(lcSocket).noquote() << QStringLiteral("socket: frame dropped (%1), %2 bytes").arg(QString::fromUtf8(why)).arg(frame.size());
}

// Every entry either reads the frame's content as its push model (which
// checks it) or checks it unread before it acts: a malformed frame has no
// effect.
void SocketDispatcher::unknownType(SocketFrameReader &frame)
{
    frame.checkContent();
    drop(m_frameBytes ? *m_frameBytes : QByteArray(), "unknown msgType");
}

void SocketDispatcher::onHeartbeatReply(SocketFrameReader &frame)
{
    frame.checkContent();
    if (m_onHeartbeatReply)
        m_onHeartbeatReply();
}

void SocketDispatcher::onIgnoredCategory(SocketFrameReader &frame)
{
    // The platform's other categories carry nothing this client uses.
    frame.checkContent();
}

void SocketDispatcher::onMarketData(SocketFrameReader &frame)
{
    switch (frame.msgType().value_or(-1)) {
    case 0:
        fireEvent(TickerEvent{frame.content<TickerPush>()});
        return;
    case 2:
        fireEvent(DepthEvent{frame.content<DepthPush>()});
        return;
    default:
        unknownType(frame);
    }
}

void SocketDispatcher::onTradeAndWallet(SocketFrameReader &frame)
{
    switch (frame.msgType().value_or(-1)) {
    case 0: { // order executed
        // The content is not needed to publish; its order id and ticker
        // ("ticker", else "symbol") travel along when it has them, so that a
        // result can be told apart from others.
        OrderFilledEvent filled;
        if (frame.contentIsObject())
            filled = frame.content<OrderFilledEvent>();
        fireEvent(std::move(filled));
        fireEvent(OrdersChangedEvent{});
        followUpAccountRefresh();
        return;
    }
    case 1: { // order failed
        const OrderFailedPush push = frame.content<OrderFailedPush>();
        fireEvent(OrderFailedEvent{push.reason, push.orderId, push.symbol});
        return;
    }
    case 2: // order closed
        fireEvent(OrderClosedEvent{frame.content<OrderRefPush>()});
        followUpAccountRefresh();
        return;
    case 3: // forced close
        fireEvent(OrderForceClosedEvent{frame.content<OrderClosedPush>()});
        followUpAccountRefresh();
        return;
    case 4: { // an order's margin and floating profit
        const OrderMarginPush push = frame.content<OrderMarginPush>();
        FloatProfitItem item;
        item.orderId = push.orderId.value_or(QString());
        item.profitFloat = push.floatProfit.value_or(Decimal());
        fireEvent(OrderFloatProfitEvent{std::move(item)});
        return;
    }
    case 6: { // the wallet's floating profit
        const WalletFloatProfitPush push = frame.content<WalletFloatProfitPush>();
        FloatProfitItem item;
        item.usdtFloat = push.floatProfit.value_or(Decimal());
        item.usdFloat = push.usdFloatProfit.value_or(Decimal());
        fireEvent(WalletFloatProfitEvent{std::move(item)});
        return;
    }
    case 9: // partial close
        fireEvent(OrderPartlyClosedEvent{frame.content<OrderQtyPush>()});
        followUpAccountRefresh();
        return;
    case 13: { // commission or transfer received
        if constexpr (isDevelopmentBuild())
            if (m_frameBytes)
                qCDebug(lcSocket).noquote() << "_handleCommission " + loggedPayload(*m_frameBytes).simplified();
        const SocketMessage<QJsonValue> header = frame.header();
        CommissionPush push = frame.content<CommissionPush>();
        // The frame's own id only: the message header's default (the
        // timestamp) would make two notices of one second one notice.
        fireEvent(CommissionEvent{std::move(push), frame.msgId().value_or(QString()), header.timestamp});
        return;
    }
    default:
        unknownType(frame);
    }
}

void SocketDispatcher::onAccountStage(SocketFrameReader &frame)
{
    switch (frame.msgType().value_or(-1)) {
    case 0: // account-opening stage
        fireEvent(StageStatusEvent{frame.content<StageStatusPush>()});
        return;
    case 1:
        frame.checkContent();
        onSignedInElsewhere();
        return;
    case 2: // a funding order changed
        frame.checkContent();
        fireEvent(AccountRefreshEvent{});
        fireEvent(FundOrderSubmittedEvent{});
        return;
    case 3: // pilot-application stage
        fireEvent(StageProgressEvent{frame.content<StageStatusPush>()});
        return;
    default:
        unknownType(frame);
    }
}

void SocketDispatcher::onSignedInElsewhere()
{
    qCInfo(lcSocket) << "socket: the account signed in on another device";
    // Signing out replaces the page stack with "/login" and, shortly after,
    // removes the per-user services (this one included).
    if (auto *app = locator().find<AppStateController>(); app && app->isSignedIn())
        app->setIsSignedIn(false);
    // Through the core's toast sink, as the HTTP layer's toasts: 3 s.
    showErrorToast(translate(QStringLiteral("common_reloginOtherDevice")), 3000);
}

void SocketDispatcher::followUpAccountRefresh()
{
    auto *timer = new AppTimer(this);
    timer->setSingleShot(true);
    connect(timer, &AppTimer::timeout, this, [this, timer] {
        m_followUps.removeAll(timer);
        timer->deleteLater();
        if (!m_sessionCheck || m_sessionCheck())
            fireEvent(AccountRefreshEvent{});
    });
    m_followUps.append(timer);
    timer->start(kFollowUpDelay);
}

void SocketDispatcher::cancelFollowUps()
{
    for (const QPointer<AppTimer> &timer : std::exchange(m_followUps, {})) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
}

} // namespace quorvi
