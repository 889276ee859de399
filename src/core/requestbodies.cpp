/*
 * Converts request bodies to JSON and checks the parts of a page reply. parsePageResult takes the
 * total leniently, falling back to 0, but a malformed item list throws.
 */
#include "requestbodies.h"

#include "timehelpers.h"

#include <cmath>

namespace quorvi {

QJsonObject idRequestToJson(const IdRequest &request)
{
    return QJsonObject{{QStringLiteral("id"), request.id}};
}

QJsonObject TickerMarketQuery::toJson() const
{
    // Tests whether a value is set, not what it is: a market of 0 is sent as 0.
    return QJsonObject{{QStringLiteral("ticker"), ticker ? QJsonValue(*ticker) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("market"), market ? QJsonValue(*market) : QJsonValue(QJsonValue::Null)}};
}

namespace detail {

qint64 pageTotalFromJson(const QJsonValue &total)
{
    if (total.isDouble()) {
        const double d = total.toDouble();
        // The bound stays below the qint64 limit of about 9.22e18, so the cast cannot overflow;
        // 3.0 reads as 3.
        if (std::abs(d) < 9.2e18 && d == std::trunc(d))
            return total.toInteger(static_cast<qint64>(d));
        return 0; // a fraction is no int, and its text "1.5" does not read as one
    }
    if (total.isString())
        return parseIntegerText(total.toString()).value_or(0);
    return 0; // absent, null, bool, object, list
}

QJsonArray pageItemsFromJson(const QJsonObject &data)
{
    const QJsonValue items = data.value(QStringLiteral("items"));
    if (!items.isArray())
        throw DataFormatError(items.isUndefined() ? "page result without \"items\"" : "page result \"items\" is no list");
    const QJsonArray list = items.toArray();
    // The whole list is checked before parsePageResult reads its first item.
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            throw DataFormatError("page result item is no object");
    }
    return list;
}

} // namespace detail

} // namespace quorvi
