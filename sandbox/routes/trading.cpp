// The order endpoints over one order book per signed-in user, and the trade
// pushes that follow orders and closes (see tradingdata.h).
#include "accountdata.h"
#include "marketdata.h"
#include "sandbox.h"
#include "tradingdata.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quorvi::sandbox {

namespace {

// The action that every push of this file is sent under; the message type beside it tells what
// happened. In the code below 0 follows a booked order, 1 a failure, 2 a full close, 9 a partial
// one and 3 a forced close, while 4 and 6 carry the floating profit of a position and of the
// wallet.
constexpr int kTradeAction = 4;
// The opening and closing fee, as the instrument detail states it (0.05 %),
// charged up to the cent.
constexpr double kFeeRate = 0.0005;

// An emptied stop is stored as null, the value makeOrder gives an order that has none, so a reader
// sees no difference between a removed stop and one never set.
QJsonValue orNull(const QString &s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// Amounts come as text in the stored orders and as either text or number in a request; this reads
// both. A missing value or a text that is no number counts as 0.
double num(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// Rounds to the cent and writes two digits in each case, so 10 becomes "10.00" and -25.504 becomes
// "-25.50".
QString moneyText(double v)
{
    return QString::number(std::round(v * 100.0) / 100.0, 'f', 2);
}

// A fee as charged: any fraction of a cent counts as a whole cent (as the
// order sheet and its result estimate it).
QString feeText(double v)
{
    // 0.1234 is 12.34 cents and is charged as 0.13. The small amount taken off first absorbs
    // floating-point noise: 0.07 * 100 comes out slightly above 7 and would otherwise be charged
    // as 0.08.
    return QString::number(std::ceil(v * 100.0 - 1e-6) / 100.0, 'f', 2);
}

// A ticker the demo does not know is treated as having two decimals.
int digitsOf(const QString &ticker)
{
    const DemoTicker *t = findDemoTicker(ticker);
    return t ? t->pricePrecision : 2;
}

// A market type sent as a number wins over the ticker's own; a ticker that is unknown as well
// falls back to 0.
int marketOf(const QString &ticker, const QJsonValue &sent)
{
    if (sent.isDouble())
        return sent.toInt();
    const DemoTicker *t = findDemoTicker(ticker);
    return t ? t->marketType : 0;
}

// The answer of an order action that has been booked: as it is, held back,
// or a connection closed without it (TradingSandbox::actionHeld,
// actionDropsConnection).
Reply booked(Sandbox &sb, Reply answer)
{
    // Called once the book and the wallet are changed, and neither switch takes that back: the
    // client loses or waits for the answer to an action that did happen. A dropped connection wins
    // when both switches are set.
    const TradingSandbox &t = sb.state<TradingSandbox>();
    if (t.actionDropsConnection)
        return Reply::dropped();
    if (t.actionHeld)
        answer.heldBack();
    return answer;
}

// The quote of the side an order trades at: the ask for a buy, the bid for a sell.
QString sideQuote(Sandbox &sb, const QString &ticker, bool buy)
{
    // Without a quote the value is missing and reads as an empty text, which floatProfitOf takes
    // as "no quote". To get the price a position would close at, callers pass the opposite side,
    // !buy.
    const QJsonObject q = sb.sockets().currentQuote(ticker);
    return q.value(buy ? QStringLiteral("ask") : QStringLiteral("bid")).toString();
}

// Only builds the record: it puts it in no list and moves no wallet, which is left to the caller.
// Amounts and times are kept as text, the types and the precision as numbers.
QJsonObject makeOrder(const QString &id, const QString &ticker, int marketType, int orderType, bool buy, double qty,
                      const QString &price, int coinType, int marginRate, qint64 openMs)
{
    const DemoTicker *t = findDemoTicker(ticker);
    // A quantity of 5 at 200.00 makes a total of 1000.00 and a fee of 0.50; with a marginRate of 5
    // it holds a margin of 200.00. The margin divides by at least 1, so a rate of 0 cannot divide
    // by zero.
    const double total = qty * price.toDouble();
    const double fee = total * kFeeRate;
    return QJsonObject{
        {QStringLiteral("tickerName"), t ? t->name : ticker},
        // A pair's logo is its two currency codes ("EUR,USD").
        {QStringLiteral("tickerLogo"), marketType == 0 && ticker.size() == 6
                                           ? QJsonValue(ticker.left(3) + QLatin1Char(',') + ticker.mid(3))
                                           : t ? QJsonValue(demoLogoPath(ticker)) : QJsonValue()},
        {QStringLiteral("orderId"), id},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("marketType"), marketType},
        {QStringLiteral("orderType"), orderType},
        {QStringLiteral("orderSide"), buy ? 1 : 0},
        {QStringLiteral("qty"), QString::number(qty, 'f', 0)},
        {QStringLiteral("closeQty"), QStringLiteral("0")},
        {QStringLiteral("price"), price},
        {QStringLiteral("fee"), feeText(fee)},
        {QStringLiteral("marginAmount"), moneyText(total / std::max(1, marginRate))},
        {QStringLiteral("totalAmount"), moneyText(total)},
        {QStringLiteral("marginRate"), QString::number(marginRate)},
        {QStringLiteral("interestRate"), QStringLiteral("0.02")},
        {QStringLiteral("stopLose"), QJsonValue()},
        {QStringLiteral("stopProfit"), QJsonValue()},
        {QStringLiteral("profit"), QStringLiteral("0")},
        {QStringLiteral("coinType"), coinType},
        {QStringLiteral("flowFee"), QStringLiteral("0")},
        {QStringLiteral("commission"), QStringLiteral("0")},
        {QStringLiteral("hasFollow"), false},
        {QStringLiteral("followNickname"), QJsonValue()},
        {QStringLiteral("followAvatar"), QJsonValue()},
        {QStringLiteral("gmtOpen"), QString::number(openMs)},
        {QStringLiteral("gmtClose"), QJsonValue()},
        {QStringLiteral("pricePrecision"), digitsOf(ticker)},
        {QStringLiteral("closeFee"), QJsonValue()},
        {QStringLiteral("closePrice"), QJsonValue()},
    };
}

// The record of a closed quantity of a position, closed at closePrice.
QJsonObject closedPart(const QJsonObject &open, double qty, const QString &closePrice, qint64 closeMs)
{
    // Starts from a copy of the position, so the record keeps its id, opening price, opening time
    // and opening fee. qty remains what the position held before this close, and closeQty says how
    // much of it was closed.
    QJsonObject o = open;
    const bool buy = open.value(QStringLiteral("orderSide")).toInt() == 1;
    const double openPrice = num(open.value(QStringLiteral("price")));
    // The sign turns the price difference around for a sell: one unit sold at 2000 and closed at
    // 1990 gives (1990 - 2000) * 1 * -1 = 10. The profit is stated before fees; the closing fee
    // stands in its own field.
    const double profit = (closePrice.toDouble() - openPrice) * qty * (buy ? 1 : -1);
    o.insert(QStringLiteral("qty"), open.value(QStringLiteral("qty")));
    o.insert(QStringLiteral("closeQty"), QString::number(qty, 'f', 0));
    o.insert(QStringLiteral("closePrice"), closePrice);
    // Charged on the value at the closing price and only for the closed quantity.
    o.insert(QStringLiteral("closeFee"), feeText(qty * closePrice.toDouble() * kFeeRate));
    o.insert(QStringLiteral("profit"), moneyText(profit));
    o.insert(QStringLiteral("gmtClose"), QString::number(closeMs));
    return o;
}

// The wallet of the order's owner, moved by what the order does (see
// DemoUser::moveWallet): amounts, margins and fees in cents of the order's coin.
void moveWalletOf(Sandbox &sb, const QString &userId, const QJsonObject &order, qint64 amountCents, qint64 marginCents,
                  qint64 frozenCents)
{
    // The three amounts are signed changes and not new balances: a close passes a negative margin
    // to give it back. For a user id that is not found nothing moves.
    if (DemoUser *user = sb.state<AccountState>().userById(userId))
        user->moveWallet(order.value(QStringLiteral("coinType")).toInt(), amountCents, marginCents, frozenCents);
}

// Reads the margin back from the order instead of computing it again, so what is released is, to
// the cent, what was held.
qint64 marginCentsOf(const QJsonObject &order)
{
    return centsOf(order.value(QStringLiteral("marginAmount")));
}

// Books the close of qty of the open position at index i: the closed part
// goes to the history, the margin of that part is released and its profit,
// less the closing fee, is added to the wallet; the rest stays open with the
// margin and amount of what is left. Answers the quantity left open.
double closeQuantity(Sandbox &sb, const QString &userId, DemoOrderBook &book, int i, double qty, const QString &closePrice)
{
    // A copy, because the list entry is removed or replaced further down. The index must be valid
    // and qty no larger than what is held; close-order clamps it, and a forced close passes the
    // whole quantity.
    QJsonObject open = book.holding.at(i);
    const double held = num(open.value(QStringLiteral("qty")));
    const QJsonObject part = closedPart(open, qty, closePrice, QDateTime::currentMSecsSinceEpoch());
    // The newest close stands first, the order in which the seeded history is built too.
    book.history.prepend(part);
    const qint64 margin = marginCentsOf(open);
    // Works in whole cents so that nothing is lost over several closes: with a margin of 100.00 on
    // a quantity of 3, closing 1 releases 33.33 and leaves 66.67, and closing the rest releases
    // exactly those 66.67. A full close takes the margin as it stands and rounds nothing.
    const qint64 released = qty >= held ? margin : qRound64(double(margin) * qty / held);
    // The opening fee was paid when the order was booked, so only the closing fee comes off here:
    // a profit of 10.00 with a fee of 0.51 adds 9.49.
    const qint64 booked = centsOf(part.value(QStringLiteral("profit"))) - centsOf(part.value(QStringLiteral("closeFee")));
    moveWalletOf(sb, userId, open, booked, -released, 0);
    // From here the index no longer names this position; callers that still need it must have
    // copied it before.
    if (qty >= held) {
        book.holding.removeAt(i);
        return 0;
    }
    const double left = held - qty;
    // The rest keeps its id, opening price and opening fee. Its margin is what was not released,
    // not a new calculation from the rate, so later closes still add up.
    open.insert(QStringLiteral("qty"), QString::number(left, 'f', 0));
    open.insert(QStringLiteral("marginAmount"), textOfCents(margin - released));
    open.insert(QStringLiteral("totalAmount"), moneyText(left * num(open.value(QStringLiteral("price")))));
    book.holding[i] = open;
    return left;
}

// Wraps the order endpoints: it finds the user, answers for a request without one, and hands on
// his order book instead of the user. The book is fetched on every request, so the first request
// of a user whose openStatus is 1 is also what can fill it with the demo orders.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        DemoOrderBook &book = sb.state<TradingSandbox>().bookFor(sb, user->id, user->openStatus == 1);
        return fn(sb, book, req);
    };
}

