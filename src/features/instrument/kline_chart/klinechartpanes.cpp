/*
 * Turns candles and their indicator values into the draw operations of one frame. addCandleArea()
 * walks the visible candles once and fills candleArea, where x is in chart units that the zoom
 * still stretches; the axis texts, legends, marks and last price go to the overlay in screen
 * pixels. The methods read the scales, pane rectangles, zoom and visible range from m_frame, so
 * these must be set before any of them runs. Operations are replayed in the order they are pushed,
 * so what is pushed later covers what came earlier.
 */
#include "klinechartbuilder.h"

#include <algorithm>
#include <cmath>

namespace quorvi::kline {

namespace {

using Field = std::optional<double> CandleEntity::*;

constexpr double kHalfBody = 8.5 / 2;
constexpr double kHalfWick = 1.5 / 2;
constexpr double kHalfMacdBar = 3.0 / 2;
// Without a minimum, a candle that closes at its open would have a body of zero height and vanish.
constexpr double kMinBodyHeight = 1.5;
// Legend entries end in four spaces that keep them apart.
const QString kGap = QStringLiteral("    ");

} // namespace

// Bodies and bars are pushed while walking the candles, but line segments are only collected in
// the three series vectors and emitted afterwards. The pieces address those vectors by position,
// so their order and length here must match the indexes used in addMainPiece(), addVolumePiece()
// and addSecondaryPiece().
void ChartFrameBuilder::addCandleArea()
{
    const ChartColorSet &colors = m_in.colors;
    std::vector<ChartLineSeries> overlay;
    if (m_in.mainState == MainState::MA) {
        for (QRgb c : {colors.ma1Color, colors.ma2Color, colors.ma3Color})
            overlay.emplace_back(ChartRole::mainOverlayLine, c, 1.0);
    } else if (m_in.mainState == MainState::BOLL) {
        for (QRgb c : {colors.ma2Color, colors.ma1Color, colors.ma3Color}) // upper, middle, lower
            overlay.emplace_back(ChartRole::mainOverlayLine, c, 1.0);
    }
    // Series 0 is the 5-candle average and series 1 the 10-candle average, matching the field
    // order in addVolumePiece().
    std::vector<ChartLineSeries> volumeLines{{ChartRole::volumeAverageLine, colors.ma1Color, 1.0},
                                             {ChartRole::volumeAverageLine, colors.ma2Color, 1.0}};
    std::vector<ChartLineSeries> secondaryLines;
    // The number of series must cover the indexes addSecondaryPiece() uses for the same state: two
    // for MACD, three for KDJ, one for each oscillator.
    switch (m_in.secondaryState) {
    case SecondaryState::MACD:
        secondaryLines = {{ChartRole::secondaryLine, colors.macdDifColor, 1.0},
                          {ChartRole::secondaryLine, colors.macdDeaColor, 1.0}};
        break;
    case SecondaryState::KDJ:
        secondaryLines = {{ChartRole::secondaryLine, colors.kdjKColor, 1.0},
                          {ChartRole::secondaryLine, colors.kdjDColor, 1.0},
                          {ChartRole::secondaryLine, colors.kdjJColor, 1.0}};
        break;
    case SecondaryState::RSI:
    case SecondaryState::WR:
    case SecondaryState::CCI:
        secondaryLines = {{ChartRole::secondaryLine, colors.oscillatorColor, 1.0}};
        break;
    case SecondaryState::NONE:
        break;
    }

    ChartOpList &out = m_frame.candleArea;
    // A candle pushes at most four operations: body, wick, volume bar and MACD bar. The extra 16
    // leave room for the polylines, the cross line and drawings, so 100 visible candles reserve
    // 416. More drawings than that merely make the list grow.
    out.reserve(size_t(m_frame.lastVisibleIndex - m_frame.firstVisibleIndex + 1) * 4 + 16);
    if (m_in.lineMode)
        addPriceLine();
    // For the first visible candle, prev may lie left of the view; its value is still used so that
    // lines run in from the edge instead of starting at the first centre.
    for (int i = m_frame.firstVisibleIndex; i <= m_frame.lastVisibleIndex; ++i) {
        // Candle 0 is its own previous candle.
        const int prev = i == 0 ? 0 : i - 1;
        const double px = ChartHorizontalMap::centreX(prev);
        const double cx = ChartHorizontalMap::centreX(i);
        if (!m_in.lineMode)
            addMainPiece(prev, i, px, cx, overlay);
        if (m_frame.volumePaneRect)
            addVolumePiece(prev, i, px, cx, volumeLines);
        if (m_frame.secondaryPaneRect)
            addSecondaryPiece(prev, i, px, cx, secondaryLines);
    }
    // Lines go over the bodies and bars of their pane, each as one polyline.
    for (auto *series : {&overlay, &volumeLines, &secondaryLines})
        for (ChartLineSeries &s : *series)
            s.emitInto(out);

    // Pushed last so that the cross line and then the drawings lie on top of candles, bars and
    // indicator lines.
    if (selectionShown())
        addCrossLine();
    addDrawings();
}

// Pushes the body and wick of candle index at once and adds its overlay segments, from the
// previous candle to this one, to the collected series. A candle without a finite open and close
// gets neither body nor wick, but its overlay segments are still tried.
void ChartFrameBuilder::addMainPiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &overlay)
{
    const CandleEntity &p = m_candles[size_t(prev)];
    const CandleEntity &c = m_candles[size_t(index)];
    const ChartValueScale &s = m_frame.mainScale;
    if (std::isfinite(c.open) && std::isfinite(c.close)) {
        const double openY = s.y(c.open);
        const double closeY = s.y(c.close);
        QRectF body;
        QRgb color;
        // Screen y grows downwards, so an open at or below the close on screen means a rising
        // candle; equal prices count as rising.
        if (openY >= closeY) {
            // A body that is too flat keeps its close edge exact and is stretched on the open
            // side. With openY 100 and closeY 99.5 the height is 0.5, so the bottom moves to 101;
            // a falling body with closeY 100 gets its top at 98.5 instead.
            const double bottom = openY - closeY < kMinBodyHeight ? closeY + kMinBodyHeight : openY;
            body = QRectF(QPointF(cx - kHalfBody, closeY), QPointF(cx + kHalfBody, bottom));
            color = m_in.colors.riseColor;
        } else {
            const double top = closeY - openY < kMinBodyHeight ? closeY - kMinBodyHeight : openY;
            body = QRectF(QPointF(cx - kHalfBody, top), QPointF(cx + kHalfBody, closeY));
            color = m_in.colors.fallColor;
        }
        m_frame.candleArea.push_back({ChartRole::candleBody, ChartRectOp{body, color}});
        if (std::isfinite(c.high) && std::isfinite(c.low)) {
            const QRectF wick(QPointF(cx - kHalfWick, s.y(c.high)), QPointF(cx + kHalfWick, s.y(c.low)));
            m_frame.candleArea.push_back({ChartRole::candleWick, ChartRectOp{wick.normalized(), color}});
        }
    }

    auto segment = [&](ChartLineSeries &series, std::optional<double> from, std::optional<double> to) {
        from = drawable(from);
        to = drawable(to);
        // A start value of 0 counts as no value yet, so the line begins at its first non-zero
        // value instead of shooting up from 0. An end value of 0 is still drawn.
        if (from && to && *from != 0)
            series.segment({px, s.y(*from)}, {cx, s.y(*to)});
    };
    if (m_in.mainState == MainState::MA && p.maValues && c.maValues) {
        for (size_t k = 0; k < 3; ++k)
            segment(overlay[k], (*p.maValues)[k], (*c.maValues)[k]);
    } else if (m_in.mainState == MainState::BOLL) {
        segment(overlay[0], p.bollUpper, c.bollUpper);
        segment(overlay[1], p.bollMiddle, c.bollMiddle);
        segment(overlay[2], p.bollLower, c.bollLower);
    }
}

