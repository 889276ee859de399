/*
 * Converts the pilot requests and answers between JSON and structs, and holds the tables behind
 * the ranking tabs and categories. Reading goes through the typed helpers of jsonread.h, which
 * fill optional members, so an absent value stays distinct from a zero or an empty text. Writing
 * goes mostly through orNull, which turns an absent member into an explicit null and nested
 * structs and lists into JSON by their own toJson. The enum tables are looked up by member for
 * keys and symbols, and by code for tabs.
 */
#include "pilotmodels.h"

#include "jsonread.h"

#include <concepts>

namespace quorvi {

using Tab = PilotRankingTabEnum;
// Each row holds the member, its name, its number, its title key and its symbol as UTF-8 bytes.
// The number is what parsePilotRankingTab matches and what the card sends out as tagCode, so
// renumbering a row changes which tab a received userTag selects.
QUORVI_ENUM_MEMBERS(PilotRankingTabEnum,
                    {Tab::profitStar, "profitStar", 0, "pilotRanking_heatMapProfitStar", "\xF0\x9F\x91\x91"},
                    {Tab::doubleMaster, "doubleMaster", 1, "pilotRanking_heatMapDoubleMaster", "\xE2\x9A\xA1"},
                    {Tab::preciseTrader, "preciseTrader", 2, "pilotRanking_heatMapPreciseTrader", "\xF0\x9F\x8E\xAF"},
                    {Tab::diligentTrader, "diligentTrader", 3, "pilotRanking_heatMapDiligentTrader", "\xF0\x9F\x94\xA5"},
                    {Tab::longLivedTrader, "longLivedTrader", 4, "pilotRanking_heatMapLongLivedTrader", "\xF0\x9F\x8C\xB2"},
                    {Tab::shortTermMaster, "shortTermMaster", 5, "pilotRanking_heatMapShortTermMaster", "\xE2\x8F\xB1"},
                    {Tab::longTermTrader, "longTermTrader", 6, "pilotRanking_heatMapLongTermTrader", "\xF0\x9F\x93\x88"},
                    {Tab::darkHorse, "darkHorse", 7, "pilotRanking_heatMapDarkHorse", "\xF0\x9F\x90\x8E"},
                    {Tab::steadyPilot, "steadyPilot", 8, "pilotRanking_heatMapSteadyPilot", "\xE2\x9A\x93"},
                    {Tab::popularPilot, "popularPilot", 9, "pilotRanking_heatMapPopularPilot", "\xE2\xAD\x90"},
                    {Tab::lostPilot, "lostPilot", 10, "pilotRanking_heatMapLostPilot", "\xF0\x9F\x94\x84"})

using Cat = PilotRankingCategoryEnum;
// The last column is the market a category narrows to; comprehensive has none. Note that
// commodityKing stands on the spot market, so the category's name alone does not tell its market.
QUORVI_ENUM_MEMBERS(PilotRankingCategoryEnum,
                    {Cat::comprehensive, "comprehensive", "pilotRanking_tabComprehensive", std::nullopt},
                    {Cat::forexMaster, "forexMaster", "pilotRanking_tabForexMaster", MarketTypeEnum::forex},
                    {Cat::commodityKing, "commodityKing", "pilotRanking_tabCommodityKing", MarketTypeEnum::spot},
                    {Cat::cryptoExpert, "cryptoExpert", "pilotRanking_tabCryptoExpert", MarketTypeEnum::crypto})

std::optional<PilotRankingTabEnum> parsePilotRankingTab(int code)
{
    // The result is optional so that the caller picks its own fallback for an unknown code;
    // rankingCardData falls back to profitStar.
    return enumFromCode<PilotRankingTabEnum>(code);
}

QString pilotRankingTabTitleKey(PilotRankingTabEnum tab)
{
    const auto *m = enumMember(tab);
    // A value without a table row gives an empty key instead of a null dereference; the symbol and
    // tab key lookups below do the same.
    return m ? QString::fromLatin1(m->titleKey) : QString();
}

QString pilotRankingTabSymbol(PilotRankingTabEnum tab)
{
    const auto *m = enumMember(tab);
    // The symbol must be read as UTF-8, unlike the plain ASCII keys: fromLatin1 would turn each
    // byte of a three-byte symbol into a character of its own.
    return m ? QString::fromUtf8(m->symbol) : QString();
}

std::optional<int> pilotCategoryMarketCode(PilotRankingCategoryEnum category)
{
    const auto *m = enumMember(category);
    // Two cases end without a code: a category missing from the table, and one whose row names no
    // market, as comprehensive does. Both must be caught before marketKind is dereferenced below.
    if (!m || !m->marketKind)
        return std::nullopt;
    return enumCode(*m->marketKind);
}

QString pilotCategoryTabKey(PilotRankingCategoryEnum category)
{
    const auto *m = enumMember(category);
    return m ? QString::fromLatin1(m->tabKey) : QString();
}

namespace {

// An absent value is written as null.
template <typename T>
QJsonValue orNull(const std::optional<T> &v)
{
    // An explicit null keeps the key in the written object. An undefined value would not do, since
    // QJsonObject does not store a key whose value is undefined.
    if (!v)
        return QJsonValue(QJsonValue::Null);
    // The branch is chosen at compile time and the first match wins. A Decimal is written as text,
    // so its digits do not pass through a double; a QDateTime becomes milliseconds since the
    // epoch; a struct with toJson writes itself. Plain texts, numbers, flags and raw JSON arrays
    // reach the last branch, which needs a type QJsonValue can be built from.
    if constexpr (std::same_as<T, Decimal>)
        return v->toString();
    else if constexpr (std::same_as<T, QDateTime>)
        return QJsonValue(v->toMSecsSinceEpoch());
    else if constexpr (requires { v->toJson(); })
        return v->toJson();
    else if constexpr (requires { v->begin(); typename T::value_type; } && !std::same_as<T, QString>
                       && !std::same_as<T, QJsonArray>) {
        // Lists of structs come here, so each item type needs a toJson. QString and QJsonArray are
        // shut out in the condition because they too have begin and value_type and would otherwise
        // be taken apart item by item. A present but empty list gives [], while an absent one has
        // already returned null.
        QJsonArray a;
        for (const auto &item : *v)
            a.append(item.toJson());
        return a;
    } else
        return QJsonValue(*v);
}

// The list stays optional, so the matching toJson can tell an absent list (null) from an empty one
// ([]).
template <typename T>
std::optional<QList<T>> listOf(const QJsonObject &o, QStringView key)
{
    return jsonField<QList<T>>(o, key);
}

} // namespace

QJsonObject PilotRankingQuery::toJson() const
{
    // All three keys are sent whether set or not: with only days set to 30, marketType and
    // rankingType go out as null beside it.
    return QJsonObject{{QStringLiteral("marketType"), orNull(marketType)},
                       {QStringLiteral("rankingType"), orNull(rankingType)},
                       {QStringLiteral("days"), orNull(days)}};
}

QJsonObject PilotDetailQuery::toJson() const
{
    // id is a plain member, not an optional, so it is sent as it stands, even when empty; only
    // days can become null.
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("days"), orNull(days)}};
}