// The id of the request's user (forUser has answered for a request without one).
QString userIdOf(Sandbox &sb, const RecordedRequest &req)
{
    const DemoUser *user = sb.state<AccountState>().userFor(req);
    return user ? user->id : QString();
}

// Schedules a push to follow a booking. The delay and the content are taken now, so a later change
// of the script does not affect a push already on its way.
void pushLater(Sandbox &sb, int msgType, const QJsonObject &content)
{
    const int delay = sb.state<TradingSandbox>().pushDelayMs;
    QPointer<Sandbox> guard(&sb);
    // The sandbox is the timer's context, so the call is dropped when the sandbox goes first; the
    // guard checks for the same. Even a delay of 0 fires only from the event loop, after the
    // running handler has returned.
    QTimer::singleShot(delay, &sb, [guard, msgType, content] {
        if (guard)
            guard->sockets().push(kTradeAction, msgType, content);
    });
}

// Answers the index of the first order with this id, or -1; the callers test for a negative value
// before they touch the list.
int indexOfOrder(const QList<QJsonObject> &list, const QString &id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).value(QStringLiteral("orderId")).toString() == id)
            return i;
    }
    return -1;
}

// Tests one order against the filters of a request; all those given must hold. byClose picks which
// time the range is about: the closing time for the history, the opening time for the lists of
// open and waiting orders.
bool matches(const QJsonObject &order, const QJsonObject &query, bool byClose)
{
    const auto wants = [&](const char *key, const QJsonValue &have) {
        // A filter that is null or left out matches everything, so an empty query selects the
        // whole list.
        const QJsonValue want = query.value(QLatin1String(key));
        return want.isNull() || want.isUndefined() || want.toInt() == have.toInt();
    };
    if (!wants("coinType", order.value(QStringLiteral("coinType"))) || !wants("marketType", order.value(QStringLiteral("marketType")))
        || !wants("orderSide", order.value(QStringLiteral("orderSide"))))
        return false;
    // Times are stored as texts of milliseconds and compared as numbers. Both ends belong to the
    // range, so an order at exactly startTime or endTime is included; an end that is not a number
    // is no limit.
    const qint64 at = order.value(byClose ? QStringLiteral("gmtClose") : QStringLiteral("gmtOpen")).toString().toLongLong();
    const QJsonValue start = query.value(QStringLiteral("startTime"));
    const QJsonValue end = query.value(QStringLiteral("endTime"));
    if (start.isDouble() && at < qint64(start.toDouble()))
        return false;
    if (end.isDouble() && at > qint64(end.toDouble()))
        return false;
    return true;
}

