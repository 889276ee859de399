#pragma once

#include "decimal.h"
#include "pilotmodels.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// The answer of ticker-detail: the static settings of one instrument. Every
// key is optional; decimals are the value's text parsed exactly (a value
// that is there but no number makes the answer unreadable), whole numbers
// JSON numbers cut toward zero, bools JSON bools, texts any value's text.
struct TickerDetail {
    std::optional<QString> name, fullName, ticker, symbol, logo;
    std::optional<int> marketType;
    std::optional<Decimal> percent, change, ask, bid, high, open, close, low;
    std::optional<int> volume;
    std::optional<Decimal> quoteVolume;
    std::optional<int> number;
    std::optional<bool> hasFocus;
    std::optional<int> pricePrecision;
    std::optional<Decimal> minPrice, maxPrice, maxQty, maxAmount, minAmount, tickSize;
    std::optional<int> quantityPrecision;
    std::optional<bool> canOrder;
    std::optional<Decimal> buyRate, sellRate, openFee, closeFee;
    // The fraction digits of the ask and the bid as the server wrote them
    // ("1.2000": 4), which the decimals do not keep; none without the price.
    std::optional<int> askDigits, bidDigits;

    static TickerDetail fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // decimals as their text, absent keys left out
};

// The fee settings of an instrument, as the order sheet and the fee tip
// read them: the two funding rates as texts with two fraction digits
// ("0.00" without a rate), the opening and closing fees (0 without one).
struct TradeFeeConfig {
    QString market;
    QString buyFundRate = QStringLiteral("0.00");
    QString sellFundRate = QStringLiteral("0.00");
    Decimal fee;
    Decimal closeFee;

    static TradeFeeConfig fromDetail(const TickerDetail &detail);
    QVariantMap toVariantMap() const; // market, buyFundRate, sellFundRate, fee, closeFee (texts)
    bool operator==(const TradeFeeConfig &) const = default;
};

// One row of ticker-news-list; every key optional.
struct TickerNewsItem {
    std::optional<QString> id;
    std::optional<QDateTime> time;
    std::optional<QString> title, description, createBy, coverImg, createAvatar;
    std::optional<int> likeCount;

    static TickerNewsItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A news row as the instrument pages show it: id, title, description,
// create_by, cover_img (a loadable address or ""), create_avatar,
// like_count, time (the row's own time, or none) and timeText (the time in
// "yyyy/MM/dd HH:mm", "--" without one).
QVariantMap tickerNewsStory(const TickerNewsItem &item);

// A top trader as the instrument pages show it: the ranking card of the
// row (rankingCardData) with weeklyPnlText, totalPnlText, userAssetsText,
// copyTradingAssetsText (abbreviateCountPlus, "0" without a figure),
// isPnlPositive and accuracy ("-" without one).
QVariantMap topTraderCard(const TopTraderRow &row);

} // namespace quorvi