// Builds two paths side by side in one walk: the curve for the stroke and a closed area under it
// for the gradient fill. Both break where a close is not finite and start anew after the gap.
void ChartFrameBuilder::addPriceLine()
{
    const ChartValueScale &s = m_frame.mainScale;
    const double bottom = m_frame.mainPaneRect.bottom();
    QPainterPath curve;
    QPainterPath area;
    bool open = false;
    // Drops from the last point to the pane's bottom and closes the shape. The flag makes repeated
    // calls harmless, as when several candles in a row have no usable close.
    auto closeArea = [&] {
        if (open) {
            area.lineTo(curve.currentPosition().x(), bottom);
            area.closeSubpath();
            open = false;
        }
    };
    for (int i = m_frame.firstVisibleIndex; i <= m_frame.lastVisibleIndex; ++i) {
        const int prev = i == 0 ? 0 : i - 1;
        const double prevClose = m_candles[size_t(prev)].close;
        const double close = m_candles[size_t(i)].close;
        // One bad close removes the segment into it and the one out of it. With closes 10, NaN,
        // 12, 13 the curve stops at candle 0 and starts again at candle 2, when i is 3.
        if (!std::isfinite(prevClose) || !std::isfinite(close)) {
            closeArea();
            continue;
        }
        const double cx = ChartHorizontalMap::centreX(i);
        double px = ChartHorizontalMap::centreX(prev);
        if (px == cx)
            px = 0; // the first candle's curve starts at the left end of the data
        const QPointF from(px, s.y(prevClose));
        const QPointF to(cx, s.y(close));
        // Both control points sit halfway in x, one at each end's height, so the curve is level at
        // every close. Neighbouring pieces join smoothly and none overshoots its two closes. From
        // (0, 40) to (10, 20) the controls are (5, 40) and (5, 20).
        const double mid = (px + cx) / 2;
        if (!open) {
            curve.moveTo(from);
            // The area starts on the pane's bottom below the first point, which gives the fill a
            // vertical left side.
            area.moveTo(px, bottom);
            area.lineTo(from);
            open = true;
        }
        curve.cubicTo({mid, from.y()}, {mid, to.y()}, to);
        area.cubicTo({mid, from.y()}, {mid, to.y()}, to);
    }
    closeArea();
    if (curve.isEmpty())
        return;
    const ChartLayoutStyle &style = m_in.style;
    // The zoom stretches x, so the width is divided by it before being held within the style's
    // bounds. With the default width 1, a zoom of 4 gives 0.25, which lies between 0.1 and 1.
    const double width = clampStroke(style.lineModeWidth / m_frame.zoomX, style.lineModeMinWidth, style.lineModeMaxWidth);
    m_frame.candleArea.push_back({ChartRole::priceLine,
                                  ChartAreaOp{std::move(curve), std::move(area), m_frame.mainPaneRect.top(), bottom,
                                              m_in.colors.lineModeFillTop, m_in.colors.lineModeFillBottom,
                                              m_in.colors.lineModeColor, width}});
}

