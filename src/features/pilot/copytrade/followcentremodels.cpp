/*
 * Turns the follow centre's JSON into typed rows and those rows into the string-keyed maps its
 * lists draw. The page types read their rows through readPage, which calls each row's fromJson;
 * the controller then hands every row to one of the view functions. Absent values stay empty
 * optionals until the view step, which alone decides whether they show as "--", as an empty string
 * or as -1.
 */
#include "followcentremodels.h"

#include "copytrademodels.h"
#include "enums.h"
#include "jsonread.h"
#include "pilotapi.h"
#include "pilotfigures.h"
#include "publicconfigcontroller.h"

namespace quorvi {

namespace {

// The suffix is added only to a real value: 12.5 with "%" gives "12.50%", while a missing value
// gives a bare "--".
QString twoDigits(const std::optional<Decimal> &value, const char *suffix = "")
{
    return value ? value->toFixed(2) + QLatin1String(suffix) : QStringLiteral("--");
}

} // namespace

FollowedPilot FollowedPilot::fromJson(const QJsonObject &o)
{
    // The values are matched to the struct's fields by position, not by name. The last three are
    // all decimals, so a swapped pair would still compile and show one figure under another's
    // label.
    return {jsonText(o, u"pilotId"),
            jsonText(o, u"userId"),
            jsonText(o, u"name"),
            jsonText(o, u"avatar"),
            jsonDecimal(o, u"profitShareRate"),
            jsonDecimal(o, u"tradingProfit"),
            jsonDecimal(o, u"totalProfit")};
}

FollowSetting FollowSetting::fromJson(const QJsonObject &o)
{
    // Filled by position too, and here totalProfit comes before profitShareRate, the reverse of
    // FollowedPilot. A new field must go at the same place in the struct and in this list.
    return {jsonText(o, u"id"),
            jsonText(o, u"pilotId"),
            jsonText(o, u"pilotName"),
            jsonText(o, u"pilotAvatarUrl"),
            jsonDecimal(o, u"totalProfit"),
            jsonDecimal(o, u"profitShareRate"),
            jsonInt(o, u"walletType"),
            jsonInt(o, u"type"),
            jsonDecimal(o, u"amount"),
            jsonDecimal(o, u"qtyRate"),
            jsonDecimal(o, u"marginRate"),
            jsonInt(o, u"marketType"),
            jsonInt(o, u"coinType"),
            jsonInt(o, u"orderSide"),
            jsonInt(o, u"status"),
            jsonTimestamp(o, u"gmtStart"),
            jsonTimestamp(o, u"gmtEnd"),
            jsonTimestamp(o, u"gmtCreate")};
}

namespace {

// T::fromJson is the row reader, so any row type with that static function can be paged.
template <typename T>
PageResult<T> readPage(const QJsonObject &o)
{
    try {
        return parsePageResult<T>(o, &T::fromJson);
    } catch (const DataFormatError &e) {
        // Changes the page parser's error into the type that stands for an unreadable body here,
        // keeping its text. One bad row fails the page, since the error leaves before a result is
        // built.
        throw JsonReadError(e.what());
    }
}

} // namespace

FollowedPilotPage FollowedPilotPage::fromJson(const QJsonObject &o)
{
    return {readPage<FollowedPilot>(o)};
}

FollowSettingPage FollowSettingPage::fromJson(const QJsonObject &o)
{
    return {readPage<FollowSetting>(o)};
}

QString followDateText(const std::optional<QDateTime> &time)
{
    // The conversion comes before formatting and can move the day: 23:30 UTC shows as the next
    // date at UTC+8.
    return time ? time->toLocalTime().toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("--");
}

QVariantMap followedPilotView(const FollowedPilot &row)
{
    // The pilotId key is also what the controller compares when it drops an unfollowed row, so it
    // carries the plain id. A missing id becomes "", which removeRow refuses.
    return QVariantMap{
        {QStringLiteral("pilotId"), row.pilotId.value_or(QString())},
        {QStringLiteral("userId"), row.userId.value_or(QString())},
        {QStringLiteral("name"), row.name.value_or(QString())},
        {QStringLiteral("avatarUrl"), pilotPictureUrl(row.avatar.value_or(QString()).trimmed())},
        {QStringLiteral("totalProfitText"), pilotSignedCount(row.totalProfit)},
        {QStringLiteral("totalProfitLoss"), isLoss(row.totalProfit)},
        {QStringLiteral("tradingProfitText"), pilotSignedCount(row.tradingProfit)},
        {QStringLiteral("tradingProfitLoss"), isLoss(row.tradingProfit)},
        {QStringLiteral("profitShareRateText"), twoDigits(row.profitShareRate, "%")},
    };
}

QVariantMap followSettingView(const FollowSetting &row, const PublicConfigController *config)
{
    // Indexed by the market code, so the order must follow MarketTypeEnum and there must be an
    // entry for every code up to indices.
    static const char *const kMarkets[] = {"Forex", "Spot", "Crypto", "Stock", "ETF", "Fund", "Indices"};
    const bool fixed = row.isFixedAmount();
    // A missing or unknown side keeps -1 and an empty key, so it is not drawn as forward, which is
    // 0.
    int direction = -1;
    QString directionKey;
    if (row.orderSide == int(OrderFollowSideTypeEnum::linear)) {
        direction = 0;
        directionKey = QStringLiteral("pilotCopyTrade_forward");
    } else if (row.orderSide == int(OrderFollowSideTypeEnum::inverse)) {
        direction = 1;
        directionKey = QStringLiteral("pilotCopyTrade_reverse");
    }
    // An absent code and a code without a member both end as nullopt, so the map below has one
    // case to handle for each field.
    const auto coin = row.coinType ? coinTypeEnumFromCode(*row.coinType) : std::nullopt;
    const auto wallet = row.walletType ? walletTypeFromCode(*row.walletType) : std::nullopt;
    // Checks both ends before the array is indexed: code 2 gives "Crypto", while -1 or 7 gives an
    // empty key.
    const bool knownMarket = row.marketType && *row.marketType >= 0 && *row.marketType <= int(MarketTypeEnum::indices);
    // The config can be null, because the controller holds it in a QPointer. The coin label then
    // falls back to a fixed "USDT" or "USD".
    return QVariantMap{
        {QStringLiteral("id"), row.id.value_or(QString())},
        {QStringLiteral("pilotId"), row.pilotId.value_or(QString())},
        {QStringLiteral("pilotName"), row.pilotName.value_or(QString())},
        {QStringLiteral("avatarUrl"), pilotPictureUrl(row.pilotAvatarUrl.value_or(QString()).trimmed())},
        {QStringLiteral("totalProfitText"), pilotSignedCount(row.totalProfit)},
        {QStringLiteral("totalProfitLoss"), isLoss(row.totalProfit)},
        {QStringLiteral("profitShareRateText"), twoDigits(row.profitShareRate, "%")},
        {QStringLiteral("isFixed"), fixed},
        {QStringLiteral("followModeKey"),
         fixed ? QStringLiteral("pilotCopyTrade_fixedRatio") : QStringLiteral("pilotCopyTrade_percentageFollow")},
        {QStringLiteral("direction"), direction},
        {QStringLiteral("directionKey"), directionKey},
        {QStringLiteral("coinText"), !coin ? QStringLiteral("--")
         : config ? config->coinTypeLabel(*coin)
                  : QString::fromLatin1(*coin == CoinTypeEnum::usdt ? "USDT" : "USD")},
        {QStringLiteral("walletKey"), wallet ? QStringLiteral("walletType_") + enumName(*wallet) : QString()},
        {QStringLiteral("marketKey"), knownMarket ? QString::fromLatin1(kMarkets[*row.marketType]) : QString()},
        {QStringLiteral("amountText"), twoDigits(row.amount)},
        {QStringLiteral("qtyRateText"), twoDigits(row.qtyRate, "%")},
        {QStringLiteral("marginRateText"), twoDigits(row.marginRate)},
        {QStringLiteral("startText"), followDateText(row.gmtStart)},
        {QStringLiteral("endText"), followDateText(row.gmtEnd)},
    };
}

} // namespace quorvi