Reply pageOf(const QList<QJsonObject> &rows, const QJsonObject &body)
{
    // Pages count from 1 and a page holds 1 to 500 rows, 20 when nothing is sent.
    const int page = std::max(1, body.value(QStringLiteral("page")).toInt(1));
    const int size = std::clamp(body.value(QStringLiteral("pageSize")).toInt(20), 1, 500);
    QJsonArray items;
    // Of 24 rows with 20 to a page, page 2 holds the last four, and page 3 is empty. total is the
    // number of all rows that passed the filter, not of those on the page.
    for (int i = (page - 1) * size; i < rows.size() && i < page * size; ++i)
        items.append(rows.at(i));
    return Reply::ok(QJsonObject{{QStringLiteral("total"), int(rows.size())}, {QStringLiteral("items"), items}});
}

} // namespace

namespace {

// An open position's floating profit at the current quote of its closing
// side (a long one at the bid, a short one at the ask), as its close would
// book it; none while the ticker has no quote.
std::optional<double> floatProfitOf(Sandbox &sb, const QJsonObject &o)
{
    const QString ticker = o.value(QStringLiteral("ticker")).toString();
    const bool buy = o.value(QStringLiteral("orderSide")).toInt() == 1;
    // No value is something else than 0: a position without a quote is left out of pushes and
    // sums, while one at its opening price counts with 0.
    const QString quote = sideQuote(sb, ticker, !buy);
    if (quote.isEmpty())
        return std::nullopt;
    // A long of 5 opened at 198 with the bid at 200 stands at 10; a short of 1 opened at 2000 with
    // the ask at 2010 stands at -10.
    return (quote.toDouble() - num(o.value(QStringLiteral("price")))) * num(o.value(QStringLiteral("qty"))) * (buy ? 1 : -1);
}

// The floating profit of one book, kept apart per coin as the wallet shows it.
struct FloatSums {
    double usdt = 0;
    double usd = 0;
};

FloatSums sumOfPositions(Sandbox &sb, const DemoOrderBook &book)
{
    FloatSums sum;
    for (const QJsonObject &o : book.holding) {
        // Coin type 0 goes to usd and each other type to usdt. The values are added unrounded, and
        // the callers round the sum once.
        if (const std::optional<double> profit = floatProfitOf(sb, o))
            (o.value(QStringLiteral("coinType")).toInt() == 0 ? sum.usd : sum.usdt) += *profit;
    }
    return sum;
}

} // namespace

