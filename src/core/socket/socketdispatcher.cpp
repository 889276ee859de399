#include "socketdispatcher.h"

#include "appstatecontroller.h"
#include "applogger.h"
#include "eventbus.h"
#include "jsonread.h"
#include "redact.h"
#include "servicelocator.h"
#include "socketevents.h"
#include "socketmessage.h"
#include "timing.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QJsonDocument>

#include <chrono>
#include <cmath>
#include <map>

namespace quorvi {

namespace {

constexpr timing::Ms kFollowUpDelay{1000};

// The frame's msgType; none when it has none (a mistyped one throws).
std::optional<int> frameMsgType(const QJsonObject &frame)
{
    return jsonInt(frame, u"msgType");
}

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
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return drop(bytes, "not a JSON object");
    const QJsonObject frame = doc.object();
    const QJsonValue action = frame.value(QLatin1String("action"));
    const double code = action.toDouble(std::nan(""));
    if (!action.isDouble() || code != std::trunc(code) || std::fabs(code) > 1e9)
        return drop(bytes, "no integer action");
    const CategoryHandler handler = dispatchSocketCategory(int(code));
    if (!handler)
        return drop(bytes, "unknown action");
    try {
        (this->*handler)(frame);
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

void SocketDispatcher::unknownType(const QJsonObject &frame)
{
    drop(QJsonDocument(frame).toJson(QJsonDocument::Compact), "unknown msgType");
}

void SocketDispatcher::onHeartbeatReply(const QJsonObject &)
{
    if (m_onHeartbeatReply)
        m_onHeartbeatReply();
}

void SocketDispatcher::onIgnoredCategory(const QJsonObject &)
{
    // The platform's other categories carry nothing this client uses.
}

void SocketDispatcher::onMarketData(const QJsonObject &frame)
{
    switch (frameMsgType(frame).value_or(-1)) {
    case 0:
        fireEvent(TickerEvent{parseSocketMessage(frame, &TickerPush::fromJson).content});
        return;
    case 2:
        fireEvent(DepthEvent{parseSocketMessage(frame, &DepthPush::fromJson).content});
        return;
    default:
        unknownType(frame);
    }
}

void SocketDispatcher::onTradeAndWallet(const QJsonObject &frame)
{
    switch (frameMsgType(frame).value_or(-1)) {
    case 0: { // order executed
        // The content is not needed to publish; its order id travels along
        // when it has one, so that a result can be told apart from others.
        const QJsonValue content = frame.value(QLatin1String("content"));
        OrderFilledEvent filled;
        if (content.isObject()) {
            const QJsonObject o = content.toObject();
            filled.orderId = jsonText(o, u"orderId");
            filled.ticker = jsonText(o, u"ticker");
            if (!filled.ticker)
                filled.ticker = jsonText(o, u"symbol");
        }
        fireEvent(filled);
        fireEvent(OrdersChangedEvent{});
        followUpAccountRefresh();
        return;
    }
    case 1: { // order failed
        const OrderFailedPush push = parseSocketMessage(frame, &OrderFailedPush::fromJson).content;
        fireEvent(OrderFailedEvent{push.reason, push.orderId, push.symbol});
        return;
    }
    case 2: // order closed
        fireEvent(OrderClosedEvent{parseSocketMessage(frame, &OrderRefPush::fromJson).content});
        followUpAccountRefresh();
        return;
    case 3: // forced close
        fireEvent(OrderForceClosedEvent{parseSocketMessage(frame, &OrderClosedPush::fromJson).content});
        followUpAccountRefresh();
        return;
    case 4: { // an order's margin and floating profit
        const OrderMarginPush push = parseSocketMessage(frame, &OrderMarginPush::fromJson).content;
        FloatProfitItem item;
        item.orderId = push.orderId.value_or(QString());
        item.profitFloat = push.floatProfit.value_or(Decimal());
        fireEvent(OrderFloatProfitEvent{std::move(item)});
        return;
    }
    case 6: { // the wallet's floating profit
        const WalletFloatProfitPush push = parseSocketMessage(frame, &WalletFloatProfitPush::fromJson).content;
        FloatProfitItem item;
        item.usdtFloat = push.floatProfit.value_or(Decimal());
        item.usdFloat = push.usdFloatProfit.value_or(Decimal());
        fireEvent(WalletFloatProfitEvent{std::move(item)});
        return;
    }
    case 9: // partial close
        fireEvent(OrderPartlyClosedEvent{parseSocketMessage(frame, &OrderQtyPush::fromJson).content});
        followUpAccountRefresh();
        return;
    case 13: { // commission or transfer received
        if constexpr (isDevelopmentBuild())
            qCDebug(lcSocket).noquote() << "_handleCommission " + loggedPayload(QJsonDocument(frame).toJson(QJsonDocument::Compact));
        const auto message = parseSocketMessage(frame, &CommissionPush::fromJson);
        // The frame's own id only: the message header's default (the
        // timestamp) would make two notices of one second one notice.
        fireEvent(CommissionEvent{message.content, jsonText(frame, u"msgId").value_or(QString()), message.timestamp});
        return;
    }
    default:
        unknownType(frame);
    }
}

void SocketDispatcher::onAccountStage(const QJsonObject &frame)
{
    switch (frameMsgType(frame).value_or(-1)) {
    case 0: // account-opening stage
        fireEvent(StageStatusEvent{parseSocketMessage(frame, &StageStatusPush::fromJson).content});
        return;
    case 1:
        onSignedInElsewhere();
        return;
    case 2: // a funding order changed
        fireEvent(AccountRefreshEvent{});
        fireEvent(FundOrderSubmittedEvent{});
        return;
    case 3: // pilot-application stage
        fireEvent(StageProgressEvent{parseSocketMessage(frame, &StageStatusPush::fromJson).content});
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
