#pragma once

#include "socketframe.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace quorvi {

class AppTimer;

// The socket's message layer for incoming frames: decodes a binary frame
// (UTF-8 JSON, read straight from its bytes by SocketFrameReader), picks the
// category handler of its "action" and, within it, the entry of its
// "msgType"; entries read the content as its push model and publish a typed
// event on appEventBus (see socketevents.h).
//
// | action | category                 |
// | 1      | heartbeat reply          |
// | 3      | market data              |
// | 4      | trade and wallet         |
// | 5      | account stage            |
// | 6, 8, 9| accepted and ignored     |
//
// Bad input (a text frame, no JSON, an unknown action or msgType, a missing
// or mistyped field) is dropped with one log line; the next frame is
// handled as usual. Executed, closed, force-closed and partly closed orders
// publish an AccountRefreshEvent 1 s later; such a follow-up is dropped when
// the session has ended by then, and cancelFollowUps() cancels all pending.
class SocketDispatcher : public QObject {
    Q_OBJECT
public:
    using CategoryHandler = void (SocketDispatcher::*)(SocketFrameReader &frame);

    explicit SocketDispatcher(QObject *parent = nullptr);
    ~SocketDispatcher() override;

    // Called for every heartbeat reply (action 1).
    void setHeartbeatReplyHandler(std::function<void()> handler) { m_onHeartbeatReply = std::move(handler); }
    // Whether a follow-up may still reach the app; by default, whether a user
    // is signed in.
    void setSessionCheck(std::function<bool()> check) { m_sessionCheck = std::move(check); }

    // One binary frame.
    void onSocketData(const QByteArray &frame);
    // A text frame: the platform sends binary frames only, so it is ignored.
    void onTextFrame(const QString &frame);

    // The category handler of an action; nullptr for an action without one.
    static CategoryHandler dispatchSocketCategory(int action);

    int pendingFollowUps() const { return int(m_followUps.size()); }
    void cancelFollowUps();

    // Frames dropped as bad input so far (diagnostics and tests).
    int droppedFrames() const { return m_dropped; }

private:
    void onHeartbeatReply(SocketFrameReader &frame);
    void onMarketData(SocketFrameReader &frame);
    void onTradeAndWallet(SocketFrameReader &frame);
    void onAccountStage(SocketFrameReader &frame);
    void onIgnoredCategory(SocketFrameReader &frame);

    void onSignedInElsewhere();
    void followUpAccountRefresh();
    void drop(const QByteArray &frame, const char *why);
    void unknownType(SocketFrameReader &frame);

    std::function<void()> m_onHeartbeatReply;
    std::function<bool()> m_sessionCheck;
    QList<QPointer<AppTimer>> m_followUps;
    SocketFrameReader m_reader;
    const QByteArray *m_frameBytes = nullptr; // the frame being handled
    int m_dropped = 0;
};

} // namespace quorvi
