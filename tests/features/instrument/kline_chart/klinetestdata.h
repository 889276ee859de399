/*
 * Builds repeatable candle series and takes finished chart frames apart, so that tests can state
 * what was drawn and where. Both builders fill in prices, volumes and times first and run
 * computeIndicators over the whole list last. The inspection helpers walk the three operation
 * lists of a frame: opsOf filters by role, shapeOf unpacks the variant behind an operation, and
 * textsOf combines the two. The selected operations are returned as pointers into the frame, so
 * the frame must outlive them unchanged.
 */
#pragma once

// Candle series and frame inspection helpers for the chart tests.

#include "klinechartframe.h"
#include "klineindicators.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <type_traits>
#include <variant>
#include <vector>

// Stands in the global namespace because GoogleTest finds PrintTo by argument-dependent lookup,
// and QString lives there.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvi::kline::test {

inline constexpr qint64 kFirstTime = 1'709'251'200'000; // 2024-03-01 00:00 UTC
inline constexpr qint64 kHour = 3'600'000;

// n hourly candles that wander around start; indicators computed.
inline std::vector<CandleEntity> wanderingCandles(int n, double start = 100, qint64 step = kHour)
{
    std::vector<CandleEntity> out;
    // n must not be negative: the cast would turn it into a huge size and reserve would throw.
    out.reserve(size_t(n));
    double close = start;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        // With start 100 and i = 0 the sine is 0 and the second term is -5 * 0.35, so close is
        // 98.25, high 100.4 and low 97.95. The floor of 1.0 keeps long falling runs from reaching
        // zero or below.
        close = std::max(1.0, open + std::sin(i * 0.21) * 1.6 + ((i * 37) % 11 - 5) * 0.35);
        const double high = std::max(open, close) + 0.4 + (i % 4) * 0.3;
        const double low = std::min(open, close) - 0.3 - (i % 3) * 0.25;
        const double vol = 800 + (i * 53) % 700 + 400 * std::sin(i * 0.05);
        // Only the stored values are rounded. The next candle opens at the unrounded close, so
        // rounding errors do not build up along the series.
        out.emplace_back(std::round(open * 100) / 100, std::round(high * 100) / 100, std::round(low * 100) / 100,
                         std::round(close * 100) / 100, std::round(vol), vol * close, kFirstTime + i * step);
    }
    computeIndicators(out);
    return out;
}

// n candles with every price equal to value; indicators computed.
inline std::vector<CandleEntity> flatCandles(int n, double value, double vol = 10)
{
    std::vector<CandleEntity> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(value, value, value, value, vol, std::nullopt, kFirstTime + i * kHour);
    computeIndicators(out);
    return out;
}

inline std::vector<const ChartOp *> opsOf(const ChartOpList &ops, ChartRole role)
{
    std::vector<const ChartOp *> out;
    for (const ChartOp &op : ops)
        if (op.role == role)
            out.push_back(&op);
    return out;
}

inline std::vector<const ChartOp *> opsOf(const KlineChartFrame &f, ChartRole role)
{
    // The result keeps the order underlay, candle area, overlay, which matters to callers that
    // index into it.
    auto out = opsOf(f.underlay, role);
    for (const auto *list : {&f.candleArea, &f.overlay})
        for (const ChartOp *op : opsOf(*list, role))
            out.push_back(op);
    return out;
}

template <typename T>
const T &shapeOf(const ChartOp *op)
{
    // std::get throws when the operation holds another shape, so a wrong expectation fails the
    // test instead of reading foreign data.
    return std::get<T>(op->shape);
}

inline QStringList textsOf(const KlineChartFrame &f, ChartRole role)
{
    QStringList out;
    for (const ChartOp *op : opsOf(f, role))
        out << shapeOf<ChartTextOp>(op).text;
    return out;
}

inline bool finitePoint(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

inline bool finiteRect(const QRectF &r)
{
    // The bottom right corner includes width and height, so a non-finite size is caught as well as
    // a non-finite origin.
    return finitePoint(r.topLeft()) && finitePoint(r.bottomRight());
}

// True when every coordinate of every drawing operation is a finite number.
inline bool allCoordinatesFinite(const KlineChartFrame &f)
{
    for (const auto *list : {&f.underlay, &f.candleArea, &f.overlay}) {
        for (const ChartOp &op : *list) {
            const bool ok = std::visit(
                [](const auto &s) {
                    using T = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<T, ChartRectOp> || std::is_same_v<T, ChartGradientRectOp>
                                  || std::is_same_v<T, ChartOvalOp> || std::is_same_v<T, ChartTextOp>) {
                        return finiteRect(s.rect);
                    } else if constexpr (std::is_same_v<T, ChartLineOp> || std::is_same_v<T, ChartDashedLineOp>) {
                        return finitePoint(s.line.p1()) && finitePoint(s.line.p2()) && std::isfinite(s.width);
                    } else if constexpr (std::is_same_v<T, ChartPolylineOp> || std::is_same_v<T, ChartPolygonOp>) {
                        return std::all_of(s.points.begin(), s.points.end(), finitePoint);
                    } else {
                        // What remains is the shape made of two paths. A new variant type without
                        // area, curve and width would not compile here and needs its own branch.
                        const QRectF b = s.area.boundingRect().united(s.curve.boundingRect());
                        return finiteRect(b) && std::isfinite(s.width);
                    }
                },
                op.shape);
            if (!ok)
                return false;
        }
    }
    return true;
}

} // namespace quorvi::kline::test
