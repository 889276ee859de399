// The order records: strict readers, the writers, the workspace row and the
// request bodies.
#include "traderecords.h"

#include "apiresponse.h"
#include "httpclient.h"
#include "jsonread.h"
#include "timing.h"
#include "tradeapi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// Checks the mapping between the server's JSON and the typed order records in both directions,
// without a server or any shared state. Most reading tests start from one order text with all keys
// filled and change a single key, so a different result can be traced to that key. From the record
// the checks go on to the workspace row, then to the bodies sent for listing, creating,
// cancelling, closing and modifying orders. The helper here yields an empty object for text that
// is not valid JSON, so a typing error shows up as missing fields.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Every key filled; orderId as a JSON number, gmtOpen in seconds, gmtClose in
// milliseconds.
const char kFullOrder[] = R"({"tickerName":"Euro / Dollar","tickerLogo":"https://cdn.example/eur.png",
    "orderId":90071992547409,"ticker":"EUR/USD","marketType":0,"orderType":1,"orderSide":1,
    "qty":"3","closeQty":"1","price":"1.08450","fee":"0.15","marginAmount":"32.535","totalAmount":"325.35",
    "marginRate":"10","interestRate":"0.02","stopLose":"1.07","stopProfit":"1.1","profit":"-2.5",
    "coinType":100,"flowFee":"0.01","commission":"0.3","hasFollow":true,"followNickname":"Ava",
    "followAvatar":"https://cdn.example/ava.png","gmtOpen":"1700000000","gmtClose":"1700000123456",
    "pricePrecision":5,"closeFee":"0.1","closePrice":"1.0861"})";

} // namespace

TEST(OrderRecords, ReadsEveryFieldAndRoundTrips)
{
    const OrderRecord r = orderRecordFromJson(parse(kFullOrder));
    // The id arrives as a number but is kept as text.
    EXPECT_EQ(r.orderId, QStringLiteral("90071992547409"));
    EXPECT_EQ(r.price, Decimal::parse("1.0845"));
    // Trailing zeros are dropped: 1.08450 is written as 1.0845.
    EXPECT_EQ(r.price->toString(), "1.0845");
    EXPECT_EQ(r.coinType, 100);
    EXPECT_EQ(r.hasFollow, true);
    // Both times must be present before they are dereferenced below.
    ASSERT_TRUE(r.gmtOpen && r.gmtClose);
    EXPECT_EQ(r.gmtOpen->toMSecsSinceEpoch(), 1700000000000); // 10 digits: seconds
    EXPECT_EQ(r.gmtClose->toMSecsSinceEpoch(), 1700000123456); // 13 digits: milliseconds

    const QJsonObject written = orderRecordToJson(r);
    // As many keys as the input text has, so no field is lost or added on the way back.
    EXPECT_EQ(written.size(), 29);
    // Read from text, but written as a number in milliseconds. An opening time given in seconds is
    // therefore written with 13 digits, which the reader takes as milliseconds, so the round trip
    // holds.
    EXPECT_EQ(written.value("gmtClose").toInteger(), 1700000123456);
    EXPECT_EQ(written.value("qty").toString(), "3");
    EXPECT_EQ(orderRecordFromJson(written), r);

    // Absent and null read as none, and are written as null.
    const OrderRecord empty = orderRecordFromJson(parse(R"({"price":null})"));
    EXPECT_EQ(empty, OrderRecord{});
    const QJsonObject emptyJson = orderRecordToJson(empty);
    // The key count does not depend on the content; a missing value is written as null and not
    // left out.
    EXPECT_EQ(emptyJson.size(), 29);
    for (auto it = emptyJson.begin(); it != emptyJson.end(); ++it)
        EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
}