// Sends each position on the given tickers its new floating profit, then each affected user's
// wallet its sum. An empty ticker list means all positions.
void pushPositionMargins(Sandbox &sb, const QStringList &tickers)
{
    const auto &books = sb.state<TradingSandbox>().books;
    // Goes over the books that exist already and never asks for one, so a quote does not seed the
    // book of a user who has not used his orders yet.
    for (auto it = books.cbegin(); it != books.cend(); ++it) {
        bool moved = false;
        for (const QJsonObject &o : it.value().holding) {
            if (!tickers.isEmpty() && !tickers.contains(o.value(QStringLiteral("ticker")).toString()))
                continue;
            const std::optional<double> profit = floatProfitOf(sb, o);
            if (!profit)
                continue;
            // Set only once a profit was really sent; a user with no position on these tickers, or
            // none with a quote, gets no wallet push either.
            moved = true;
            sb.sockets().push(kTradeAction, 4,
                              QJsonObject{{QStringLiteral("orderId"), o.value(QStringLiteral("orderId"))},
                                          {QStringLiteral("floatProfit"), moneyText(*profit)}});
        }
        // The wallet's floating profit is the sum of its open positions', per coin.
        if (moved) {
            // Adds up all positions of the book again, not only those on the changed tickers; a
            // sum of the changed ones alone would lose the others.
            const FloatSums sum = sumOfPositions(sb, it.value());
            pushWalletFloatProfit(sb, it.key(), moneyText(sum.usdt), moneyText(sum.usd));
        }
    }
}

// Ties the margins to the quotes: each quotesPushed recomputes the positions on its tickers. Call
// it once per sandbox, as a second call adds a second connection and each push would then go out
// twice. The sandbox is the context, so the captured reference is not used after it is gone.
void followQuotesWithMargins(Sandbox &sb)
{
    QObject::connect(&sb.sockets(), &SocketServer::quotesPushed, &sb,
                     [&sb](const QStringList &tickers) { pushPositionMargins(sb, tickers); });
}

// Unlike the pushes this goes through bookFor, so it can be the call that seeds the book, and
// seeding rewrites margin, frozen and available of the wallet. Read those fields after this call,
// not before.
std::optional<BookFloatProfit> bookFloatProfit(Sandbox &sb, const DemoUser &user)
{
    const DemoOrderBook &book = sb.state<TradingSandbox>().bookFor(sb, user.id, user.openStatus == 1);
    // No value tells the caller that there are no positions, which a sum of 0.00 could not.
    if (book.holding.isEmpty())
        return std::nullopt;
    const FloatSums sum = sumOfPositions(sb, book);
    return BookFloatProfit{moneyText(sum.usdt), moneyText(sum.usd)};
}

void pushWalletFloatProfit(Sandbox &sb, const QString &userId, const QString &usdt, const QString &usd)
{
    // The user is named in the content, since push itself is given no user. Both amounts go out as
    // texts.
    sb.sockets().push(kTradeAction, 6,
                      QJsonObject{{QStringLiteral("userId"), userId},
                                  {QStringLiteral("walletType"), 0},
                                  {QStringLiteral("floatProfit"), usdt},
                                  {QStringLiteral("usdFloatProfit"), usd}});
}

