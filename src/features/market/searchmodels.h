#pragma once

#include "decimal.h"
#include "enums.h"
#include "marketmodels.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// The body of search-all: the keyword exactly as typed, always page 1.
struct SearchRequest {
    QString keyword;
    int page = 1;
    QJsonObject toJson() const;
};

// A ticker match. Members are the text form of their JSON values; none when
// missing. `market` is the instrument's market kind code when the server
// names it ("market", or "marketType"): none when absent or not a whole number.
struct SearchTickerItem {
    std::optional<QString> logo, ticker, name;
    std::optional<int> market;

    static SearchTickerItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A matching story. time is read with the server time rule (10 characters
// or fewer: seconds, longer: milliseconds); likeCount is a number cut to an
// integer.
struct SearchNewsItem {
    std::optional<QString> id, path, tickers, keywords, title, description, createBy, coverImg, createAvatar;
    std::optional<QDateTime> time;
    std::optional<qint64> likeCount;

    static SearchNewsItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // time as milliseconds since the epoch
};

// The data of search-all: an absent list shows as an empty one.
struct SearchResult {
    std::optional<QList<SearchTickerItem>> tickerResult;
    std::optional<QList<SearchNewsItem>> newsResult;

    QList<SearchTickerItem> tickers() const { return tickerResult.value_or(QList<SearchTickerItem>()); }
    QList<SearchNewsItem> news() const { return newsResult.value_or(QList<SearchNewsItem>()); }

    static SearchResult fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// One hot ticker of the stored cache; every member is required, the three
// figures as decimal texts. fromJson throws JsonReadError otherwise.
struct HotTickerRow {
    QString logo, ticker, name;
    Decimal tcp, tc, price;

    static HotTickerRow fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The store keys of the hot-ticker cache and its lifetime.
inline constexpr char kHotTickerListKey[] = "search.hostList";
inline constexpr char kHotTickerTimeKey[] = "search.time";
inline constexpr qint64 kHotTickerCacheMs = 3'600'000;

// The rows of a cache text written at storedAtMs, when it is fresh at nowMs
// (younger than an hour; a time in the future counts as fresh) and every
// row reads; none otherwise.
std::optional<QList<HotTickerRow>> readHotTickerCache(const std::optional<QString> &text, qint64 storedAtMs, qint64 nowMs);

// The monogram of a ticker without a logo: its first two characters (after
// trimming) in upper case, "MK" for an empty ticker.
QString instrumentMonogram(const QString &ticker);

// A search result's instrument, with the row the instrument page opens with
// (zero figures): of the list kind the result names; of a result that names
// none (or a code no list kind has), crypto when it has a logo, otherwise
// stock. None for an item without a ticker.
struct InstrumentOpening {
    MarketType kind = MarketType::stock;
    QuoteListRow row;
};
std::optional<InstrumentOpening> openingForSearchTicker(const SearchTickerItem &item);
// A hot ticker opens as a stock, without a logo.
std::optional<InstrumentOpening> openingForHotTicker(const HotTickerRow &row);

} // namespace quorvi
