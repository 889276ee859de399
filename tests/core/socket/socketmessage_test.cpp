// Socket frames and the push models: the frame's JSON form and reading, and
// what each model accepts or refuses.
#include "pushmodels.h"
#include "socketmessage.h"
#include "timing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace quorvi;

namespace {

// JSON literals become objects through this helper and go to parseSocketMessage or straight to a
// model's fromJson, and the fields that come out are compared with exact values. Writing is
// checked the other way round, on toJson's bytes or object. Refusals are expected as
// std::exception, so the cases pin that an input is refused and not which error type says so. The
// tests share no state, as each builds its own input.
QJsonObject object(const char *json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json));
    // A mistyped literal would give an empty object, which the refusal cases could reject for the
    // wrong reason; this check makes the typo itself fail the test. It can't be an ASSERT because
    // the function returns a value.
    EXPECT_TRUE(doc.isObject()) << json;
    return doc.object();
}

TEST(SocketMessageTest, WritesTheKeysInThePlatformsOrder)
{
    // The initialiser's order is not the written order: the 0 in second place is msgType, which
    // goes out fifth, after timestamp.
    SocketMessage<QJsonValue> keep{1, 0, QStringLiteral("100001"), std::nullopt, QStringLiteral("1700000000123"),
                                   QStringLiteral("1700000000123"), QString()};
    // The raw bytes are compared because QJsonObject sorts its keys, so a check on a parsed object
    // would pass with the keys in the wrong order. An unset targetUserId is written as null, not
    // left out.
    EXPECT_EQ(keep.toJson(), QByteArray(R"({"action":1,"fromUserId":"100001","targetUserId":null,)"
                                        R"("timestamp":"1700000000123","msgType":0,"msgId":"1700000000123","content":""})"));

    // An object content is written as JSON, a text with its quotes escaped.
    SocketMessage<QJsonValue> sub{3, 1, std::nullopt, std::nullopt, QStringLiteral("1"), QStringLiteral("1"),
                                  QJsonObject{{QStringLiteral("tickerList"), QJsonArray{"AAPL"}}}};
    // Matching the end is enough since content is the last key; the final brace closes the frame.
    EXPECT_TRUE(sub.toJson().endsWith(R"("content":{"tickerList":["AAPL"]}})"));
    sub.content = QStringLiteral("say \"hi\"");
    EXPECT_TRUE(sub.toJson().endsWith(R"("content":"say \"hi\""})"));

    // A model content goes through its own JSON.
    SocketMessage<OrderRefPush> ref{4, 2, {}, {}, QStringLiteral("5"), QStringLiteral("5"), {QStringLiteral("77")}};
    EXPECT_TRUE(ref.toJson().endsWith(R"("content":{"orderId":"77"}})"));
}

TEST(SocketMessageTest, ReadsTheHeaderAndDefaultsTheMessageIdToTheTimestamp)
{
    // Both fromUserId and timestamp arrive as numbers here and must come out as plain digits. The
    // 13-digit timestamp would show a conversion that falls into exponent form or loses digits.
    const auto m = parseSocketMessage(object(R"({"action":4,"msgType":2,"fromUserId":7,"timestamp":1700000000123,
                                                 "content":{"orderId":"9"}})"),
                                      &OrderRefPush::fromJson);
    EXPECT_EQ(m.action, 4);
    EXPECT_EQ(m.msgType, 2);
    EXPECT_EQ(m.fromUserId, QStringLiteral("7"));
    EXPECT_EQ(m.targetUserId, std::nullopt);
    EXPECT_EQ(m.timestamp, QStringLiteral("1700000000123"));
    EXPECT_EQ(m.msgId, QStringLiteral("1700000000123"));
    EXPECT_EQ(m.content.orderId, QStringLiteral("9"));

    // An empty content object is accepted for this model, so an absent orderId is no error, and a
    // msgId that is present is kept over the timestamp "1".
    const auto withId = parseSocketMessage(object(R"({"action":4,"msgType":2,"timestamp":"1","msgId":"m-1","content":{}})"),
                                           &OrderRefPush::fromJson);
    EXPECT_EQ(withId.msgId, QStringLiteral("m-1"));
}