// Closes a whole position without a request of the user, and tells him with message type 3 where
// close-order sends 2. The scripted closeFails and closeNoPush are not asked here. False means
// that the user has no such open position, and then nothing is booked or pushed.
bool forceClosePosition(Sandbox &sb, const QString &userId, const QString &orderId)
{
    // Takes the book directly and so never seeds it; a user without one gets an empty book, in
    // which no order is found.
    DemoOrderBook &book = sb.state<TradingSandbox>().books[userId];
    const int i = indexOfOrder(book.holding, orderId);
    if (i < 0)
        return false;
    // Copied first, because closeQuantity takes the entry out of the list.
    const QJsonObject open = book.holding.at(i);
    const QString ticker = open.value(QStringLiteral("ticker")).toString();
    const bool buy = open.value(QStringLiteral("orderSide")).toInt() == 1;
    closeQuantity(sb, userId, book, i, num(open.value(QStringLiteral("qty"))), sideQuote(sb, ticker, !buy));
    pushLater(sb, 3, QJsonObject{{QStringLiteral("orderId"), orderId}});
    return true;
}

// Pushes an order event without looking at a book: nothing is opened, closed or moved, and the
// order id need not exist. The message type decides what goes along with the id: the symbol for 0
// and 1, the reason for 1 as well, a quantity for 9.
void pushForeignOrderEvent(Sandbox &sb, int msgType, const QString &orderId, const QString &ticker)
{
    QJsonObject content{{QStringLiteral("orderId"), orderId}};
    if (msgType == 0 || msgType == 1)
        content.insert(QStringLiteral("symbol"), ticker);
    if (msgType == 1)
        content.insert(QStringLiteral("reason"), sb.state<TradingSandbox>().failReason);
    if (msgType == 9)
        content.insert(QStringLiteral("qty"), QStringLiteral("1"));
    pushLater(sb, msgType, content);
}

