#pragma once

#include "decimal.h"
#include "enums.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <utility>

namespace quorvi {

// How a copier's order size follows the pilot's: a fixed amount (wire
// code 0) or a percentage of the pilot's quantity (1).
enum class OrderFollowTypeEnum { fixed = 0, per = 1 };
// Whether copied orders go the pilot's way (0) or the other way (1).
enum class OrderFollowSideTypeEnum { linear = 0, inverse = 1 };

// The pilot/info answer: the pilot's brief on the copy-trade settings page.
struct PilotBrief {
    std::optional<QString> userId;
    std::optional<QString> pilotId;
    std::optional<QString> userName;
    std::optional<QString> avatar;
    std::optional<QString> description;
    std::optional<Decimal> sharingRate;
    std::optional<int> followers;
    std::optional<int> totalCopiers;
    std::optional<bool> isFollowed;
    std::optional<bool> followed;
    static PilotBrief fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The body of submit-follow-settings; every key is written, unset as null.
struct FollowSettingsRequest {
    QString targetId;
    int marketType = 0;
    int coinType = 0;
    int orderSide = 0;
    int type = 0;
    int walletType = 0;
    Decimal sharingRate;
    std::optional<Decimal> amount;  // fixed amount only
    std::optional<int> qtyRate;     // percentage only
    std::optional<int> marginRate;  // fixed amount only
    std::optional<QDateTime> gmtStart;
    std::optional<QDateTime> gmtEnd;
    QJsonObject toJson() const;
};

// A body's value: the JSON of v (a Decimal as its text), or null.
template <typename T>
QJsonValue jsonOrNull(const std::optional<T> &v)
{
    if (!v)
        return QJsonValue::Null;
    if constexpr (std::is_same_v<T, Decimal>)
        return v->toString();
    else
        return QJsonValue(*v);
}

// "forex" ... "indices" (exactly these seven texts); none for any other.
std::optional<MarketTypeEnum> marketTypeFromText(const QString &text);
// A whole number of a text in integer or decimal notation ("50.0" is 50);
// none for a fraction or a text that is no number.
std::optional<int> parseWholePercentage(const QString &text);
// "MM/dd".
QString formatMonthDay(const QDate &date);
// "MM/dd - MM/dd".
QString formatPeriodRange(const QDate &start, const QDate &end);
// The default follow period: today and the same time 30 calendar days on
// (date arithmetic, so a change of daylight saving time moves no day).
std::pair<QDate, QDate> defaultFollowPeriod(const QDate &today);
// Local midnight at the start of the day (the first valid time of the day
// where midnight does not exist).
QDateTime startOfLocalDay(const QDate &date);

// What a fixed-amount field may hold: digits, at most one point and at
// most six digits after it ("" too). What a percentage field may hold: at
// most three digits.
bool isFixedAmountText(const QString &text);
bool isPercentageText(const QString &text);

} // namespace quorvi
