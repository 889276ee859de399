/*
 * Checks the JSON that paged requests and id requests are written as, and how paged answers are
 * read back. Row and Filter are small item and query types with the conversions the templates
 * need. Written bodies are compared either as compact text, where QJsonObject's sorted keys fix
 * the order, or as parsed objects. The reading tests pass literal answers through parsePageResult
 * with Row::fromJson as the item reader.
 */
#include "requestbodies.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace quorvi;

namespace {

struct Row {
    QString id;
    static Row fromJson(const QJsonObject &o)
    {
        // A missing id throws, so that the list tests can see a reader's failure pass through
        // parsePageResult; an id of another JSON type would give an empty string.
        if (!o.contains(QStringLiteral("id")))
            throw DataFormatError("row without id");
        return Row{o.value(QStringLiteral("id")).toString()};
    }
    QJsonObject toJson() const { return {{QStringLiteral("id"), id}}; }
};

struct Filter {
    QString market;
    QJsonObject toJson() const { return {{QStringLiteral("market"), market}}; }
};

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject json(const char *text)
{
    const auto doc = QJsonDocument::fromJson(text);
    // EXPECT is used because gtest's ASSERT macros need a void function; on a broken literal the
    // test fails but runs on with an empty object.
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

} // namespace

TEST(RequestBodies, PageQueryAndIdRequestJson)
{
    EXPECT_EQ(compact(pageQueryToJson(PageQuery<QString>{1, 20, QStringLiteral("BTC usd")})),
              QStringLiteral(R"({"page":1,"pageSize":20,"query":"BTC usd"})"));
    EXPECT_EQ(compact(pageQueryToJson(PageQuery<Filter>{3, 50, Filter{QStringLiteral("stock")}})),
              QStringLiteral(R"({"page":3,"pageSize":50,"query":{"market":"stock"}})"));
    EXPECT_EQ(compact(pageQueryToJson(PageQuery<QJsonObject>{2, 10, QJsonObject{{QStringLiteral("k"), 1}}})),
              QStringLiteral(R"({"page":2,"pageSize":10,"query":{"k":1}})"));
    // The id is 2^53 + 1, which a double cannot hold, so it has to stay text to keep its last
    // digit.
    EXPECT_EQ(compact(idRequestToJson(IdRequest{QStringLiteral("9007199254740993")})),
              QStringLiteral(R"({"id":"9007199254740993"})"));
}

TEST(RequestBodies, TickerMarketQueryWritesBothKeys)
{
    // Unset values go out as null (the news list sends both so); a set
    // ticker is sent as it is, the empty text too.
    EXPECT_EQ(TickerMarketQuery{}.toJson(), json(R"({"ticker": null, "market": null})"));
    EXPECT_EQ((TickerMarketQuery{QStringLiteral("EURUSD"), 0}.toJson()), json(R"({"ticker": "EURUSD", "market": 0})"));
    // A null QString still counts as a set ticker, so "" is expected and not null.
    EXPECT_EQ((TickerMarketQuery{QString(), std::nullopt}.toJson()), json(R"({"ticker": "", "market": null})"));
    EXPECT_EQ(compact(pageQueryToJson(PageQuery<TickerMarketQuery>{2, 20, {}})),
              QStringLiteral(R"({"page":2,"pageSize":20,"query":{"market":null,"ticker":null}})"));
}

TEST(RequestBodies, PageResultTotalsFromIntsAndTexts)
{
    struct Case {
        const char *data;
        qint64 total;
    };
    // Whole numbers count, as a number or as text with an optional minus; the other forms give 0
    // without failing the parse. 5000000000 is above the 32-bit range, so the total must be
    // carried in 64 bits.
    const Case cases[] = {
        {R"({"total":42,"items":[]})", 42},
        {R"({"total":"17","items":[]})", 17},
        {R"({"total":"-3","items":[]})", -3},
        {R"({"total":"abc","items":[]})", 0},
        {R"({"total":"12.0","items":[]})", 0},
        {R"({"total":" 5","items":[]})", 0},
        {R"({"total":3.5,"items":[]})", 0},
        {R"({"total":null,"items":[]})", 0},
        {R"({"total":true,"items":[]})", 0},
        {R"({"items":[]})", 0},
        {R"({"total":5000000000,"items":[]})", 5'000'000'000LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(parsePageResult<Row>(json(c.data), Row::fromJson).total, c.total);
    }
}

TEST(RequestBodies, PageResultItemsAreReadInOrderOrFailTheParse)
{
    const auto page = parsePageResult<Row>(json(R"({"total":"2","items":[{"id":"a"},{"id":"b"}]})"), Row::fromJson);
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[0].id, QStringLiteral("a"));
    EXPECT_EQ(page.items[1].id, QStringLiteral("b"));

    // Each total is valid, so the failure has to come from items; one bad element after a good one
    // fails the whole page.
    const char *bad[] = {
        R"({"total":1})",                    // no items
        R"({"total":1,"items":null})",       // not a list
        R"({"total":1,"items":{"id":"a"}})", // an object, not a list
        R"({"total":1,"items":[{"id":"a"},7]})",
        R"({"total":1,"items":[{"id":"a"},{"name":"no id"}]})", // the reader's own failure
    };
    for (const char *data : bad) {
        SCOPED_TRACE(data);
        EXPECT_THROW(parsePageResult<Row>(json(data), Row::fromJson), DataFormatError);
    }
}

TEST(RequestBodies, PageResultJsonWritesPlainItemsAsTheyAre)
{
    EXPECT_EQ(compact(pageResultToJson(PageResult<QString>{2, {QStringLiteral("x"), QStringLiteral("y")}})),
              QStringLiteral(R"({"items":["x","y"],"total":2})"));
    EXPECT_EQ(compact(pageResultToJson(PageResult<Row>{1, {Row{QStringLiteral("a")}}})),
              QStringLiteral(R"({"items":[{"id":"a"}],"total":1})"));
}
