/*
 * Converts copy-trade data between JSON, typed values and the text a form shows or accepts.
 * PilotBrief is read and written key by key, and FollowSettingsRequest is only written. The
 * remaining functions stand alone and keep no state: they parse market types and percentages,
 * format and propose a period, and check typed text while it may still be incomplete.
 */
#include "copytrademodels.h"

#include "jsonread.h"

#include <QRegularExpression>

#include <climits>

namespace quorvi {

PilotBrief PilotBrief::fromJson(const QJsonObject &o)
{
    PilotBrief b;
    b.userId = jsonText(o, u"userId");
    b.pilotId = jsonText(o, u"pilotId");
    b.userName = jsonText(o, u"userName");
    b.avatar = jsonText(o, u"avatar");
    b.description = jsonText(o, u"description");
    b.sharingRate = jsonDecimal(o, u"sharingRate");
    b.followers = jsonInt(o, u"followers");
    b.totalCopiers = jsonInt(o, u"totalCopiers");
    // The two flags come from separate keys and are kept apart; neither fills in for the other.
    b.isFollowed = jsonBool(o, u"isFollowed");
    b.followed = jsonBool(o, u"followed");
    return b;
}

QJsonObject PilotBrief::toJson() const
{
    // Every key is written even when its field has no value, in which case it holds null.
    return QJsonObject{{QStringLiteral("userId"), jsonOrNull(userId)},         {QStringLiteral("pilotId"), jsonOrNull(pilotId)},
                       {QStringLiteral("userName"), jsonOrNull(userName)},     {QStringLiteral("avatar"), jsonOrNull(avatar)},
                       {QStringLiteral("description"), jsonOrNull(description)}, {QStringLiteral("sharingRate"), jsonOrNull(sharingRate)},
                       {QStringLiteral("followers"), jsonOrNull(followers)},   {QStringLiteral("totalCopiers"), jsonOrNull(totalCopiers)},
                       {QStringLiteral("isFollowed"), jsonOrNull(isFollowed)}, {QStringLiteral("followed"), jsonOrNull(followed)}};
}

QJsonObject FollowSettingsRequest::toJson() const
{
    // An unset bound becomes null, not 0, which would read as the start of 1970.
    const auto millis = [](const std::optional<QDateTime> &t) {
        return t ? QJsonValue(qint64(t->toMSecsSinceEpoch())) : QJsonValue(QJsonValue::Null);
    };
    // The rate goes as decimal text, which keeps its digits out of JSON's floating-point numbers.
    return QJsonObject{{QStringLiteral("userType"), QJsonValue::Null},
                       {QStringLiteral("targetId"), targetId},
                       {QStringLiteral("marketType"), marketType},
                       {QStringLiteral("coinType"), coinType},
                       {QStringLiteral("orderSide"), orderSide},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("walletType"), walletType},
                       {QStringLiteral("sharingRate"), sharingRate.toString()},
                       {QStringLiteral("amount"), jsonOrNull(amount)},
                       {QStringLiteral("qtyRate"), jsonOrNull(qtyRate)},
                       {QStringLiteral("marginRate"), jsonOrNull(marginRate)},
                       {QStringLiteral("gmtStart"), millis(gmtStart)},
                       {QStringLiteral("gmtEnd"), millis(gmtEnd)}};
}

std::optional<MarketTypeEnum> marketTypeFromText(const QString &text)
{
    // The position is the enum value, so this order must follow MarketTypeEnum: "crypto" at index
    // 2 gives MarketTypeEnum(2). Matching is exact, so "Crypto" gives none.
    static const char *const kTexts[] = {"forex", "spot", "crypto", "stock", "etf", "fund", "indices"};
    for (int i = 0; i < int(std::size(kTexts)); ++i) {
        if (text == QLatin1String(kTexts[i]))
            return MarketTypeEnum(i);
    }
    return std::nullopt;
}

std::optional<int> parseWholePercentage(const QString &text)
{
    const std::optional<Decimal> d = Decimal::tryParse(QStringView(text).trimmed());
    // A fraction is refused, not rounded: "12.5" cuts to 12, which differs from 12.5, so the
    // result is none.
    if (!d || d->rounded(0, Rounding::TowardZero) != *d)
        return std::nullopt;
    const std::int64_t n = d->toInt64();
    // Checked before the cast, which would otherwise change a number too large for int. No 0 to
    // 100 limit applies here, so "250" gives 250.
    if (n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return int(n);
}

QString formatMonthDay(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd"));
}

QString formatPeriodRange(const QDate &start, const QDate &end)
{
    // The year is dropped, so a period over New Year reads "12/20 - 01/19".
    return formatMonthDay(start) + QStringLiteral(" - ") + formatMonthDay(end);
}

std::pair<QDate, QDate> defaultFollowPeriod(const QDate &today)
{
    // The end is today plus 30 days, so counting both ends the period covers 31 dates.
    return {today, today.addDays(30)};
}

QDateTime startOfLocalDay(const QDate &date)
{
    // Gives the first moment that exists on that day, which is later than 00:00 where a clock
    // change skips midnight.
    return date.startOfDay(Qt::LocalTime);
}

bool isFixedAmountText(const QString &text)
{
    // Both digit groups may be empty, so "", "." and "5." pass while the user is typing; a sign or
    // a seventh decimal does not. A match is therefore no proof of a number.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]*\\.?[0-9]{0,6}$"));
    return pattern.match(text).hasMatch();
}

bool isPercentageText(const QString &text)
{
    // Limits length and characters, not value: "" and "999" both match.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{0,3}$"));
    return pattern.match(text).hasMatch();
}

} // namespace quorvi
