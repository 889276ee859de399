// JSON numbers in replies read exactly: amounts and ids from the number's
// own text, never through a double, whatever reader takes them.
#include "apiresponse.h"
#include "httpclient.h"
#include "jsonnumbers.h"
#include "jsonread.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace quorvi;

namespace {

QJsonObject replyObject(const std::string &json)
{
    HttpReply reply;
    reply.body = QByteArray::fromStdString(json);
    const auto o = reply.jsonObject();
    EXPECT_TRUE(o.has_value()) << json;
    return o.value_or(QJsonObject());
}

// What a reader answered for one value: its text, or "!" when it threw.
template <typename F>
std::string outcome(F &&read)
{
    try {
        return read();
    } catch (const JsonReadError &) {
        return "!";
    }
}

template <typename T>
std::string readerText(const QJsonValue &v)
{
    return outcome([&] {
        const T value = JsonReader<T>::read(v);
        if constexpr (std::same_as<T, double>) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", value);
            return std::string(buf);
        } else {
            return std::to_string(value);
        }
    });
}

} // namespace

// Each number as the value of "n" in a reply: what every reader makes of it.
TEST(ExactJsonNumbers, EveryReaderTakesTheNumberAsSent)
{
    struct Case {
        std::string number;
        std::string text;    // jsonText
        std::string decimal; // jsonDecimal's canonical text
        std::string id;      // jsonIdText, "!" for a refusal
        std::string int64;   // JsonReader<qint64>
        std::string integer; // jsonInt (a fraction cut)
        double nearest;      // JsonReader<double>
    };
    const std::string googol4 = "1" + std::string(400, '0');
    const Case cases[] = {
        // 18 and 20 significant digits: a double keeps 17 at most.
        {"1234567890123456.78", "1234567890123456.78", "1234567890123456.78", "!", "!", "!", 1234567890123456.78},
        {"-12345678.901234567891", "-12345678.901234567891", "-12345678.901234567891", "!", "!", "-12345678",
         -12345678.901234567891},
        {"0.12345678901234567891", "0.12345678901234567891", "0.12345678901234567891", "!", "!", "0",
         0.12345678901234567891},
        // Whole numbers above 2^53 and beyond int64.
        {"9007199254740993", "9007199254740993", "9007199254740993", "9007199254740993", "9007199254740993", "!",
         9007199254740993.0},
        {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808", "-9223372036854775808",
         "-9223372036854775808", "!", -9223372036854775808.0},
        {"123456789012345678901234", "123456789012345678901234", "123456789012345678901234",
         "123456789012345678901234", "!", "!", 123456789012345678901234.0},
        {"9007199254740993.0", "9007199254740993.0", "9007199254740993", "9007199254740993", "9007199254740993", "!",
         9007199254740993.0},
        // Beyond a double's range: the tree alone refuses the reply.
        {"1e400", "1e400", googol4, googol4, "!", "!", std::numeric_limits<double>::infinity()},
        // What a double holds exactly stays a plain JSON number.
        {"0.1", "0.1", "0.1", "!", "!", "0", 0.1},
        {"0.30000000000000004", "0.30000000000000004", "0.30000000000000004", "!", "!", "0", 0.30000000000000004},
        {"1.50", "1.5", "1.5", "!", "!", "1", 1.5},
        {"-0", "0", "0", "0", "0", "0", 0.0},
        {"42", "42", "42", "42", "42", "42", 42.0},
        {"2.5e3", "2500", "2500", "2500", "2500", "2500", 2500.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number.substr(0, 40));
        const QJsonObject o = replyObject(R"({"n":)" + c.number + "}");
        const QJsonValue v = o.value(u"n");
        EXPECT_TRUE(isJsonNumber(v));
        EXPECT_EQ(jsonText(o, u"n").value_or(QStringLiteral("?")).toStdString(), c.text);
        EXPECT_EQ(jsonNumberText(v).value_or(QStringLiteral("?")).toStdString(), c.text);
        EXPECT_EQ(outcome([&] { return jsonDecimal(o, u"n")->toStdString(); }), c.decimal);
        EXPECT_EQ(outcome([&] { return JsonReader<Decimal>::read(v).toStdString(); }), c.decimal);
        EXPECT_EQ(outcome([&] { return jsonIdText(o, u"n")->toStdString(); }), c.id);
        EXPECT_EQ(readerText<qint64>(v), c.int64);
        EXPECT_EQ(outcome([&] { return std::to_string(*jsonInt(o, u"n")); }), c.integer);
        EXPECT_EQ(readerText<double>(v), readerText<double>(QJsonValue(c.nearest)));
        // A number is never a text, however long.
        EXPECT_EQ(outcome([&] { return JsonReader<QString>::read(v).toStdString(); }), "!");
        EXPECT_THROW(jsonRequiredString(o, u"n"), JsonReadError);
    }
}