// Answers the user's book, creating an empty one if needed, and fills it with the demo orders at
// most once. The reference is to the stored book, so what handlers change in it stays.
DemoOrderBook &TradingSandbox::bookFor(Sandbox &sb, const QString &userId, bool seed)
{
    DemoOrderBook &book = books[userId];
    // Called without seed the book is returned as it is and not marked, so a later call can still
    // fill it, for example once the user's openStatus is 1.
    if (!seed || book.seeded)
        return book;
    DemoUser *user = sb.state<AccountState>().userById(userId);
    // Not marked as seeded here either: a user who gets demoBook later is given the orders at his
    // next call.
    if (!user || !user->demoBook)
        return book;
    // From here on the book belongs to the user: closed or cancelled demo orders do not come back
    // with the next call.
    book.seeded = true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    struct Seed {
        const char *ticker;
        int marketType;
        bool buy;
        int qty;
        double priceFactor;
        int coinType;
        int leverage;
    };
    // The open positions, each opened where its floating profit at the
    // quotes of the moment is the given one (the wallet's floating profit,
    // their sum per coin: -25.50 USDT and 10.00 USD).
    struct OpenSeed {
        const char *ticker;
        int marketType;
        bool buy;
        int qty;
        double profit;
        int coinType;
        int leverage;
    };
    // At coin type 100 the profits add up to 0.02 + 22.78 - 48.30 = -25.50, and the one at coin
    // type 0 is the 10.00. A change in a row changes the wallet's floating profit with it.
    const OpenSeed open[] = {{"EURUSD", 0, true, 2, 0.02, 100, 100}, {"XAUUSD", 1, false, 1, 22.78, 100, 20},
                             {"BTCUSDT", 2, true, 1, -48.30, 100, 10}, {"AAPL", 3, true, 5, 10.00, 0, 5}};
    for (const OpenSeed &s : open) {
        const QString ticker = QLatin1String(s.ticker);
        // The quote of the closing side, the same one floatProfitOf measures against; with the
        // other side the profit would be off by the spread.
        const QString quote = sideQuote(sb, ticker, !s.buy);
        const qsizetype point = quote.indexOf(u'.');
        // The opening price gets as many decimals as the quote has: "2010.50" gives 2, and a quote
        // without a point gives 0.
        const int digits = point < 0 ? 0 : int(quote.size() - point - 1);
        // floatProfitOf turned around to find the price. A short of 1 that should stand at 22.78
        // with the ask at 2000.00 opened at 2022.78; a long of 5 that should stand at 10.00 opened
        // 2.00 below the bid.
        const double price = quote.toDouble() - (s.buy ? 1 : -1) * s.profit / s.qty;
        // makeOrder moves no wallet, so these margins are entered together at the end. The opening
        // time lies quantity plus one hours back: three hours for a quantity of 2.
        book.holding.append(makeOrder(newOrderId(), ticker, s.marketType, 0, s.buy, s.qty, QString::number(price, 'f', digits),
                                      s.coinType, s.leverage, now - 3600000 * (s.qty + 1)));
    }
    const Seed waiting[] = {{"EURGBP", 0, true, 3, 0.99, 100, 50}};
    for (const Seed &s : waiting) {
        const DemoTicker *t = findDemoTicker(QLatin1String(s.ticker));
        // At a factor of 0.99 the buy order waits one percent under the ticker's price. An unknown
        // ticker counts from 1.0 with four decimals.
        const double price = (t ? t->price : 1.0) * s.priceFactor;
        book.limits.append(makeOrder(newOrderId(), QLatin1String(s.ticker), s.marketType, 1, s.buy, s.qty,
                                     QString::number(price, 'f', t ? t->pricePrecision : 4), s.coinType, s.leverage,
                                     now - 7200000));
    }
    const char *const closedTickers[] = {"EURUSD", "USDJPY", "XAUUSD", "ETHUSDT", "TSLA", "BTCUSDT"};
    // Spreads 24 closed orders over the six tickers; remainders of the index vary side, quantity,
    // price and coin, so the filters and pages of the history have something to work on, and each
    // run gives the same mix.
    for (int i = 0; i < 24; ++i) {
        const QString ticker = QLatin1String(closedTickers[i % 6]);
        const DemoTicker *t = findDemoTicker(ticker);
        const double base = t ? t->price : 100.0;
        const int digits = t ? t->pricePrecision : 2;
        const bool buy = i % 3 != 1;
        // The cast comes before the multiplication because the last row needs 24 * 86400000 * 2 =
        // 4147200000 milliseconds, more than an int holds. The rows go back two days each, so
        // appending them puts the newest first.
        const qint64 openMs = now - qint64(i + 1) * 86400000 * 2;
        const QJsonObject o = makeOrder(newOrderId(), ticker, t ? t->marketType : 0, 0, buy, 1 + i % 4,
                                        QString::number(base * (1.0 - 0.004 * (i % 5)), 'f', digits), i % 4 == 3 ? 0 : 100,
                                        10, openMs);
        // Every fourth row closes below the ticker's price and the rest above it. Row 0, a buy
        // opened at that price and closed at 1.006 times it, wins; row 1, a sell opened at 0.996
        // and closed at 1.006, loses.
        const double closeFactor = (i % 4 == 2) ? 0.992 : 1.006;
        // Each is closed whole, 90 minutes after it opened. The wallet's amount is not touched for
        // these orders.
        book.history.append(closedPart(o, 1 + i % 4, QString::number(base * closeFactor, 'f', digits), openMs + 5400000));
    }
    // The wallet as this book leaves it: the margin the open positions hold,
    // the waiting orders' margin frozen besides what the wallet holds
    // otherwise, and the rest of the amount available.
    for (const int coin : {0, 100}) {
        const WalletKeys k = walletKeys(coin);
        // Without a wallet there is nothing to enter; the orders stay in the book all the same.
        if (user->spotWallet.isEmpty())
            break;
        qint64 margin = 0;
        qint64 waiting = 0;
        // Splits the orders as sumOfPositions does: type 0 on one side, all other types on the
        // other.
        for (const QJsonObject &o : book.holding)
            margin += (o.value(QStringLiteral("coinType")).toInt() == 0) == (coin == 0) ? marginCentsOf(o) : 0;
        for (const QJsonObject &o : book.limits)
            waiting += (o.value(QStringLiteral("coinType")).toInt() == 0) == (coin == 0) ? marginCentsOf(o) : 0;
        QJsonObject &w = user->spotWallet;
        // The margin is replaced below, but the waiting orders come on top of what was frozen
        // before. Doing this twice would freeze them twice, which the seeded mark prevents.
        const qint64 frozen = centsOf(w.value(k.frozen)) + waiting;
        w.insert(k.margin, textOfCents(margin));
        w.insert(k.frozen, textOfCents(frozen));
        // Keeps amount = margin + frozen + available: of 1000.00 with a margin of 150.00 and 50.00
        // frozen, 800.00 stay available.
        w.insert(k.available, textOfCents(centsOf(w.value(k.amount)) - margin - frozen));
    }
    return book;
}

