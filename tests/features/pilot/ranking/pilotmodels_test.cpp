// The pilot records: what the readers accept and refuse, and the bodies the
// requests carry (every key written, unset as null).
#include "apiresponse.h"
#include "pilotmodels.h"

#include <QJsonDocument>
#include <QDateTime>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// Feeds JSON texts to the pilot records' readers and compares the fields, or the JSON written
// back, with what is expected. Single records go straight through fromJson, which shows how
// lenient a field is; whole answers are wrapped by envelope and go through parseApiResponse, which
// shows what makes an answer fail. Request bodies are compared as whole objects, so a missing or
// an extra key fails too. The last test fixes the codes that tabs and categories stand for. A text
// that is no valid JSON gives an empty object here and no error, so a typing mistake in a test's
// JSON shows up only as absent fields.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The code is 0, a success, so an error thrown for such an answer comes from its data.
QJsonObject envelope(const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}, {QStringLiteral("msg"), QStringLiteral("ok")}};
}

} // namespace

TEST(PilotModels, RankingRowReadsTextsNumbersAndDecimalsAsTheServerSendsThem)
{
    const PilotRankingRow row = PilotRankingRow::fromJson(obj(
        R"({"rank": 3.7, "userId": 200012, "userName": "Mei", "totalProfit": "-1234.567890123456789012",
            "winRate": 55, "value": "12.5", "valueIsRate": true, "avatarUrl": null})"));
    // The fraction is cut off, not rounded: 3.7 gives 3, where rounding would give 4.
    EXPECT_EQ(row.rank, 3);
    EXPECT_EQ(row.userId, QStringLiteral("200012"));
    // The text has 22 significant digits, more than a double can hold, so this fails if the value
    // passes through one on the way.
    EXPECT_EQ(row.totalProfit, Decimal::parse("-1234.567890123456789012"));
    EXPECT_EQ(row.winRate, Decimal(55));
    EXPECT_EQ(row.valueIsRate, true);
    // A key sent as null and a key not sent at all, as followAssetScale below, both leave the
    // field absent.
    EXPECT_FALSE(row.avatarUrl);
    EXPECT_FALSE(row.followAssetScale);

    // Written back with every key, an absent field as null, decimals as text.
    const QJsonObject back = row.toJson();
    // The input had 8 keys; the other 4 are written too.
    EXPECT_EQ(back.size(), 12);
    // A key that is not there reads as undefined, for which isNull is false, so this also proves
    // that the key was written.
    EXPECT_TRUE(back.value(QStringLiteral("avatarUrl")).isNull());
    EXPECT_EQ(back.value(QStringLiteral("totalProfit")).toString(), QStringLiteral("-1234.567890123456789012"));
}