QJsonObject PilotDistributionQuery::toJson() const
{
    // Here the pilot is optional and travels under "pilotId", whereas the detail query sends its
    // pilot under "id".
    return QJsonObject{{QStringLiteral("days"), orNull(days)}, {QStringLiteral("pilotId"), orNull(pilotId)}};
}

QJsonObject PilotSearchQuery::toJson() const
{
    // The three status filters are raw JSON values and may hold any type. An undefined one is
    // turned into null because QJsonObject would drop its key; anything else, such as 0 or a text,
    // passes unchanged.
    auto any = [](const QJsonValue &v) { return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v; };
    return QJsonObject{{QStringLiteral("userNumber"), orNull(userNumber)},
                       {QStringLiteral("email"), orNull(email)},
                       {QStringLiteral("mobile"), orNull(mobile)},
                       {QStringLiteral("nickname"), orNull(nickname)},
                       {QStringLiteral("status"), any(status)},
                       {QStringLiteral("openPilotStatus"), any(openPilotStatus)},
                       {QStringLiteral("pilotStatus"), any(pilotStatus)}};
}

DistributionEntry DistributionEntry::fromJson(const QJsonObject &o)
{
    // The values are matched to the members by position, so their order must follow the
    // declaration. Swapping name and logo would still compile, as both are read as text.
    return {jsonText(o, u"name"), jsonText(o, u"logo"), jsonDecimal(o, u"value")};
}