// Pushes the volume bar of candle index and adds the segments of the two averages. It reads
// volumePaneRect unchecked, so the caller must have made sure that the pane exists.
void ChartFrameBuilder::addVolumePiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &lines)
{
    const CandleEntity &p = m_candles[size_t(prev)];
    const CandleEntity &c = m_candles[size_t(index)];
    const QRectF &pane = *m_frame.volumePaneRect;
    if (c.vol != 0 && std::isfinite(c.vol)) {
        // Bars stand on 0; the average lines use the pane's min-to-max range.
        const double top = pane.bottom() - c.vol * m_frame.volumeBarFactor;
        const QRectF bar(QPointF(cx - kHalfBody, top), QPointF(cx + kHalfBody, pane.bottom()));
        // The test is strict: a candle that closes at its open gets the fall colour.
        const QRgb color = c.close > c.open ? m_in.colors.riseColor : m_in.colors.fallColor;
        // The height can still be 0 for a non-zero volume, for instance when the bar factor is 0.
        if (bar.height() != 0)
            m_frame.candleArea.push_back({ChartRole::volumeBar, ChartRectOp{bar.normalized(), color}});
    }
    const ChartValueScale &s = m_frame.volumeScale;
    const Field fields[] = {&CandleEntity::volumeMa5, &CandleEntity::volumeMa10};
    for (size_t k = 0; k < 2; ++k) {
        const auto from = drawable(p.*fields[k]);
        const auto to = drawable(c.*fields[k]);
        if (from && to && *from != 0)
            lines[k].segment({px, s.y(*from)}, {cx, s.y(*to)});
    }
}