QUORVI_SANDBOX_ROUTES(tradingRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/order/get-holding-orders")),
                forUser([](Sandbox &, DemoOrderBook &book, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QJsonObject query = body.value(QStringLiteral("query")).toObject();
                    // Only orderType 1 asks for the waiting orders; a missing or other value gives
                    // the open positions.
                    const bool limits = query.value(QStringLiteral("orderType")).toInt() == 1;
                    QList<QJsonObject> rows;
                    for (const QJsonObject &o : limits ? book.limits : book.holding) {
                        // These orders have no closing time yet, so the range is compared with the
                        // opening time.
                        if (matches(o, query, false))
                            rows.append(o);
                    }
                    return pageOf(rows, body);
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/trade-history")),
                forUser([](Sandbox &, DemoOrderBook &book, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QJsonObject query = body.value(QStringLiteral("query")).toObject();
                    QList<QJsonObject> rows;
                    for (const QJsonObject &o : book.history) {
                        // Filtered by closing time: an order opened before the range and closed
                        // within it is listed.
                        if (matches(o, query, true))
                            rows.append(o);
                    }
                    return pageOf(rows, body);
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/trade-history-stat")),
                forUser([](Sandbox &sb, DemoOrderBook &book, const RecordedRequest &req) {
                    // The filters stand at the top level of this body, not in a query object as
                    // for the two lists. There are no pages: the sum covers all matching rows.
                    const QJsonObject query = req.json();
                    double total = 0;
                    for (const QJsonObject &o : book.history) {
                        if (matches(o, query, true))
                            total += num(o.value(QStringLiteral("profit")));
                    }
                    // The scripted gap is a success whose object lacks the total, not an error.
                    if (sb.state<TradingSandbox>().statWithoutTotal)
                        return Reply::ok(QJsonObject{});
                    return Reply::ok(QJsonObject{{QStringLiteral("totalProfile"), moneyText(total)}});
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/create-order")),
                forUser([](Sandbox &sb, DemoOrderBook &book, const RecordedRequest &req) {
                    TradingSandbox &t = sb.state<TradingSandbox>();
                    // The scripted outcomes are asked before anything is booked: no answer first,
                    // then a refusal. Neither creates an order or uses up an order id.
                    if (t.createNoAnswer)
                        return Reply::noAnswer();
                    Reply answer = Reply::ok(true);
                    if (t.refuseCode) {
                        answer = Reply::businessError(*t.refuseCode, t.refuseMessage);
                        return answer.after(t.createDelayMs);
                    }
                    const QJsonObject body = req.json();
                    const QString ticker = body.value(QStringLiteral("ticker")).toString();
                    const bool buy = body.value(QStringLiteral("orderSide")).toInt() == 1;
                    const bool limit = body.value(QStringLiteral("orderType")).toInt() == 1;
                    // A market order fills at the quote the user was shown when it was
                    // sent (the price it carries), a limit order waits at its price.
                    QString price = body.value(QStringLiteral("price")).toString();
                    // A missing price, or one sent as something else than text, reads as 0 and is
                    // replaced by the quote of the opening side.
                    if (price.toDouble() <= 0)
                        price = sideQuote(sb, ticker, buy);
                    // Taken before the outcome is known, so that a failed order has an id its push
                    // can name.
                    const QString id = t.newOrderId();
                    QJsonObject order = makeOrder(id, ticker, marketOf(ticker, body.value(QStringLiteral("marketType"))),
                                                  limit ? 1 : 0, buy, num(body.value(QStringLiteral("qty"))), price,
                                                  body.value(QStringLiteral("coinType")).toInt(),
                                                  body.value(QStringLiteral("marginRate")).toInt(1),
                                                  QDateTime::currentMSecsSinceEpoch());
                    // The request says stopLoss and takeProfit; the stored order uses the names
                    // the order lists answer with.
                    order.insert(QStringLiteral("stopLose"), body.value(QStringLiteral("stopLoss")));
                    order.insert(QStringLiteral("stopProfit"), body.value(QStringLiteral("takeProfit")));
                    // The answer is still a success here; the client learns of the failure only
                    // from the push. Nothing enters the book and no money moves.
                    if (t.outcome == TradingSandbox::Outcome::fail) {
                        pushLater(sb, 1, QJsonObject{{QStringLiteral("orderId"), id},
                                                     {QStringLiteral("symbol"), ticker},
                                                     {QStringLiteral("reason"), t.failReason}});
                    } else {
                        (limit ? book.limits : book.holding).prepend(order);
                        // A filled order holds its margin and pays its opening fee; a
                        // waiting one has its margin frozen until it fills or is cancelled.
                        if (limit)
                            moveWalletOf(sb, userIdOf(sb, req), order, 0, 0, marginCentsOf(order));
                        else
                            moveWalletOf(sb, userIdOf(sb, req), order, -centsOf(order.value(QStringLiteral("fee"))),
                                         marginCentsOf(order), 0);
                        // Sent for a limit order as well, which nevertheless stays among the
                        // waiting ones. With another outcome than fill the order is booked without
                        // a push.
                        if (t.outcome == TradingSandbox::Outcome::fill)
                            pushLater(sb, 0, QJsonObject{{QStringLiteral("orderId"), id}, {QStringLiteral("symbol"), ticker}});
                    }
                    return booked(sb, answer.after(t.createDelayMs));
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/cancel-order")),
                forUser([](Sandbox &sb, DemoOrderBook &book, const RecordedRequest &req) {
                    const QString id = req.json().value(QStringLiteral("orderId")).toString();
                    // The id decides, not a type in the request: waiting orders are searched
                    // first, then the open positions.
                    for (QList<QJsonObject> *list : {&book.limits, &book.holding}) {
                        const int i = indexOfOrder(*list, id);
                        if (i >= 0) {
                            // What it held (frozen while waiting, margin while open) is free again.
                            const QJsonObject order = list->takeAt(i);
                            const qint64 held = marginCentsOf(order);
                            // Which list the order came from tells where its money sits: frozen
                            // for a waiting one, margin for an open one. The amount itself does
                            // not change, so an opening fee already paid is not given back.
                            if (list == &book.limits)
                                moveWalletOf(sb, userIdOf(sb, req), order, 0, 0, -held);
                            else
                                moveWalletOf(sb, userIdOf(sb, req), order, 0, -held, 0);
                            return booked(sb, Reply::ok(true));
                        }
                    }
                    // An unknown id is a success with data false. As nothing was booked, the
                    // switches for held and dropped answers do not apply.
                    return Reply::ok(false);
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/close-order")),
                forUser([](Sandbox &sb, DemoOrderBook &book, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QString id = body.value(QStringLiteral("orderId")).toString();
                    // Only open positions can be closed; the id of a waiting order ends in data
                    // false as well.
                    const int i = indexOfOrder(book.holding, id);
                    if (i < 0)
                        return Reply::ok(false);
                    QJsonObject open = book.holding.at(i);
                    const double held = num(open.value(QStringLiteral("qty")));
                    const double asked = num(body.value(QStringLiteral("qty")));
                    // With 3 held, 2 closes 2, while 0, a missing quantity and 5 each close all 3.
                    // closeQuantity relies on getting no more than is held.
                    const double qty = (asked <= 0 || asked > held) ? held : asked;
                    const QString ticker = open.value(QStringLiteral("ticker")).toString();
                    // As with a failing order, the request is confirmed and the failure comes as a
                    // push. The position, its margin and the history stay as they are.
                    if (sb.state<TradingSandbox>().closeFails) {
                        pushLater(sb, 1, QJsonObject{{QStringLiteral("orderId"), id},
                                                     {QStringLiteral("symbol"), ticker},
                                                     {QStringLiteral("reason"), sb.state<TradingSandbox>().failReason}});
                        return Reply::ok(true);
                    }
                    const bool buy = open.value(QStringLiteral("orderSide")).toInt() == 1;
                    // A long position closes at the bid, a short one at the ask.
                    const QString closePrice = sideQuote(sb, ticker, !buy);
                    const double left = closeQuantity(sb, userIdOf(sb, req), book, i, qty, closePrice);
                    // Suppresses only the message; the close is booked either way, so a client
                    // without the push finds it by reading the lists again.
                    const bool noPush = sb.state<TradingSandbox>().closeNoPush;
                    if (left <= 0) {
                        if (!noPush)
                            pushLater(sb, 2, QJsonObject{{QStringLiteral("orderId"), id}});
                    } else {
                        // The push names the quantity that stays open.
                        if (!noPush)
                            pushLater(sb, 9, QJsonObject{{QStringLiteral("orderId"), id},
                                                         {QStringLiteral("qty"), QString::number(left, 'f', 0)}});
                    }
                    return booked(sb, Reply::ok(true));
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/order/modify-stop-profit-loss")),
                forUser([](Sandbox &sb, DemoOrderBook &book, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QString id = body.value(QStringLiteral("orderId")).toString();
                    // The open positions are searched before the waiting orders. The first hit is
                    // changed and answered; an id in neither list falls through to data false.
                    for (QList<QJsonObject> *list : {&book.holding, &book.limits}) {
                        const int i = indexOfOrder(*list, id);
                        if (i < 0)
                            continue;
                        // Works on a copy that is written back as a whole once all fields are set.
                        QJsonObject o = list->at(i);
                        // Both stops are replaced on each call, and a missing or empty one becomes
                        // null. A client that changes only one must send the other again, or it is
                        // removed.
                        o.insert(QStringLiteral("stopLose"), orNull(body.value(QStringLiteral("stopLose")).toString()));
                        o.insert(QStringLiteral("stopProfit"), orNull(body.value(QStringLiteral("stopProfit")).toString()));
                        if (body.value(QStringLiteral("price")).isString()) {
                            o.insert(QStringLiteral("price"), body.value(QStringLiteral("price")));
                            // A waiting order at a new price freezes the margin of that price.
                            if (list == &book.limits) {
                                const double total = num(o.value(QStringLiteral("qty"))) * num(o.value(QStringLiteral("price")));
                                const int rate = std::max(1, o.value(QStringLiteral("marginRate")).toString().toInt());
                                // The old margin has to be read before the new one is written over
                                // it; the difference of the two is what the wallet is moved by.
                                const qint64 before = marginCentsOf(o);
                                o.insert(QStringLiteral("marginAmount"), moneyText(total / rate));
                                o.insert(QStringLiteral("totalAmount"), moneyText(total));
                                o.insert(QStringLiteral("fee"), feeText(total * kFeeRate));
                                // Only the difference moves: from a margin of 50.00 to one of
                                // 60.00 another 10.00 are frozen, and a lower price frees the part
                                // no longer needed.
                                moveWalletOf(sb, userIdOf(sb, req), o, 0, 0, marginCentsOf(o) - before);
                            }
                        }
                        (*list)[i] = o;
                        return booked(sb, Reply::ok(true));
                    }
                    return Reply::ok(false);
                }));
}

} // namespace quorvi::sandbox