QJsonObject DistributionEntry::toJson() const
{
    // value leaves as text through orNull, not as a JSON number.
    return QJsonObject{{QStringLiteral("name"), orNull(name)},
                       {QStringLiteral("logo"), orNull(logo)},
                       {QStringLiteral("value"), orNull(value)}};
}

PilotProductDistribution PilotProductDistribution::fromJson(const QJsonObject &o)
{
    // Both lists have the same type, so only the order here keeps the markets apart from the
    // tickers.
    return {listOf<DistributionEntry>(o, u"marketDistribution"), listOf<DistributionEntry>(o, u"tickerDistribution")};
}

QJsonObject PilotProductDistribution::toJson() const
{
    return QJsonObject{{QStringLiteral("marketDistribution"), orNull(marketDistribution)},
                       {QStringLiteral("tickerDistribution"), orNull(tickerDistribution)}};
}

PilotStatistics PilotStatistics::fromJson(const QJsonObject &o)
{
    // Positional again: of the six values only copiers is text, and the decimals around it could
    // be exchanged without a compile error, for instance winRatio with lossRatio. A new member
    // must be added at the same place in the declaration, here and in toJson.
    return {jsonDecimal(o, u"totalProfit"),      jsonDecimal(o, u"roi"),      jsonText(o, u"copiers"),
            jsonDecimal(o, u"followAssetScale"), jsonDecimal(o, u"winRatio"), jsonDecimal(o, u"lossRatio")};
}

QJsonObject PilotStatistics::toJson() const
{
    return QJsonObject{{QStringLiteral("totalProfit"), orNull(totalProfit)},
                       {QStringLiteral("roi"), orNull(roi)},
                       {QStringLiteral("copiers"), orNull(copiers)},
                       {QStringLiteral("followAssetScale"), orNull(followAssetScale)},
                       {QStringLiteral("winRatio"), orNull(winRatio)},
                       {QStringLiteral("lossRatio"), orNull(lossRatio)}};
}

PilotUserStats PilotUserStats::fromJson(const QJsonObject &o)
{
    // The counts stay texts as received and are not checked here. Code that calculates with one
    // must parse it first, as parseFollowerCount does for a follower count.
    return {jsonText(o, u"daysJoined"), jsonText(o, u"followers"), jsonText(o, u"totalCopiers")};
}

QJsonObject PilotUserStats::toJson() const
{
    return QJsonObject{{QStringLiteral("daysJoined"), orNull(daysJoined)},
                       {QStringLiteral("followers"), orNull(followers)},
                       {QStringLiteral("totalCopiers"), orNull(totalCopiers)}};
}

PilotProfitLossData PilotProfitLossData::fromJson(const QJsonObject &o)
{
    // All four are decimals, so a wrong order would go unnoticed by the compiler and show one
    // figure under another's label.
    return {jsonDecimal(o, u"totalProfit"), jsonDecimal(o, u"assetScale"), jsonDecimal(o, u"maxProfit"),
            jsonDecimal(o, u"profitShareRate")};
}

QJsonObject PilotProfitLossData::toJson() const
{
    return QJsonObject{{QStringLiteral("totalProfit"), orNull(totalProfit)},
                       {QStringLiteral("assetScale"), orNull(assetScale)},
                       {QStringLiteral("maxProfit"), orNull(maxProfit)},
                       {QStringLiteral("profitShareRate"), orNull(profitShareRate)}};
}