// Pushes the MACD bar, if that state is chosen, and adds this candle's segments to the lines of
// the current indicator. The indexes into lines follow the series order set up in addCandleArea().
void ChartFrameBuilder::addSecondaryPiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &lines)
{
    const CandleEntity &p = m_candles[size_t(prev)];
    const CandleEntity &c = m_candles[size_t(index)];
    const ChartValueScale &s = m_frame.secondaryScale;
    auto line = [&](ChartLineSeries &series, Field field, bool skipZeroStart) {
        const auto from = drawable(p.*field);
        const auto to = drawable(c.*field);
        // Only the MACD lines skip a start at 0; for the oscillators and KDJ, 0 is an ordinary
        // reading and must not break the line.
        if (from && to && !(skipZeroStart && *from == 0))
            series.segment({px, s.y(*from)}, {cx, s.y(*to)});
    };
    switch (m_in.secondaryState) {
    case SecondaryState::MACD: {
        // A missing value becomes 0, which puts valueY on zeroY and so draws no bar.
        const double v = drawable(c.macdBar).value_or(0);
        const double zeroY = s.y(0);
        const double valueY = s.y(v);
        if (valueY != zeroY) {
            const bool rising = v > 0;
            // Bars grow from the zero line: with zeroY 300, a positive value at 280 fills 280 to
            // 300 and a negative one at 315 fills 300 to 315.
            const QRectF bar(QPointF(cx - kHalfMacdBar, rising ? valueY : zeroY),
                             QPointF(cx + kHalfMacdBar, rising ? zeroY : valueY));
            m_frame.candleArea.push_back({ChartRole::macdBar,
                                          ChartRectOp{bar.normalized(), rising ? m_in.colors.riseColor : m_in.colors.fallColor}});
        }
        line(lines[0], &CandleEntity::macdDif, true);
        line(lines[1], &CandleEntity::macdDea, true);
        break;
    }
    case SecondaryState::KDJ:
        line(lines[0], &CandleEntity::kdjK, false);
        line(lines[1], &CandleEntity::kdjD, false);
        line(lines[2], &CandleEntity::kdjJ, false);
        break;
    case SecondaryState::RSI:
        line(lines[0], &CandleEntity::rsi, false);
        break;
    case SecondaryState::WR:
        line(lines[0], &CandleEntity::wr, false);
        break;
    case SecondaryState::CCI:
        line(lines[0], &CandleEntity::cci, false);
        break;
    case SecondaryState::NONE:
        break;
    }
}

void ChartFrameBuilder::addValueAxisTexts()
{
    const QRgb color = m_in.colors.axisTextColor;
    const double h = textHeight();
    auto rightAligned = [&](const QString &text, double top) {
        m_frame.overlay.push_back({ChartRole::valueAxisText, textAt(text, color, {m_width - textWidth(text), top})});
    };
    if (!m_in.gridHidden) {
        const ChartValueScale &s = m_frame.mainScale;
        const int rows = kChartMetrics.gridRowCount;
        const double row = m_frame.mainPaneRect.height() / rows;
        for (int i = 0; i <= rows; ++i) {
            // Reverses the scale to get the value at each grid line. With a pane 200 high, 4 rows,
            // factor 2 and min 100, a row is 50 pixels and the labels read 200, 175, 150, 125,
            // 100. A factor of 0 cannot be divided by, so each label then shows the minimum.
            const double value = s.factor != 0 ? (rows - i) * row / s.factor + s.min : s.min;
            // The top label hangs below its grid line, where it stays clear of the legend; the
            // others stand on theirs, with their lower edge at row * i + topMargin.
            rightAligned(priceText(value), i == 0 ? kChartMetrics.topMargin : row * i - h + kChartMetrics.topMargin);
        }
    }
    if (m_frame.volumePaneRect)
        rightAligned(chartVolumeText(m_frame.volumeScale.max), m_frame.volumePaneRect->top() - kChartMetrics.paneGap);
    if (m_frame.secondaryPaneRect) {
        rightAligned(priceText(m_frame.secondaryScale.max), m_frame.secondaryPaneRect->top() - kChartMetrics.paneGap);
        rightAligned(priceText(m_frame.secondaryScale.min), m_frame.secondaryPaneRect->bottom() - h);
    }
}