TEST(OrderRecords, WrongValueFailsTheRecord)
{
    // Shows how strict each kind of field is: a decimal refuses words, the empty string and an
    // object, an integer refuses text and a boolean, and a flag refuses both text and the number
    // 1.
    struct Case {
        const char *key;
        QJsonValue value;
    } bad[] = {{"qty", QStringLiteral("three")},  {"price", QStringLiteral("")},       {"marketType", QStringLiteral("0")},
               {"orderSide", true},                {"hasFollow", QStringLiteral("true")}, {"hasFollow", 1},
               {"pricePrecision", QStringLiteral("5")}, {"profit", QJsonObject{}}};
    for (const Case &c : bad) {
        SCOPED_TRACE(c.key);
        // Each case starts from a fresh full order, so the replaced key is the only possible
        // reason for the exception.
        QJsonObject o = parse(kFullOrder);
        o.insert(QLatin1String(c.key), c.value);
        EXPECT_THROW(orderRecordFromJson(o), JsonReadError);
    }
    // A decimal may arrive as a JSON number; a text key takes any value's text.
    QJsonObject lenient = parse(kFullOrder);
    lenient.insert(QStringLiteral("qty"), 2.5);
    lenient.insert(QStringLiteral("ticker"), 42);
    const OrderRecord r = orderRecordFromJson(lenient);
    EXPECT_EQ(r.qty, Decimal::parse("2.5"));
    EXPECT_EQ(r.ticker, QStringLiteral("42"));
}

TEST(OrderRecords, ListDropsOnlyTheBadItems)
{
    const QJsonObject good = parse(kFullOrder);
    QJsonObject bad = good;
    // Changing this copy leaves good as it was, since Qt's shared containers detach on write.
    bad.insert(QStringLiteral("qty"), QStringLiteral("n/a"));
    // Two ways to be bad: an order with an unreadable amount and an element that is not an object
    // at all. Both are skipped and the valid items around them survive.
    const QJsonArray items{good, bad, QStringLiteral("not an order"), good};

    const OrderList list = readOrderList(items);
    EXPECT_EQ(list.records.size(), 2);
    EXPECT_EQ(list.rawCount, 4); // paging counts what the server sent
    EXPECT_EQ(list.dropped, 2);

    const OrderPage page = OrderPage::fromJson(QJsonObject{{"total", 7}, {"items", items}});
    EXPECT_EQ(page.total, 7);
    EXPECT_EQ(page.list.records.size(), 2);
    // A bad item is dropped, but "items" of the wrong kind fails the whole page. When the key is
    // absent, as in the next line, the page is simply empty.
    EXPECT_THROW(OrderPage::fromJson(QJsonObject{{"items", QJsonObject{}}}), JsonReadError);
    EXPECT_TRUE(OrderPage::fromJson(QJsonObject{{"total", 0}}).list.records.isEmpty());
}