PilotTrendEntry PilotTrendEntry::fromJson(const QJsonObject &o)
{
    // Date and value are read independently, so a point can have one without the other; whoever
    // draws the series has to handle both gaps.
    return {jsonTimestamp(o, u"date"), jsonDecimal(o, u"value")};
}

QJsonObject PilotTrendEntry::toJson() const
{
    // The date goes out as a number of milliseconds since the epoch, whatever form it was received
    // in.
    return QJsonObject{{QStringLiteral("date"), orNull(date)}, {QStringLiteral("value"), orNull(value)}};
}

PilotTrendChart PilotTrendChart::fromJson(const QJsonObject &o)
{
    // The copiers series comes first and the profit and loss series second; both are lists of the
    // same entry type, so the order carries the meaning.
    return {listOf<PilotTrendEntry>(o, u"copiersHistory"), listOf<PilotTrendEntry>(o, u"profitLossHistory")};
}

QJsonObject PilotTrendChart::toJson() const
{
    return QJsonObject{{QStringLiteral("copiersHistory"), orNull(copiersHistory)},
                       {QStringLiteral("profitLossHistory"), orNull(profitLossHistory)}};
}

PilotDetail PilotDetail::fromJson(const QJsonObject &o)
{
    // The members are set by name here, so their declaration order does not matter, unlike in the
    // brace-initialised readers above.
    PilotDetail d;
    d.id = jsonText(o, u"id");
    d.userName = jsonText(o, u"userName");
    d.avatarUrl = jsonText(o, u"avatarUrl");
    d.sharingRate = jsonDecimal(o, u"sharingRate");
    d.rank = jsonInt(o, u"rank");
    d.hasFollowed = jsonBool(o, u"hasFollowed");
    d.description = jsonText(o, u"description");
    // Each nested section is optional as a whole, and its fields are optional again inside it.
    // Code that wants, say, the follower count must check userStats first and then followers.
    d.userStats = jsonField<PilotUserStats>(o, u"userStats");
    d.profitLossData = jsonField<PilotProfitLossData>(o, u"profitLossData");
    d.statisticsInfo = jsonField<PilotStatistics>(o, u"statisticsInfo");
    d.productDistribution = jsonField<PilotProductDistribution>(o, u"productDistribution");
    d.trendChart = jsonField<PilotTrendChart>(o, u"trendChart");
    // The two order lists are kept as raw JSON arrays: their entries are not interpreted here, and
    // toJson hands them back unchanged.
    d.orderHoldingList = jsonField<QJsonArray>(o, u"orderHoldingList");
    d.orderHistoryList = jsonField<QJsonArray>(o, u"orderHistoryList");
    return d;
}

QJsonObject PilotDetail::toJson() const
{
    // Sections write themselves by their own toJson through orNull, so a missing section is one
    // null and not an object full of nulls.
    return QJsonObject{{QStringLiteral("id"), orNull(id)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("avatarUrl"), orNull(avatarUrl)},
                       {QStringLiteral("sharingRate"), orNull(sharingRate)},
                       {QStringLiteral("rank"), orNull(rank)},
                       {QStringLiteral("hasFollowed"), orNull(hasFollowed)},
                       {QStringLiteral("description"), orNull(description)},
                       {QStringLiteral("userStats"), orNull(userStats)},
                       {QStringLiteral("profitLossData"), orNull(profitLossData)},
                       {QStringLiteral("statisticsInfo"), orNull(statisticsInfo)},
                       {QStringLiteral("productDistribution"), orNull(productDistribution)},
                       {QStringLiteral("trendChart"), orNull(trendChart)},
                       {QStringLiteral("orderHoldingList"), orNull(orderHoldingList)},
                       {QStringLiteral("orderHistoryList"), orNull(orderHistoryList)}};
}

ProfitLossRatioPoint ProfitLossRatioPoint::fromJson(const QJsonObject &o)
{
    // The profit count precedes the loss count; both are whole numbers, so only the position tells
    // them apart.
    return {jsonTimestamp(o, u"date"), jsonInt(o, u"profitCount"), jsonInt(o, u"lossCount")};
}

