#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

// The order book of one demo user: open positions, waiting limit orders and
// completed orders, each kept as the order record the lists answer with
// (decimals as texts, times as epoch milliseconds).
struct DemoOrderBook {
    QList<QJsonObject> holding;
    QList<QJsonObject> limits;
    QList<QJsonObject> history; // newest first
    bool seeded = false;
};

// The trading side of one sandbox.
//
// create-order: a market order fills at once at the quote of its side (or
// the price it was sent with) and appears in the holding list; a limit order
// waits in the limit list. Shortly after an accepted order (pushDelayMs, real
// time) the socket pushes its outcome: action 4, msgType 0 {orderId, symbol}
// when it went through, msgType 1 {orderId, symbol, reason} when the switch
// says it fails (the order is then taken back out).
// close-order: a whole close moves the position to the history and pushes
// msgType 2 {orderId}; a partial close (qty below the held one) lowers the
// held quantity, records the closed part in the history and pushes msgType 9
// {orderId, qty}. cancel-order takes a waiting limit order (or a position)
// away; modify-stop-profit-loss sets its stops (and a limit order's price).
// Unknown order ids answer data false.
//
// Switches (tests and the demo):
// - refuseCode/refuseMessage: create-order answers this business error;
// - createDelayMs: create-order answers that late (real ms); createNoAnswer:
//   it never answers;
// - outcome: what the push after an accepted order says, or no push at all;
// - closeNoPush: a close is accepted but pushes nothing;
// - closeFails: a close is accepted, then its failure is pushed (msgType 1
//   {orderId, symbol, reason}) and the position stays;
// - statWithoutTotal: trade-history-stat answers data without totalProfile;
// - actionHeld / actionDropsConnection: create, close, modify and cancel
//   book what they were asked (and push as usual), then hold their answer
//   (Reply::heldBack) or close the connection without one.
struct TradingSandbox {
    enum class Outcome { fill, fail, silent };

    QHash<QString, DemoOrderBook> books; // user id -> book
    qint64 nextOrderId = 880001;

    std::optional<int> refuseCode;
    QString refuseMessage;
    int createDelayMs = 0;
    bool createNoAnswer = false;
    Outcome outcome = Outcome::fill;
    QString failReason = QStringLiteral("Insufficient liquidity");
    int pushDelayMs = 600;
    bool closeNoPush = false;
    bool closeFails = false;
    bool statWithoutTotal = false;
    bool actionHeld = false;
    bool actionDropsConnection = false;

    // The user's book, with the demo's positions and history seeded once
    // for a user whose account is open.
    DemoOrderBook &bookFor(const QString &userId, bool seed);
    QString newOrderId() { return QString::number(nextOrderId++); }
};

class Sandbox;

// The live margin of every open position of every book: one msgType 4 push
// {orderId, floatProfit} per position, valued at the current quote
// of its closing side, then for each book with positions the wallet's
// floating profit (msgType 6), their sum per coin (the demo runs it every
// few seconds).
void pushPositionMargins(Sandbox &sb);
// The wallet's floating profit of one user (action 4, msgType 6), per coin.
void pushWalletFloatProfit(Sandbox &sb, const QString &userId, const QString &usdt, const QString &usd);
// A forced close (margin call) of a user's position: it moves to the history
// and msgType 3 {orderId} is pushed. False for an unknown order.
bool forceClosePosition(Sandbox &sb, const QString &userId, const QString &orderId);
// A trade push about an order that is not the user's (another device, a
// copied pilot): msgType 0 filled, 1 failed, 2 closed or 9 partly closed,
// with the given order id and ticker.
void pushForeignOrderEvent(Sandbox &sb, int msgType, const QString &orderId, const QString &ticker);

} // namespace quorvi::sandbox