TEST(OrderRecords, PositionRowFromOrder)
{
    const OrderRecord full = orderRecordFromJson(parse(kFullOrder));
    const PositionRow row = positionRowFromOrder(full);
    EXPECT_EQ(row.id, "90071992547409");
    EXPECT_EQ(row.market, "forex");
    EXPECT_TRUE(row.isBuy);
    EXPECT_FALSE(row.isUsd); // coin 100 is USDT
    // The row holds a whole number although the order carries the amount as a decimal.
    EXPECT_EQ(row.quantity, 3);
    EXPECT_EQ(row.marginRatio, 10);
    EXPECT_EQ(row.stopLoss, Decimal::parse("1.07"));
    EXPECT_EQ(row.takeProfit, Decimal::parse("1.1"));
    EXPECT_EQ(row.pricePrecision, 5);
    const QJsonObject json = row.toJson();
    // The row's JSON has its own fixed set of 18 keys, and the price precision stays in the row
    // without being written.
    EXPECT_EQ(json.size(), 18);
    EXPECT_EQ(json.value("profit").toString(), "-2.5");
    EXPECT_FALSE(json.contains("pricePrecision"));

    // The edges of the conversion: 2.9 becomes 2, an amount beyond 64 bits stops at INT64_MAX, and
    // a missing one gives 0. Market type 7 and a missing type give an empty market name. Coin 0
    // counts as USD, a missing coin does not.
    struct Case {
        std::optional<int> marketType;
        const char *qty;
        std::optional<int> coinType;
        const char *market;
        qint64 quantity;
        bool isUsd;
    } cases[] = {
        {6, "2.9", 0, "indices", 2, true},
        {7, "-2.7", std::nullopt, "", -2, false}, // cut toward zero, also below zero
        {std::nullopt, "99999999999999999999999", 100, "", INT64_MAX, false},
        {3, nullptr, 0, "stock", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.market);
        // Starts from the full order, so the three fields set below are the only differences.
        OrderRecord o = full;
        o.marketType = c.marketType;
        o.qty = c.qty ? std::optional<Decimal>(Decimal::parse(c.qty)) : std::nullopt;
        o.coinType = c.coinType;
        const PositionRow r = positionRowFromOrder(o);
        EXPECT_EQ(r.market, c.market);
        EXPECT_EQ(r.quantity, c.quantity);
        EXPECT_EQ(r.isUsd, c.isUsd);
    }

    // No readable opening time (absent, empty, not a time): now, and the
    // position is kept.
    for (const QJsonValue &open : {QJsonValue(), QJsonValue(""), QJsonValue("yesterday")}) {
        // The value is wrapped in an array because a JSON document needs an array or an object at
        // its top.
        SCOPED_TRACE(QJsonDocument(QJsonArray{open}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject json = parse(kFullOrder);
        // A default QJsonValue is null; this case takes the key out altogether to stand for an
        // absent time.
        if (open.isUndefined() || open.isNull())
            json.remove("gmtOpen");
        else
            json.insert("gmtOpen", open);
        // An unreadable time does not throw here, unlike an unreadable amount; the record is read
        // and the time is left to the row.
        const OrderRecord record = orderRecordFromJson(json);
        // The clock moves during the test, so the row's time is checked to lie between two
        // readings and not against one value.
        const qint64 before = timing::nowMs();
        const PositionRow r = positionRowFromOrder(record);
        EXPECT_EQ(r.id, full.orderId.value_or(QString()));
        EXPECT_GE(r.time.toMSecsSinceEpoch(), before);
        EXPECT_LE(r.time.toMSecsSinceEpoch(), timing::nowMs());
    }
}

// Amounts and ids the server sends as JSON numbers keep every digit: each
// of the record's decimals as a number of 20 significant digits (a double
// keeps 17), the id as a whole number above 2^64, read from a whole reply
// as the app reads it; the workspace row keeps them too.
TEST(OrderRecords, NumberAmountsOfTwentyDigitsReadExactly)
{
    // The order matters: the row checks further down pick amounts by position, such as 2 for the
    // price and 10 for the profit.
    const char *keys[] = {"qty",         "closeQty",   "price",   "fee",     "marginAmount",
                          "totalAmount", "marginRate", "interestRate", "stopLose", "stopProfit",
                          "profit",      "flowFee",    "commission", "closeFee", "closePrice"};
    // Gives each key a different value with alternating sign, so swapped fields would be noticed:
    // index 0 gives 12345678901234567.891 and index 1 gives -22345678901234567.891. From index 9
    // on the prefix has two digits, which adds one more.
    const auto amount = [](std::size_t i) { return (i % 2 ? "-" : "") + std::to_string(i + 1) + "2345678901234567.891"; };
    std::string item = R"({"orderId":123456789012345678901,"gmtOpen":"1700000000")";
    // The amounts are added without quotes, which makes them JSON numbers and not texts.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        item += std::string(",\"") + keys[i] + "\":" + amount(i);
    // QJsonDocument would hold such numbers as doubles and lose digits, so the text goes through
    // HttpReply instead of the parse helper.
    HttpReply reply;
    // item is still open at this point; the first brace of the tail closes it, and the rest closes
    // the list, the data and the reply.
    reply.body = QByteArray::fromStdString(R"({"code":0,"msg":"","data":{"total":1,"items":[)" + item + "}]}}");
    ASSERT_TRUE(reply.jsonObject().has_value());
    const auto page = parseApiResponse<OrderPage>(*reply.jsonObject());
    ASSERT_EQ(page.data->list.records.size(), 1);
    // Refers into page, which has to stay alive as long as r is used.
    const OrderRecord &r = page.data->list.records.front();
    EXPECT_EQ(r.orderId, QStringLiteral("123456789012345678901"));
    // The comparison is made on text, so a single changed digit counts.
    const QJsonObject back = orderRecordToJson(r);
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(back.value(QLatin1String(keys[i])).toString().toStdString(), amount(i)) << keys[i];

    const PositionRow row = positionRowFromOrder(r);
    EXPECT_EQ(row.id, QStringLiteral("123456789012345678901"));
    EXPECT_EQ(row.price.toStdString(), amount(2));
    EXPECT_EQ(row.amount.toStdString(), amount(5));
    EXPECT_EQ(row.margin.toStdString(), amount(4));
    EXPECT_EQ(row.profit.toStdString(), amount(10));

    HttpReply stat;
    stat.body = QByteArray::fromStdString(R"({"code":0,"data":{"totalProfile":)" + amount(1) + "}}");
    // The exactness also holds outside order records, for the total in the history statistics.
    const auto total = parseApiResponse<TradeHistoryStats>(stat.jsonObject().value());
    EXPECT_EQ(total.data->totalProfile->toStdString(), amount(1));
}

TEST(OrderRecords, QueryBodyWritesEveryKey)
{
    OrderListQuery q;
    q.orderType = 1;
    q.coinType = 100;
    q.startTime = QDateTime::fromMSecsSinceEpoch(1704067200000, Qt::UTC);
    const QJsonObject o = q.toJson();
    // Seven keys although three are set; the unset ones are sent as null.
    EXPECT_EQ(o.size(), 7);
    EXPECT_EQ(o.value("orderType").toInt(), 1);
    EXPECT_EQ(o.value("coinType").toInt(), 100);
    // The value exceeds 32 bits, so toInteger is needed where toInt serves for the small codes.
    EXPECT_EQ(o.value("startTime").toInteger(), 1704067200000);
    // A missing key would give an undefined value, for which isNull is false, so this also proves
    // that the key is there.
    EXPECT_TRUE(o.value("walletType").isNull());
    EXPECT_TRUE(o.value("endTime").isNull());
}

TEST(OrderRecords, CreateBodyFromTheSheetsEntity)
{
    TradeEntity e;
    e.isBuy = false;
    e.isUsd = true;
    e.market = MarketType::crypto;
    e.orderType = TradeOrderType::limitPrice;
    e.price = Decimal::parse("64250.5");
    e.quantity = 3;
    e.ticker = "BTC/USD";
    e.marginRatio = 20;
    e.stopLose = Decimal(0);
    e.takeProfit = Decimal::parse("60000.10");

    // The entity's flags and enums become codes: a sell is side 0, USD is coin 0, a limit order is
    // type 1 and crypto is market 2. Quantity and prices travel as text, the margin rate as a
    // number.
    const QJsonObject body = CreateOrderRequest::fromEntity(e).toJson();
    EXPECT_EQ(body.size(), 11);
    EXPECT_EQ(body.value("ticker").toString(), "BTC/USD");
    EXPECT_EQ(body.value("orderType").toInt(), 1);
    EXPECT_EQ(body.value("orderSide").toInt(), 0);
    EXPECT_EQ(body.value("qty").toString(), "3");
    EXPECT_EQ(body.value("coinType").toInt(), 0);
    EXPECT_EQ(body.value("walletType").toInt(), 0);
    EXPECT_EQ(body.value("price").toString(), "64250.5");
    EXPECT_EQ(body.value("marginRate").toInt(), 20);
    EXPECT_TRUE(body.value("stopLoss").isNull()); // a stop of 0 is no stop
    EXPECT_EQ(body.value("takeProfit").toString(), "60000.1");
    EXPECT_EQ(body.value("marketType").toInt(), 2);

    // The same entity is turned round to cover the other codes: market order 0, buy 1, the other
    // coin 100 and etf 4. The take profit is now zero and is dropped just as the zero stop was.
    e.orderType = TradeOrderType::marketPrice;
    e.takeProfit = Decimal();
    e.isBuy = true;
    e.isUsd = false;
    e.market = MarketType::etf;
    const QJsonObject market = CreateOrderRequest::fromEntity(e).toJson();
    EXPECT_EQ(market.value("orderType").toInt(), 0);
    EXPECT_EQ(market.value("orderSide").toInt(), 1);
    EXPECT_EQ(market.value("coinType").toInt(), 100);
    EXPECT_TRUE(market.value("takeProfit").isNull());
    EXPECT_EQ(market.value("marketType").toInt(), 4);

    // The text is compared whole, so field order and spelling count. The empty order id prints as
    // nothing after its colon, and limitTime and type show defaults, as this test does not set
    // them.
    EXPECT_EQ(e.toString(),
              "TradeEntity{isBuy: true, takeProfit: 0, stopLose: 0, market: MarketType.etf, orderId: , "
              "orderType: TradeOrderType.marketPrice, price: 64250.5, limitTime: 0, quantity: 3, ticker: BTC/USD, "
              "type: TradeType.create, marginRatio: 20}");
}

TEST(OrderRecords, CancelCloseAndModifyBodies)
{
    const QJsonObject cancel = CancelOrderRequest{std::nullopt, "o1"}.toJson();
    // Objects are equal regardless of key order; the missing user id must be present as null.
    EXPECT_EQ(cancel, (QJsonObject{{"userId", QJsonValue::Null}, {"orderId", "o1"}}));

    // The quantity is sent in its shortest form, 2.50 as 2.5.
    const QJsonObject close = CloseOrderRequest{std::nullopt, "o1", Decimal::parse("2.50")}.toJson();
    EXPECT_EQ(close.value("qty").toString(), "2.5");
    EXPECT_TRUE(close.value("userId").isNull());

    ModifyOrderRequest m;
    m.orderId = "o1";
    m.stopLose = Decimal::parse("1.07");
    // A zero is kept here and sent as "0", while the create body turns a zero take profit into
    // null. An unset field is null instead, so the two can be told apart.
    m.stopProfit = Decimal();
    const QJsonObject modify = m.toJson();
    // Only three of the eight keys are given a value by this test; the checks below look at what
    // the others hold.
    EXPECT_EQ(modify.size(), 8);
    EXPECT_TRUE(modify.contains("qty"));
    EXPECT_TRUE(modify.value("qty").isNull());
    EXPECT_EQ(modify.value("stopLose").toString(), "1.07"); // the wire's spelling
    EXPECT_FALSE(modify.contains("stopLoss"));
    EXPECT_EQ(modify.value("stopProfit").toString(), "0");
    EXPECT_TRUE(modify.value("price").isNull());
    EXPECT_TRUE(modify.value("clearStopLoss").isNull());
}

TEST(OrderRecords, FollowSideByCode)
{
    // Just 0 and 1 have a side. A code above or below gives no value, so there is no default side
    // to fall back on.
    EXPECT_EQ(orderFollowSideFromCode(0), OrderFollowSideTypeEnum::linear);
    EXPECT_EQ(orderFollowSideFromCode(1), OrderFollowSideTypeEnum::inverse);
    EXPECT_EQ(orderFollowSideFromCode(2), std::nullopt);
    EXPECT_EQ(orderFollowSideFromCode(-1), std::nullopt);
}