// Writes one row of coloured text runs above each pane, with the values of the candle that
// legendCandle() picks. The main row is left out in line mode, which draws no MA or BOLL.
void ChartFrameBuilder::addLegends()
{
    const CandleEntity &c = legendCandle();
    const ChartColorSet &colors = m_in.colors;

    if (!m_in.lineMode && m_in.mainState != MainState::NONE) {
        std::vector<ChartTextRun> runs;
        if (m_in.mainState == MainState::MA) {
            const int periods[] = {5, 10, 20};
            const QRgb maColors[] = {colors.ma1Color, colors.ma2Color, colors.ma3Color};
            // The periods belong to maValues by position. Testing maValues in the loop condition
            // keeps a candle without averages from being dereferenced.
            for (size_t k = 0; k < 3 && c.maValues; ++k) {
                const double v = (*c.maValues)[k];
                if (v != 0)
                    runs.emplace_back(QStringLiteral("MA%1:").arg(periods[k]) + priceText(v) + kGap, maColors[k]);
            }
        } else {
            if (c.bollMiddle != 0.0)
                runs.emplace_back(QStringLiteral("BOLL:") + priceText(c.bollMiddle) + kGap, colors.ma1Color);
            if (c.bollUpper != 0.0)
                runs.emplace_back(QStringLiteral("UB:") + priceText(c.bollUpper) + kGap, colors.ma2Color);
            if (c.bollLower != 0.0)
                runs.emplace_back(QStringLiteral("LB:") + priceText(c.bollLower) + kGap, colors.ma3Color);
        }
        addTextRuns(ChartRole::mainLegendText, {5, m_frame.mainPaneRect.top() - kChartMetrics.topMargin}, runs);
    }

    if (m_frame.volumePaneRect) {
        std::vector<ChartTextRun> runs{{QStringLiteral("VOL:") + chartVolumeText(c.vol) + kGap, colors.volumeColor}};
        auto average = [&](const char *label, const std::optional<double> &v, QRgb color) {
            // Also hides averages that would round to zero: 0.00004 prints as 0.0000 and is
            // dropped, 0.00006 prints as 0.0001 and stays. fabs() keeps a tiny negative from
            // passing as "-0.0000".
            if (v && *v != 0 && QString::number(std::fabs(*v), 'f', 4) != u"0.0000")
                runs.emplace_back(QLatin1String(label) + chartVolumeText(*v) + kGap, color);
        };
        average("MA5:", c.volumeMa5, colors.ma1Color);
        average("MA10:", c.volumeMa10, colors.ma2Color);
        addTextRuns(ChartRole::volumeLegendText, {5, m_frame.volumePaneRect->top() - kChartMetrics.paneGap}, runs);
    }

    if (m_frame.secondaryPaneRect) {
        std::vector<ChartTextRun> runs;
        struct Entry {
            const char *label;
            Field field;
            QRgb color;
        };
        // A title, then each line's value unless it is 0.
        auto titled = [&](const char *title, std::initializer_list<Entry> entries) {
            runs.emplace_back(QLatin1String(title) + kGap, colors.axisTextColor);
            // An empty optional compares unequal to 0.0, so a missing value passes this test too
            // and priceText() receives the empty optional.
            for (const Entry &e : entries)
                if (c.*e.field != 0.0)
                    runs.emplace_back(QLatin1String(e.label) + priceText(c.*e.field) + kGap, e.color);
        };
        // Oscillators have no separate title, so their single entry is written even when the value
        // is 0.
        auto oscillator = [&](const char *label, const std::optional<double> &v) {
            runs.emplace_back(QLatin1String(label) + priceText(v) + kGap, colors.oscillatorColor);
        };
        switch (m_in.secondaryState) {
        case SecondaryState::MACD:
            titled("MACD(12,26,9)", {{"MACD:", &CandleEntity::macdBar, colors.macdTextColor},
                                     {"DIF:", &CandleEntity::macdDif, colors.macdDifColor},
                                     {"DEA:", &CandleEntity::macdDea, colors.macdDeaColor}});
            break;
        case SecondaryState::KDJ:
            titled("KDJ(9,1,3)", {{"K:", &CandleEntity::kdjK, colors.kdjKColor},
                                  {"D:", &CandleEntity::kdjD, colors.kdjDColor},
                                  {"J:", &CandleEntity::kdjJ, colors.kdjJColor}});
            break;
        case SecondaryState::RSI:
            oscillator("RSI(14):", c.rsi);
            break;
        case SecondaryState::WR:
            oscillator("WR(14):", c.wr);
            break;
        case SecondaryState::CCI:
            oscillator("CCI(14):", c.cci);
            break;
        case SecondaryState::NONE:
            break;
        }
        addTextRuns(ChartRole::secondaryLegendText, {5, m_frame.secondaryPaneRect->top() - kChartMetrics.paneGap},
                    runs);
    }
}