TEST(SocketMessageTest, RefusesFramesWithoutTheirRequiredParts)
{
    for (const char *bad : {
             R"({"msgType":0,"content":{}})",               // no action
             R"({"action":4,"content":{}})",                // no msgType
             R"({"action":"4","msgType":0,"content":{}})",  // action as text
             R"({"action":4,"msgType":0,"content":"x"})",   // content not an object
             R"({"action":4,"msgType":0})",                 // no content
         }) {
        EXPECT_THROW(parseSocketMessage(object(bad), &OrderRefPush::fromJson), std::exception) << bad;
    }
}

// A complete ticker content, changed by each case.
QJsonObject tickerContent()
{
    // A new object is built on each call, so a case may alter its copy freely. Prices are texts
    // while volume and number are JSON numbers, which exercises both conversions.
    return object(R"({"marketType":3,"ticker":"AAPL","time":"1700000000123","change":"1.5","percent":"0.8",
                      "high":"191","low":"188.2","ask":"189.85","bid":"189.83","open":"188.34","close":"189.84",
                      "volume":12345,"number":17.9,"quoteVolume":"2343000.5"})");
}

TEST(PushModelTest, TickerPricesMustBeTexts)
{
    const TickerPush t = TickerPush::fromJson(tickerContent());
    EXPECT_EQ(t.marketType, 3);
    EXPECT_EQ(t.ticker, QStringLiteral("AAPL"));
    EXPECT_EQ(t.time.toMSecsSinceEpoch(), 1700000000123);
    EXPECT_EQ(t.ask, Decimal::parse("189.85"));
    EXPECT_EQ(t.volume, QStringLiteral("12345")); // a number's text
    EXPECT_EQ(t.number, 17);                      // cut toward zero
    EXPECT_EQ(t.quoteVolume, QStringLiteral("2343000.5"));
    // The field is read but not written back, so toJson is not a full round trip.
    EXPECT_FALSE(t.toJson().contains(QStringLiteral("quoteVolume")));
    // QJsonValue::toString gives an empty string for a number, so this also proves that the price
    // is written as text.
    EXPECT_EQ(t.toJson().value(QStringLiteral("ask")).toString(), QStringLiteral("189.85"));

    // Each entry makes one change to a content known to parse, so the refusal comes from that
    // change. Type counts as well as value: 1.5 is a fine price but is refused as a number, and
    // marketType "3" is refused as a text.
    const std::vector<std::pair<const char *, std::function<void(QJsonObject &)>>> dropped{
        {"ask as a number", [](QJsonObject &o) { o[QStringLiteral("ask")] = 1.5; }},
        {"close not a decimal", [](QJsonObject &o) { o[QStringLiteral("close")] = QStringLiteral("1,5"); }},
        {"no marketType", [](QJsonObject &o) { o.remove(QStringLiteral("marketType")); }},
        {"marketType as text", [](QJsonObject &o) { o[QStringLiteral("marketType")] = QStringLiteral("3"); }},
        {"no ticker", [](QJsonObject &o) { o.remove(QStringLiteral("ticker")); }},
        {"ticker as a number", [](QJsonObject &o) { o[QStringLiteral("ticker")] = 5; }},
        {"unreadable time", [](QJsonObject &o) { o[QStringLiteral("time")] = QStringLiteral("soon"); }},
        {"number as text", [](QJsonObject &o) { o[QStringLiteral("number")] = QStringLiteral("3"); }},
    };
    for (const auto &[what, change] : dropped) {
        QJsonObject o = tickerContent();
        change(o);
        EXPECT_THROW(TickerPush::fromJson(o), std::exception) << what;
    }
}

TEST(PushModelTest, TickerDefaultsForMissingFields)
{
    // Taken before parsing, since a missing time falls back to the current moment, which can't be
    // earlier than this.
    const qint64 before = timing::nowMs();
    // Only marketType and ticker are given, and a marketType of 0 counts as present.
    const TickerPush t = TickerPush::fromJson(object(R"({"marketType":0,"ticker":"EURUSD"})"));
    EXPECT_TRUE(t.ask.isZero());
    EXPECT_TRUE(t.close.isZero());
    EXPECT_EQ(t.volume, QStringLiteral("0"));
    EXPECT_EQ(t.quoteVolume, QStringLiteral("0"));
    EXPECT_EQ(t.number, 0);
    EXPECT_GE(t.time.toMSecsSinceEpoch(), before);
    // Seconds are read as seconds.
    EXPECT_EQ(TickerPush::fromJson(object(R"({"marketType":0,"ticker":"X","time":1700000000})")).time.toMSecsSinceEpoch(),
              1700000000000);
}

