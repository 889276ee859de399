#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace quorvi {

// Reply data that does not have the shape its reader needs.
class DataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Paging request body. The first page is 1. The query is a text or a record
// of the caller with a JSON form (toJson()).
template <typename Q = QString>
struct PageQuery {
    int page = 1;
    int pageSize = 20;
    Q query{};
};

// One page of results.
template <typename T>
struct PageResult {
    qint64 total = 0;
    QList<T> items;
};

// One-field body of detail, mark-read, like, follow and delete calls.
struct IdRequest {
    QString id;
};

// The query of per-instrument requests (an instrument's detail, news,
// favourite and top traders) and of the community's news list, which
// leaves both unset. `market` is the market kind's wire code.
// {"ticker", "market"}: both keys always, an unset one as null.
struct TickerMarketQuery {
    std::optional<QString> ticker;
    std::optional<int> market;
    QJsonObject toJson() const;
};

namespace detail {
template <typename V>
QJsonValue bodyJsonValue(const V &v)
{
    if constexpr (std::is_convertible_v<const V &, QJsonValue>)
        return QJsonValue(v); // texts, numbers, bools, objects and lists as they are
    else
        return QJsonValue(v.toJson());
}

// "total": an int is used as it is; any other value's text is read as an
// int, and absent or unreadable gives 0.
qint64 pageTotalFromJson(const QJsonValue &total);
// "items" must be a list of JSON objects.
QJsonArray pageItemsFromJson(const QJsonObject &data);
} // namespace detail

// {"page", "pageSize", "query"}.
template <typename Q>
QJsonObject pageQueryToJson(const PageQuery<Q> &q)
{
    return QJsonObject{{QStringLiteral("page"), q.page},
                       {QStringLiteral("pageSize"), q.pageSize},
                       {QStringLiteral("query"), detail::bodyJsonValue(q.query)}};
}

QJsonObject idRequestToJson(const IdRequest &request);

// {"total", "items"}.
template <typename T>
QJsonObject pageResultToJson(const PageResult<T> &result)
{
    QJsonArray items;
    for (const T &item : result.items)
        items.append(detail::bodyJsonValue(item));
    return QJsonObject{{QStringLiteral("total"), result.total}, {QStringLiteral("items"), items}};
}

// Reads a page from a reply's data object with a reader of one item
// (T(const QJsonObject&)). Throws DataFormatError when "items" is missing,
// is no list or holds something other than objects; the reader's own
// failures pass through.
template <typename T, typename Reader>
    requires std::invocable<Reader &, const QJsonObject &>
PageResult<T> parsePageResult(const QJsonObject &data, Reader &&readItem)
{
    PageResult<T> result;
    result.total = detail::pageTotalFromJson(data.value(QStringLiteral("total")));
    const QJsonArray items = detail::pageItemsFromJson(data);
    result.items.reserve(items.size());
    for (const QJsonValue &item : items)
        result.items.append(readItem(item.toObject()));
    return result;
}

} // namespace quorvi