TEST(PilotModels, AnswersOfTheWrongFormFailAsAWhole)
{
    // Each case has one fault. They mark the limits of the leniency above: a profit may be a text
    // but has to be a number, while a rank may have a fraction but may not be a text.
    struct Case {
        const char *what;
        QJsonValue data;
    } cases[] = {
        {"a profit that is no number", QJsonArray{obj(R"({"rank": 1, "totalProfit": "abc"})")}},
        {"a rate flag that is a text", QJsonArray{obj(R"({"valueIsRate": "true"})")}},
        {"a rank that is a text", QJsonArray{obj(R"({"rank": "1"})")}},
        {"an item that is no object", QJsonArray{1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject page{{QStringLiteral("total"), 1}, {QStringLiteral("items"), c.data}};
        EXPECT_THROW(parseApiResponse<PilotRankingPage>(envelope(page)), ApiError);
    }
    // A leaderboard whose data is no list fails; an empty one is an empty board.
    EXPECT_THROW(parseApiResponse<QList<LeaderboardEntry>>(envelope(QJsonObject{})), ApiError);
    const auto empty = parseApiResponse<QList<LeaderboardEntry>>(envelope(QJsonArray{}));
    // An empty list is present data, which is not the same as an answer without data.
    ASSERT_TRUE(empty.data);
    EXPECT_TRUE(empty.data->isEmpty());
    // A search answer with a follow flag that is no bool fails.
    EXPECT_THROW(parseApiResponse<QList<PilotSearchResult>>(envelope(QJsonArray{obj(R"({"hasFollowed": 1})")})), ApiError);
}

TEST(PilotModels, ChartDatesAreSecondsOrMillisecondsAndGoBackAsMilliseconds)
{
    const auto chart = ProfitLossRatioChart::fromJson(obj(
        R"({"data": [{"date": "1765238400", "profitCount": 4.9}, {"date": 1765238400000}, {"date": "soon"}],
            "profitRatio": 66})"));
    ASSERT_TRUE(chart.data);
    // The entry with the unreadable date stays in the list, without its date.
    ASSERT_EQ(chart.data->size(), 3);
    const QDateTime expected = QDateTime::fromSecsSinceEpoch(1765238400, Qt::UTC);
    // The text 1765238400 is seconds and the number 1765238400000 milliseconds; both have to give
    // the same moment.
    EXPECT_EQ(chart.data->at(0).date, expected);
    EXPECT_EQ(chart.data->at(1).date, expected);
    EXPECT_EQ(chart.data->at(0).profitCount, 4);
    // An unreadable date is left absent, not taken as "now".
    EXPECT_FALSE(chart.data->at(2).date);
    // Read as seconds, written as 1765238400 times 1000. toInteger gives 0 for a text, so the date
    // has to go back as a number.
    EXPECT_EQ(chart.data->at(0).toJson().value(QStringLiteral("date")).toInteger(), 1765238400000LL);
    EXPECT_FALSE(chart.lossRatio);

    // A trend chart without its profit-loss list keeps the copiers list.
    const auto trend = PilotTrendChart::fromJson(obj(R"({"copiersHistory": [{"date": "1765238400", "value": "12"}]})"));
    ASSERT_TRUE(trend.copiersHistory);
    EXPECT_EQ(trend.copiersHistory->size(), 1);
    EXPECT_FALSE(trend.profitLossHistory);
}

TEST(PilotModels, RequestBodiesCarryEveryKey)
{
    PilotSearchQuery search;
    // Blanks are sent as they are: the query neither trims them nor turns them into null.
    search.nickname = QStringLiteral("  ");
    EXPECT_EQ(search.toJson(), obj(R"({"userNumber": null, "email": null, "mobile": null, "nickname": "  ",
                                       "status": null, "openPilotStatus": null, "pilotStatus": null})"));
    EXPECT_EQ(PilotRankingQuery{}.toJson(), obj(R"({"marketType": null, "rankingType": null, "days": null})"));
    // 0 is a real market code, forex, so it has to be written as 0 and not be taken for unset.
    EXPECT_EQ((PilotRankingQuery{0, 3, {}}.toJson()), obj(R"({"marketType": 0, "rankingType": 3, "days": null})"));
    EXPECT_EQ(PilotDistributionQuery{}.toJson(), obj(R"({"days": null, "pilotId": null})"));
    EXPECT_EQ((PilotDetailQuery{QStringLiteral("7"), {}}.toJson()), obj(R"({"id": "7", "days": null})"));
    EXPECT_EQ((TickerMarketQuery{QStringLiteral("EURUSD"), 0}.toJson()), obj(R"({"ticker": "EURUSD", "market": 0})"));
}

TEST(PilotModels, TabsAndCategories)
{
    EXPECT_EQ(parsePilotRankingTab(0), PilotRankingTabEnum::profitStar);
    EXPECT_EQ(parsePilotRankingTab(1), PilotRankingTabEnum::doubleMaster);
    EXPECT_EQ(parsePilotRankingTab(10), PilotRankingTabEnum::lostPilot);
    // The codes run from 0 to 10; one step outside at either end gives no tab, not a default one.
    EXPECT_FALSE(parsePilotRankingTab(11));
    EXPECT_FALSE(parsePilotRankingTab(-1));
    EXPECT_EQ(enumText(PilotRankingTabEnum::darkHorse), QStringLiteral("PilotRankingTabEnum.darkHorse"));
    EXPECT_EQ(pilotRankingTabTitleKey(PilotRankingTabEnum::profitStar), QStringLiteral("pilotRanking_heatMapProfitStar"));

    // The categories' leaderboards filter by no market, forex, spot and crypto.
    std::vector<std::optional<int>> codes;
    for (PilotRankingCategoryEnum c : enumValues<PilotRankingCategoryEnum>())
        codes.push_back(pilotCategoryMarketCode(c));
    // The order is that of the enum, so the code is the position less one: position 3, crypto,
    // gives 2. The first has no code at all, because 0 already means forex.
    EXPECT_EQ(codes, (std::vector<std::optional<int>>{std::nullopt, 0, 1, 2}));
}