QJsonObject ProfitLossRatioPoint::toJson() const
{
    return QJsonObject{{QStringLiteral("date"), orNull(date)},
                       {QStringLiteral("profitCount"), orNull(profitCount)},
                       {QStringLiteral("lossCount"), orNull(lossCount)}};
}

ProfitLossRatioChart ProfitLossRatioChart::fromJson(const QJsonObject &o)
{
    // These ratios are read as whole numbers, while PilotStatistics reads its winRatio and
    // lossRatio as decimals; the two pairs are not interchangeable without conversion.
    return {listOf<ProfitLossRatioPoint>(o, u"data"), jsonInt(o, u"profitRatio"), jsonInt(o, u"lossRatio")};
}

QJsonObject ProfitLossRatioChart::toJson() const
{
    return QJsonObject{{QStringLiteral("data"), orNull(data)},
                       {QStringLiteral("profitRatio"), orNull(profitRatio)},
                       {QStringLiteral("lossRatio"), orNull(lossRatio)}};
}

LeaderboardEntry LeaderboardEntry::fromJson(const QJsonObject &o)
{
    // rankingType stays the received number and is not checked against the tab table, so a code
    // outside 0 to 10 gets this far and has to be handled by the user of the entry.
    return {jsonInt(o, u"rankingType"), jsonText(o, u"userId"), jsonText(o, u"userName"), jsonText(o, u"avatarUrl")};
}

QJsonObject LeaderboardEntry::toJson() const
{
    return QJsonObject{{QStringLiteral("rankingType"), orNull(rankingType)},
                       {QStringLiteral("userId"), orNull(userId)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("avatarUrl"), orNull(avatarUrl)}};
}

PilotRankingRow PilotRankingRow::fromJson(const QJsonObject &o)
{
    PilotRankingRow r;
    r.rank = jsonInt(o, u"rank");
    r.userId = jsonText(o, u"userId");
    r.userName = jsonText(o, u"userName");
    r.avatarUrl = jsonText(o, u"avatarUrl");
    r.totalProfit = jsonDecimal(o, u"totalProfit");
    r.sharingRate = jsonDecimal(o, u"sharingRate");
    r.winRate = jsonDecimal(o, u"winRate");
    // value has no fixed meaning of its own: together with valueIsRate, rankingValueText shows
    // 12.5 as "12.50%" when the flag is true and as an abbreviated count when it is false or
    // missing.
    r.value = jsonDecimal(o, u"value");
    r.valueIsRate = jsonBool(o, u"valueIsRate");
    r.tradeProfitLoss = jsonDecimal(o, u"tradeProfitLoss");
    r.userAssetScale = jsonDecimal(o, u"userAssetScale");
    r.followAssetScale = jsonDecimal(o, u"followAssetScale");
    return r;
}

QJsonObject PilotRankingRow::toJson() const
{
    // Every key is written even when its member is absent, so the object always has the same
    // twelve keys.
    return QJsonObject{{QStringLiteral("rank"), orNull(rank)},
                       {QStringLiteral("userId"), orNull(userId)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("avatarUrl"), orNull(avatarUrl)},
                       {QStringLiteral("totalProfit"), orNull(totalProfit)},
                       {QStringLiteral("sharingRate"), orNull(sharingRate)},
                       {QStringLiteral("winRate"), orNull(winRate)},
                       {QStringLiteral("value"), orNull(value)},
                       {QStringLiteral("valueIsRate"), orNull(valueIsRate)},
                       {QStringLiteral("tradeProfitLoss"), orNull(tradeProfitLoss)},
                       {QStringLiteral("userAssetScale"), orNull(userAssetScale)},
                       {QStringLiteral("followAssetScale"), orNull(followAssetScale)}};
}

