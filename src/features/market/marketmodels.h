#pragma once

#include "decimal.h"
#include "enums.h"
#include "requestbodies.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace quorvi {

// The fraction digits of an instrument's prices, as the app shows them at
// most: a server's precision beyond the range is held to it, with a log line
// naming `what` (a price text of two billion digits would take every byte of
// memory to make).
inline constexpr int kMaxPricePrecision = 16;
std::optional<int> boundedPricePrecision(std::optional<int> digits, const char *what);

// One row of the ticker-list and favorite-list answers; every field optional.
// Decimals are the value's text parsed as a decimal; a value that is there
// but does not parse makes the record unreadable (JsonReadError). The price
// precision is held to 0..kMaxPricePrecision.
struct TickerQuote {
    std::optional<int> market;
    std::optional<QString> logo, ticker, symbol, name;
    std::optional<Decimal> percent, change, ask, bid;
    std::optional<int> pricePrecision;
    std::optional<bool> canOrder;

    static TickerQuote fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The readable records of a list answer, in order. A record that cannot be
// read, or has no ticker, is left out with a log line; the rest stay.
struct TickerQuoteBatch {
    QList<TickerQuote> items;
    int dropped = 0;
};
TickerQuoteBatch readTickerQuotes(const QJsonArray &records, const char *what);
// One page of a paged list answer: the readable records and how many the
// server sent (what decides the next page and the end of the list).
struct TickerQuotePage {
    qint64 total = 0;
    QList<TickerQuote> items;
    qsizetype sent = 0;
};
// A page answer's data {total, items}: items must be a list (JsonReadError
// otherwise); its unreadable records are left out as above.
TickerQuotePage readTickerQuotePage(const QJsonObject &data, const char *what);

// One row a market list shows. askFlash and bidFlash are the direction of
// the last push's move of that price: 1 up, -1 down, 0 none.
struct QuoteListRow {
    QString logo;
    QString ticker;
    QString name;
    Decimal percent, change, ask, bid;
    int askFlash = 0;
    int bidFlash = 0;
    std::optional<int> pricePrecision;

    QJsonObject toJson() const; // logo, ticker, name, percent, change, ask, bid
};
QuoteListRow quoteListRowFromTicker(const TickerQuote &quote);

// The live quote of one instrument (the instrument page keeps it).
struct MarketQuote {
    QString id, name, fullName, ticker, logo;
    Decimal percent, change, ask, bid, high, open, close, low;
    QString volume = QStringLiteral("0");
    int number = 0;
    bool isFocus = false;
    std::optional<int> pricePrecision;
    std::optional<Decimal> tickSize, maxQty, minAmount, maxAmount;

    QJsonObject toJson() const; // the sixteen keys, without the optional five
};

// A favourite was added or removed elsewhere (the instrument page publishes it).
struct TickerFavouriteEvent {
    QString ticker;
    MarketType marketType = MarketType::forex;
    bool isFavourite = false;
};

// A server picture's address when it may be loaded: https, or http on the
// development host while the development environment is on; else empty.
QUrl safePictureUrl(const QString &address);
// The largest edge a list logo is decoded at.
inline constexpr int kLogoMaxPixels = 96;

// The MarketTypeEnum member with that code; none for any other code.
std::optional<MarketTypeEnum> parseMarketTypeEnum(int code);
// The wire code of a list kind; none for depth kinds.
std::optional<int> marketTypeCode(MarketType kind);
// The list kind whose wire code is `code`; none for any other code.
std::optional<MarketType> listKindOfCode(int code);

} // namespace quorvi