TEST(PushModelTest, DepthNeedsBothSidesAndItsKind)
{
    const DepthPush d = DepthPush::fromJson(
        object(R"({"marketType":2,"ticker":"BTCUSDT","ask":[{"price":"67251.5","volume":"3"}],"bid":[{"price":67249}]})"));
    // Fatal on purpose, because the next line indexes the list.
    ASSERT_EQ(d.ask.size(), 1);
    EXPECT_EQ(d.ask[0].price, Decimal::parse("67251.5"));
    ASSERT_EQ(d.bid.size(), 1);
    EXPECT_EQ(d.bid[0].price, Decimal(67249)); // a level's price may be a number
    // A missing volume or time becomes the four-letter text "null" here, whereas the ticker's
    // missing volume becomes "0".
    EXPECT_EQ(d.bid[0].volume, QStringLiteral("null"));
    EXPECT_EQ(d.time, QStringLiteral("null"));
    // The sides are read from ask and bid but written as asks and bids, so the output does not
    // mirror the input's keys.
    const QJsonObject written = d.toJson();
    EXPECT_TRUE(written.contains(QStringLiteral("asks")) && written.contains(QStringLiteral("bids")));

    // The last case fails for its price alone: a level without a volume was accepted above.
    for (const char *bad : {
             R"({"ticker":"X","ask":[],"bid":[]})",                        // no marketType
             R"({"marketType":2,"ticker":"X","bid":[]})",                  // no ask
             R"({"marketType":2,"ticker":"X","ask":{},"bid":[]})",         // ask not a list
             R"({"marketType":2,"ticker":"X","ask":[1],"bid":[]})",        // a level not an object
             R"({"marketType":2,"ticker":"X","ask":[{"volume":"1"}],"bid":[]})", // a level without price
         }) {
        EXPECT_THROW(DepthPush::fromJson(object(bad)), std::exception) << bad;
    }
}

TEST(PushModelTest, OptionalFieldsReadTheirTypesAndRefuseOthers)
{
    // Unlike the ticker's prices, floatProfit may be a JSON number, while orderId and marginRatio
    // turn numbers into text.
    const OrderMarginPush m = OrderMarginPush::fromJson(
        object(R"({"orderId":123,"floatProfit":-12.5,"marginRatio":0.35,"marginWarning":true})"));
    EXPECT_EQ(m.orderId, QStringLiteral("123"));
    EXPECT_EQ(m.floatProfit, Decimal::parse("-12.5"));
    EXPECT_EQ(m.marginRatio, QStringLiteral("0.35"));
    EXPECT_EQ(m.marginWarning, true);
    // An absent amount stays unset, so it can be told from a real zero; the ticker's prices
    // default to zero instead.
    EXPECT_EQ(OrderMarginPush::fromJson(object("{}")).floatProfit, std::nullopt);

    // The amount comes as text this time, and type is cut toward zero, 2.7 giving 2.
    const CommissionPush c = CommissionPush::fromJson(object(R"({"userId":"5","amount":"0.1","type":2.7})"));
    EXPECT_EQ(c.amount, Decimal::parse("0.1"));
    EXPECT_EQ(c.type, 2);
    EXPECT_EQ(c.toJson().value(QStringLiteral("amount")).toString(), QStringLiteral("0.1"));

    const StageStatusPush s = StageStatusPush::fromJson(object(R"({"status":6,"currentStage":"KYC","currentStageStatus":1})"));
    EXPECT_EQ(s.status, 6);
    EXPECT_EQ(s.currentStage, QStringLiteral("KYC"));
    EXPECT_EQ(s.remark, std::nullopt);

    // Optional means the field may be absent, not that a bad value is ignored: a present field of
    // the wrong type, or a text such as "lots" that is no decimal, refuses the whole content.
    EXPECT_THROW(OrderMarginPush::fromJson(object(R"({"marginWarning":"yes"})")), std::exception);
    EXPECT_THROW(OrderQtyPush::fromJson(object(R"({"qty":"lots"})")), std::exception);
    EXPECT_THROW(WalletFloatProfitPush::fromJson(object(R"({"walletType":"0"})")), std::exception);
    EXPECT_THROW(OrderFailedPush::fromJson(object(R"({"errorCode":"E1"})")), std::exception);
    EXPECT_THROW(CommissionPush::fromJson(object(R"({"amount":true})")), std::exception);
}

} // namespace