PilotRankingPage PilotRankingPage::fromJson(const QJsonObject &o)
{
    PilotRankingPage p;
    try {
        // The page envelope is parsed by the shared helper, which calls PilotRankingRow::fromJson
        // for the rows.
        p.page = parsePageResult<PilotRankingRow>(o, &PilotRankingRow::fromJson);
    } catch (const DataFormatError &e) {
        // The helper's own error type is turned into JsonReadError with its message kept, so
        // callers can catch a malformed page as a read error. Other exceptions pass through as
        // they are.
        throw JsonReadError(e.what());
    }
    return p;
}

QJsonObject PilotRankingPage::toJson() const
{
    return pageResultToJson(page);
}

PilotSearchResult PilotSearchResult::fromJson(const QJsonObject &o)
{
    // The picture's key is "avatar" here, not "avatarUrl" as in the ranking rows, and the three
    // decimals in the middle depend on their position alone.
    return {jsonText(o, u"id"),
            jsonText(o, u"userName"),
            jsonText(o, u"avatar"),
            jsonDecimal(o, u"profitShareRate"),
            jsonDecimal(o, u"totalProfit"),
            jsonDecimal(o, u"tradingProfit"),
            jsonBool(o, u"hasFollowed")};
}

QJsonObject PilotSearchResult::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), orNull(id)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("avatar"), orNull(avatar)},
                       {QStringLiteral("profitShareRate"), orNull(profitShareRate)},
                       {QStringLiteral("totalProfit"), orNull(totalProfit)},
                       {QStringLiteral("tradingProfit"), orNull(tradingProfit)},
                       {QStringLiteral("hasFollowed"), orNull(hasFollowed)}};
}

TopTraderRow TopTraderRow::fromJson(const QJsonObject &o)
{
    // This row uses other keys than PilotRankingRow for similar figures, such as totalPnl beside
    // totalProfit, so the two readers cannot stand in for each other.
    TopTraderRow t;
    t.rank = jsonInt(o, u"rank");
    t.userId = jsonText(o, u"userId");
    t.userName = jsonText(o, u"userName");
    t.avatarUrl = jsonText(o, u"avatarUrl");
    // The raw code is kept; rankingCardData resolves it to a tab.
    t.userTag = jsonInt(o, u"userTag");
    t.totalPnl = jsonDecimal(o, u"totalPnl");
    t.isPnlPositive = jsonBool(o, u"isPnlPositive");
    // Unlike winRate in a ranking row, accuracy is text and reaches the card as received, without
    // rounding or an added percent sign.
    t.accuracy = jsonText(o, u"accuracy");
    t.weeklyPnl = jsonDecimal(o, u"weeklyPnl");
    t.userAssets = jsonDecimal(o, u"userAssets");
    t.copyTradingAssets = jsonDecimal(o, u"copyTradingAssets");
    t.hasFollowed = jsonBool(o, u"hasFollowed");
    // This is a separate key from isPnlPositive. The two are neither merged nor compared, and
    // rankingCardData reads only isPnlPositive.
    t.pnlPositive = jsonBool(o, u"pnlPositive");
    return t;
}

QJsonObject TopTraderRow::toJson() const
{
    // Both profit flags are written back under their own keys, so neither one's value is lost when
    // a row is read and written again.
    return QJsonObject{{QStringLiteral("rank"), orNull(rank)},
                       {QStringLiteral("userId"), orNull(userId)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("avatarUrl"), orNull(avatarUrl)},
                       {QStringLiteral("userTag"), orNull(userTag)},
                       {QStringLiteral("totalPnl"), orNull(totalPnl)},
                       {QStringLiteral("isPnlPositive"), orNull(isPnlPositive)},
                       {QStringLiteral("accuracy"), orNull(accuracy)},
                       {QStringLiteral("weeklyPnl"), orNull(weeklyPnl)},
                       {QStringLiteral("userAssets"), orNull(userAssets)},
                       {QStringLiteral("copyTradingAssets"), orNull(copyTradingAssets)},
                       {QStringLiteral("hasFollowed"), orNull(hasFollowed)},
                       {QStringLiteral("pnlPositive"), orNull(pnlPositive)}};
}

} // namespace quorvi