// Only numbers are touched: texts that look like numbers, escapes, lists and
// nested objects keep their form, and bytes that are no JSON stay refused.
TEST(ExactJsonNumbers, TextsAndStructureAreKeptAndBadJsonStaysBad)
{
    const QJsonObject o = replyObject(R"({"s":"12345678901234567890.5","q":"a\"12345678901234567890","b":"\\",)"
                                      R"("n":12345678901234567890.5,"list":[1,2.5,true,null,-98765432109876543210.25],)"
                                      R"("deep":{"x":{"y":[3.14159265358979323846]}},"e":1E-2,"t":false})");
    EXPECT_EQ(jsonText(o, u"s"), QStringLiteral("12345678901234567890.5"));
    EXPECT_EQ(JsonReader<QString>::read(o.value(u"s")), QStringLiteral("12345678901234567890.5"));
    EXPECT_EQ(jsonText(o, u"q"), QStringLiteral("a\"12345678901234567890"));
    EXPECT_EQ(jsonText(o, u"b"), QStringLiteral("\\"));
    EXPECT_EQ(jsonDecimal(o, u"n")->toStdString(), "12345678901234567890.5");
    const auto list = JsonReader<QList<QJsonValue>>::read(o.value(u"list"));
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[0].toInt(), 1);
    EXPECT_EQ(list[1].toDouble(), 2.5);
    EXPECT_TRUE(list[2].toBool());
    EXPECT_TRUE(list[3].isNull());
    EXPECT_EQ(JsonReader<Decimal>::read(list[4]).toStdString(), "-98765432109876543210.25");
    const QJsonObject x = o.value(u"deep").toObject().value(u"x").toObject();
    EXPECT_EQ(jsonValueText(x.value(u"y").toArray().at(0)), QStringLiteral("3.14159265358979323846"));
    EXPECT_EQ(jsonDecimal(o, u"e")->toStdString(), "0.01");
    EXPECT_EQ(jsonBool(o, u"t"), false);

    // A tree written out and read again (the key-value store) keeps the digits.
    const QJsonObject again = QJsonDocument::fromJson(QJsonDocument(o).toJson()).object();
    EXPECT_EQ(jsonDecimal(again, u"n")->toStdString(), "12345678901234567890.5");
    EXPECT_EQ(jsonText(again, u"n"), QStringLiteral("12345678901234567890.5"));

    const char *bad[] = {
        R"({"n":012345678901234567890})", R"({"n":-})",
        R"({"n":12345678901234567890x})", R"({"n":1.2.3})",                R"([12345678901234567890.5)",
        R"({"n":"12345678901234567890.5})", R"({"n":--12345678901234567890})",
    };
    for (const char *json : bad) {
        SCOPED_TRACE(json);
        QJsonParseError error{};
        parseExactJson(QByteArray(json), &error);
        EXPECT_NE(error.error, QJsonParseError::NoError);
        HttpReply reply;
        reply.body = json;
        EXPECT_FALSE(reply.jsonObject().has_value());
    }
}

// Through a whole envelope: the reply's data as a list of amounts and as a
// model, read with the envelope's readers.
TEST(ExactJsonNumbers, EnvelopesCarryExactAmountsAndIds)
{
    const auto amounts = parseApiResponse<QList<Decimal>>(
        replyObject(R"({"code":0,"msg":"","data":[1234567890123456.78,"1234567890123456.78",0.5]})"));
    ASSERT_TRUE(amounts.data);
    ASSERT_EQ(amounts.data->size(), 3);
    EXPECT_EQ(amounts.data->at(0), Decimal::parse("1234567890123456.78"));
    EXPECT_EQ(amounts.data->at(1), amounts.data->at(0));
    EXPECT_EQ(amounts.data->at(2), Decimal::parse("0.5"));

    const auto id = parseApiResponse<qint64>(replyObject(R"({"code":0,"data":9007199254740993})"));
    EXPECT_EQ(id.data, 9007199254740993LL);
    const auto tooBig = [] { parseApiResponse<qint64>(replyObject(R"({"code":0,"data":92233720368547758080})")); };
    EXPECT_THROW(tooBig(), ApiError);
}

// Ids come as texts or whole numbers; anything else is refused by name.
TEST(ExactJsonNumbers, IdsAreTextsOrWholeNumbers)
{
    const QJsonObject o = replyObject(R"({"a":"00123","b":true,"c":{},"d":[1],"e":1.5,"f":null})");
    EXPECT_EQ(jsonIdText(o, u"a"), QStringLiteral("00123"));
    EXPECT_FALSE(jsonIdText(o, u"f").has_value());
    EXPECT_FALSE(jsonIdText(o, u"missing").has_value());
    for (const char16_t *key : {u"b", u"c", u"d", u"e"}) {
        SCOPED_TRACE(QString::fromUtf16(key).toStdString());
        try {
            jsonIdText(o, key);
            ADD_FAILURE() << "read";
        } catch (const JsonReadError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(QString::fromUtf16(key).toStdString() + ": ", 0), 0u) << e.what();
        }
    }
}
