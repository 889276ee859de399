#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The k-line chart module keeps its names in quorvi::kline so that its plain
// words (MainState, CandleEntity, ...) never meet the rest of the library.
namespace quorvi::kline {

// One bar of the chart: its prices, volume and time, and the indicator values
// that computeIndicators writes. Prices are doubles: the chart uses them for
// geometry and display only; the controller converts the bars' decimals at
// its edge.
struct CandleEntity {
    CandleEntity() = default;
    CandleEntity(double open, double high, double low, double close, double vol,
                 std::optional<double> amount, qint64 time)
        : open(open), high(high), low(low), close(close), vol(vol), amount(amount), time(time)
    {
    }

    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double vol = 0;
    std::optional<double> amount;
    std::optional<double> ratio;   // kept for the text forms, never filled
    std::optional<double> change;  // kept for the text forms, never filled
    qint64 time = 0;               // milliseconds since the epoch

    // Averages of the close over 5, 10 and 20 candles (0.0 until the window
    // is full).
    std::optional<std::array<double, 3>> maValues;
    std::optional<double> bollMa;
    std::optional<double> bollMiddle;
    std::optional<double> bollUpper;
    std::optional<double> bollLower;
    std::optional<double> volumeMa5;
    std::optional<double> volumeMa10;
    std::optional<double> kdjK;
    std::optional<double> kdjD;
    std::optional<double> kdjJ;
    std::optional<double> macdDif;
    std::optional<double> macdDea;
    std::optional<double> macdBar;
    std::optional<double> rsi;
    std::optional<double> wr;
    std::optional<double> cci;

    // {"time":…,"open":…,"close":…,"high":…,"low":…,"vol":…,"amount":…,
    //  "ratio":null,"change":null}, keys in this order.
    QByteArray toJson() const;
    // "MarketModel{open: …, high: …, …}" with "null" for an absent value.
    QString toString() const;
};

// The shortest text that reads back as the same double; a whole number keeps
// one decimal ("100.0"), very large and very small ones use an exponent
// ("1e+21", "1.5e-7"); "NaN", "Infinity", "-Infinity".
QString klineNumberText(double value);
// As above, "null" when absent.
QString klineNumberText(const std::optional<double> &value);
// Number of decimals that the shortest text of a value shows (1 for a whole
// number, as in "100.0"). A value written with an exponent counts the
// decimals of its plain form (1.5e-7 has 8).
int klineFractionDigits(double value);

} // namespace quorvi::kline
