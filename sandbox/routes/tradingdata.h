#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi::sandbox {

class Sandbox;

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
// The wallet follows the book (DemoUser::moveWallet): a filled order holds
// its margin and pays its opening fee from the amount; a waiting one has its
// margin frozen until it is cancelled; a close (whole, partial or forced)
// releases the margin of the part closed (the rest keeps the margin of what
// is left) and books that part's profit less its closing fee. The demo
// user's wallet starts with the margin and frozen funds of its seeded book.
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
    // (when `seed`, for a user marked DemoUser::demoBook), the user's
    // wallet then set from it.
    DemoOrderBook &bookFor(Sandbox &sb, const QString &userId, bool seed);
    QString newOrderId() { return QString::number(nextOrderId++); }
};


// The live margin of the open positions: one msgType 4 push {orderId,
// floatProfit} per position, valued at the current quote of its closing
// side (the price its close would get), then for each book with such a
// position the wallet's floating profit (msgType 6), the sum of all its
// positions' per coin. Without tickers every position; with them only the
// positions in those tickers (their quotes just moved).
void pushPositionMargins(Sandbox &sb, const QStringList &tickers = {});
// From now on every quote the sandbox pushes is followed by the margins of
// the positions it values (the demo; tests that move prices), so a position's
// floating profit is always the one at the price the user sees and a close
// would get.
void followQuotesWithMargins(Sandbox &sb);
// The floating profit of a user's open positions now, per coin, as money
// texts; none when the user holds no position (the wallet then says what it
// has). The spot wallet reply carries it, as the pushes do.
struct BookFloatProfit {
    QString usdt;
    QString usd;
};
struct DemoUser;
std::optional<BookFloatProfit> bookFloatProfit(Sandbox &sb, const DemoUser &user);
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