void ChartFrameBuilder::addMarks()
{
    if (m_in.lineMode)
        return;
    const double h = textHeight();
    // Draws a 20-pixel pointer from the candle and the price 5 pixels beyond it, always towards
    // the middle of the view so the text has room. In a view 400 wide, x 100 gives a line to 120
    // and text from 125; x 350 gives a line to 330 and text ending at 325.
    auto mark = [&](int index, double value, QRgb textColor) {
        const double x = m_frame.candleScreenX(index);
        const double y = m_frame.mainY(value);
        if (!std::isfinite(y))
            return;
        const QString text = priceText(value);
        const bool left = x < m_width / 2;
        const QPointF end(left ? x + 20 : x - 20, y);
        m_frame.overlay.push_back({ChartRole::markLine, ChartLineOp{QLineF({x, y}, end), m_in.colors.lowMarkColor, 1.0}});
        const double textLeft = left ? x + 25 : x - 25 - textWidth(text);
        m_frame.overlay.push_back({ChartRole::markText, textAt(text, textColor, {textLeft, y - h / 2})});
    };
    mark(m_frame.lowestLowIndex, m_frame.lowestLow, m_in.colors.lowMarkColor);
    mark(m_frame.highestHighIndex, m_frame.highestHigh, m_in.colors.highMarkColor);
}

void ChartFrameBuilder::addLastPrice()
{
    if (!m_in.showLastPrice)
        return;
    // This is the newest loaded candle, which may be scrolled out of view, so its price can lie
    // outside the visible range. At least one candle must exist.
    const CandleEntity &newest = m_candles.back();
    const double value = newest.close;
    const double highY = m_frame.mainY(m_frame.highestHigh);
    const double lowY = m_frame.mainY(m_frame.lowestLow);
    double y = m_frame.mainY(value);
    if (!std::isfinite(y) || !std::isfinite(highY) || !std::isfinite(lowY))
        return;
    // Holds the line between the high and low marks: with highY 40 and lowY 240, a price at y 260
    // is drawn at 240. std::clamp needs ordered bounds, hence min and max, and finite ones, hence
    // the test above.
    y = std::clamp(y, std::min(highY, lowY), std::max(highY, lowY));
    const QRgb color = value >= newest.open ? m_in.colors.lastPriceRiseColor : m_in.colors.lastPriceFallColor;
    // One-pixel dashes across the whole view.
    m_frame.overlay.push_back({ChartRole::lastPriceLine,
                               ChartDashedLineOp{QLineF(0, y, m_width, y), color, 1.0, kChartMetrics.dashLength,
                                                 kChartMetrics.dashGap}});
    const QString text = priceText(value);
    ChartTextOp label = textAt(text, m_in.colors.lastPriceTextColor, {m_width - textWidth(text), y - textHeight() / 2});
    // The box goes first so the text lies on it, and label.rect must be read before label is moved
    // away.
    m_frame.overlay.push_back({ChartRole::lastPriceBox, ChartRectOp{label.rect, color}});
    m_frame.overlay.push_back({ChartRole::lastPriceText, std::move(label)});
}

} // namespace quorvi::kline
