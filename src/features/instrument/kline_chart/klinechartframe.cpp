/*
 * Computes the geometry of one chart frame and the drawing operations for its background, grid and
 * date axis. build runs the steps in a fixed order: panes, visible candles, value ranges, scales,
 * then drawing. Each step writes into m_frame, and the later ones read it from there, so they
 * cannot be swapped freely. layoutKlineChart makes a builder for a single frame, and the returned
 * frame can then map screen points back to candles and prices with candleIndexAt and anchorAt.
 */
#include "klinechartbuilder.h"
#include "klinechartdate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvi::kline {

namespace {

// Starting values for a running maximum and minimum, which the first ordinary price replaces. If
// no finite value arrives, the maximum stays below the minimum.
constexpr double kSmallestPositive = std::numeric_limits<double>::denorm_min();
constexpr double kLargest = std::numeric_limits<double>::max();

// Values that are not finite (an indicator over inconsistent bars) never
// enter a range: they would leave no scale to draw with.
void raise(double &max, double value)
{
    if (std::isfinite(value))
        max = std::max(max, value);
}

void lower(double &min, double value)
{
    if (std::isfinite(value))
        min = std::min(min, value);
}

void widen(double &max, double &min, double value)
{
    raise(max, value);
    lower(min, value);
}

// An absent indicator value leaves the range as it is.
void widen(double &max, double &min, const std::optional<double> &value)
{
    if (value)
        widen(max, min, *value);
}

bool isTransparent(QRgb c)
{
    return qAlpha(c) == 0;
}

} // namespace

void ChartLineSeries::segment(QPointF from, QPointF to)
{
    if (from == to)
        return;
    // A segment that starts where the last run ended extends it: (0,0)-(5,3) and then (5,3)-(10,1)
    // make one polyline of three points. Any other start opens a new run, which keeps gaps in the
    // line. A run begins with two points, so its back() exists.
    if (!m_runs.empty() && m_runs.back().back() == from)
        m_runs.back().append(to);
    else
        m_runs.push_back(QPolygonF{from, to});
}

void ChartLineSeries::emitInto(ChartOpList &out)
{
    for (QPolygonF &run : m_runs)
        out.push_back({m_role, ChartPolylineOp{std::move(run), m_color, m_width}});
    // The polygons were moved out above, so the emptied runs are dropped and the series can be
    // filled again.
    m_runs.clear();
}

// m_in is a reference and m_candles a view, so the inputs must outlive the builder.
ChartFrameBuilder::ChartFrameBuilder(const KlineChartInputs &inputs, QSizeF size)
    : m_in(inputs)
    , m_candles(inputs.candles)
    , m_metrics(chartFont())
    , m_width(size.width())
    , m_height(size.height())
{
    m_frame.size = size;
    m_frame.candleCount = int(m_candles.size());
    // The view keeps the zoom within 0.5 … 2.2; a zoom that cannot divide
    // falls back to 1.
    m_frame.zoomX = std::isfinite(inputs.zoomX) && inputs.zoomX > 0 ? inputs.zoomX : 1;
    m_frame.dateTokens = chartDateTokens(m_candles);
}

// Can be called once per builder, since the frame is moved out at the end. Without candles the
// frame still gets its panes, scales, background and grid.
KlineChartFrame ChartFrameBuilder::build()
{
    layoutPanes();
    if (m_frame.hasCandles()) {
        layoutHorizontal();
        findExtremes();
        // The decimals come from the first candle of the whole series, not the first visible one,
        // so scrolling does not change how prices are written. Prices of 1.25, 1.3, 1.305 and 1.2
        // give 3.
        int decimals = 0;
        const CandleEntity &first = m_candles.front();
        for (double v : {first.open, first.close, first.high, first.low})
            decimals = std::max(decimals, klineFractionDigits(v));
        m_frame.priceDecimals = decimals;
    }
    buildScales();
    addBackground();
    if (!m_in.gridHidden)
        addGrid();
    if (m_frame.hasCandles()) {
        addCandleArea();
        addValueAxisTexts();
        addDateAxis();
        addLegends();
        addMarks();
        addLastPrice();
        if (selectionShown())
            addSelectionLabels();
    }
    // A member is not moved implicitly on return, so without std::move the whole frame would be
    // copied.
    return std::move(m_frame);
}

void ChartFrameBuilder::layoutPanes()
{
    const double top = kChartMetrics.topMargin;
    const double gap = kChartMetrics.paneGap;
    // A chart lower than its margins gets a plot height of 0, not a negative one.
    const double plot = std::max(0.0, m_height - top - kChartMetrics.dateStripHeight);
    // Each lower pane that is shown takes a fifth of the plot, and the main pane gets the rest. A
    // plot of 300 with both splits into 180, 60 and 60; hiding one gives its 60 to the main pane.
    const double volumeHeight = m_in.volumeHidden ? 0 : plot * 0.2;
    const double secondaryHeight = m_in.secondaryState == SecondaryState::NONE ? 0 : plot * 0.2;
    const double mainHeight = plot - volumeHeight - secondaryHeight;
    m_frame.plotHeight = plot;
    m_frame.mainPaneRect = QRectF(QPointF(0, top), QPointF(m_width, mainHeight + top));
    const double mainBottom = m_frame.mainPaneRect.bottom();
    // The gap is taken from the pane's own share, so the bottom of the lowest pane still meets the
    // top of the date strip.
    if (!m_in.volumeHidden)
        m_frame.volumePaneRect = QRectF(QPointF(0, mainBottom + gap), QPointF(m_width, mainBottom + volumeHeight));
    // volumeHeight is 0 when the volume pane is hidden, which moves this pane up into its place.
    if (m_in.secondaryState != SecondaryState::NONE)
        m_frame.secondaryPaneRect = QRectF(QPointF(0, mainBottom + volumeHeight + gap),
                                           QPointF(m_width, mainBottom + volumeHeight + secondaryHeight));
}

void ChartFrameBuilder::layoutHorizontal()
{
    const double zoom = m_frame.zoomX;
    m_frame.dataWidth = kChartMetrics.candleStep * m_frame.candleCount;
    const double limit = chartScrollLimit(m_frame.candleCount, m_width, zoom);
    m_frame.scrollLimit = limit;
    // The left edge of the chart is the negated offset. With a limit of 400, a scroll offset of 0
    // starts the view at chart x 400, the end of the data, and an offset of 400 starts it at 0.
    // This must be set before the map below is taken from the frame.
    m_frame.contentOffset = m_in.scrollOffset - limit;

    const ChartHorizontalMap map = m_frame.horizontal();
    m_frame.firstVisibleIndex = map.nearest(map.toChart(0));
    m_frame.lastVisibleIndex = map.nearest(map.toChart(m_width));
    // A selection beyond the visible candles is pulled to the nearest visible one.
    if (selectionShown())
        m_frame.selectedIndex = std::clamp(map.nearest(map.toChart(m_in.selectedX)), m_frame.firstVisibleIndex,
                                           m_frame.lastVisibleIndex);

    // The times are copied so that anchorAt can answer after the candles of the inputs are gone.
    m_frame.m_visibleTimes.reserve(size_t(m_frame.lastVisibleIndex - m_frame.firstVisibleIndex + 1));
    for (int i = m_frame.firstVisibleIndex; i <= m_frame.lastVisibleIndex; ++i)
        m_frame.m_visibleTimes.push_back(m_candles[size_t(i)].time);
}

// Looks at the visible candles only, so the value ranges follow the scroll position and the zoom.
void ChartFrameBuilder::findExtremes()
{
    double mainMax = kSmallestPositive, mainMin = kLargest;
    double volumeMax = kSmallestPositive, volumeMin = kLargest;
    double secondaryMax = kSmallestPositive, secondaryMin = kLargest;
    double highestHigh = kSmallestPositive, lowestLow = kLargest;
    int highIndex = 0, lowIndex = 0;

    for (int i = m_frame.firstVisibleIndex; i <= m_frame.lastVisibleIndex; ++i) {
        const CandleEntity &c = m_candles[size_t(i)];
        double top = c.high;
        double bottom = c.low;
        switch (m_in.mainState) {
        case MainState::MA:
            if (c.maValues) {
                for (double v : *c.maValues) {
                    if (!std::isfinite(v))
                        continue;
                    top = std::max(top, v);
                    // An average is 0 until its window is full, and such a 0 must not drag the
                    // range down. A candle with low 100 and averages 102, 99 and 0 gives a bottom
                    // of 99.
                    if (v != 0)
                        bottom = std::min(bottom, v);
                }
            } else {
                top = std::max(top, 0.0);
            }
            break;
        // The middle line lies between the two outer bands, so it needs no check.
        case MainState::BOLL:
            if (drawable(c.bollUpper))
                top = std::max(top, *c.bollUpper);
            if (drawable(c.bollLower))
                bottom = std::min(bottom, *c.bollLower);
            break;
        case MainState::NONE:
            break;
        }
        raise(mainMax, top);
        lower(mainMin, bottom);
        if (m_in.lineMode)
            widen(mainMax, mainMin, c.close);

        // Kept apart from mainMax, which indicators can push beyond the highest price. The strict
        // comparison keeps the earliest of several equal highs, and the lows below work the same
        // way.
        if (c.high > highestHigh) {
            highestHigh = c.high;
            highIndex = i;
        }
        if (c.low < lowestLow) {
            lowestLow = c.low;
            lowIndex = i;
        }

        if (!m_in.volumeHidden) {
            // A missing average counts as 0, which takes the minimum to 0 and leaves the maximum
            // to the other values.
            const double ma5 = c.volumeMa5.value_or(0);
            const double ma10 = c.volumeMa10.value_or(0);
            raise(volumeMax, std::max(std::max(ma5, ma10), c.vol));
            lower(volumeMin, std::min(std::min(ma5, ma10), c.vol));
        }

        switch (m_in.secondaryState) {
        case SecondaryState::MACD:
            if (c.macdBar) {
                widen(secondaryMax, secondaryMin, c.macdDif);
                widen(secondaryMax, secondaryMin, c.macdDea);
                widen(secondaryMax, secondaryMin, c.macdBar);
            }
            break;
        case SecondaryState::KDJ:
            if (c.kdjD) {
                widen(secondaryMax, secondaryMin, c.kdjK);
                widen(secondaryMax, secondaryMin, c.kdjD);
                widen(secondaryMax, secondaryMin, c.kdjJ);
            }
            break;
        case SecondaryState::RSI:
            widen(secondaryMax, secondaryMin, c.rsi);
            break;
        case SecondaryState::CCI:
            widen(secondaryMax, secondaryMin, c.cci);
            break;
        case SecondaryState::WR:
        case SecondaryState::NONE:
            break;
        }
    }
    // This indicator runs from -100 to 0 by definition, so its range is fixed and not read from
    // the candles.
    if (m_in.secondaryState == SecondaryState::WR) {
        secondaryMax = 0;
        secondaryMin = -100;
    }

    m_frame.mainMax = mainMax;
    m_frame.mainMin = mainMin;
    m_frame.volumeMax = volumeMax;
    m_frame.volumeMin = volumeMin;
    m_frame.secondaryMax = secondaryMax;
    m_frame.secondaryMin = secondaryMin;
    m_frame.highestHigh = highestHigh;
    m_frame.highestHighIndex = highIndex;
    m_frame.lowestLow = lowestLow;
    m_frame.lowestLowIndex = lowIndex;
}

void ChartFrameBuilder::buildScales()
{
    const QRectF &main = m_frame.mainPaneRect;
    // The scale is inset by 5 at the top and the bottom, so the extremes do not touch the pane's
    // edges.
    m_frame.mainScale = ChartValueScale::make(m_frame.mainMax, m_frame.mainMin, main.top() + 5, main.height() - 10);
    if (m_frame.volumePaneRect) {
        const QRectF &r = *m_frame.volumePaneRect;
        m_frame.volumeScale = ChartValueScale::make(m_frame.volumeMax, m_frame.volumeMin, r.top(), r.height());
        // Bar heights are measured from 0, not from the lowest volume. A pane of 60 with a maximum
        // of 3000 gives 0.02 per unit, so a volume of 1500 is 30 high. A maximum that cannot
        // divide gives a factor of 0.
        const double barFactor = r.height() / m_frame.volumeScale.max;
        m_frame.volumeBarFactor = std::isfinite(barFactor) && barFactor > 0 ? barFactor : 0;
    }
    if (m_frame.secondaryPaneRect) {
        const QRectF &r = *m_frame.secondaryPaneRect;
        m_frame.secondaryScale = ChartValueScale::make(m_frame.secondaryMax, m_frame.secondaryMin, r.top(), r.height());
    }
}

void ChartFrameBuilder::addBackground()
{
    const auto &colors = m_in.colors.backgroundGradient;
    if (isTransparent(colors[0]) && isTransparent(colors[1]))
        return;
    const double gap = kChartMetrics.paneGap;
    // The rectangles take in the top margin and the gaps above the lower panes, so no bare strips
    // are left between them. Each one runs through the gradient anew.
    std::vector<QRectF> rects{QRectF(0, 0, m_width, m_frame.mainPaneRect.height() + kChartMetrics.topMargin)};
    if (m_frame.volumePaneRect)
        rects.emplace_back(QPointF(0, m_frame.volumePaneRect->top() - gap), QPointF(m_width, m_frame.volumePaneRect->bottom()));
    if (m_frame.secondaryPaneRect)
        rects.emplace_back(QPointF(0, m_frame.secondaryPaneRect->top() - gap),
                           QPointF(m_width, m_frame.secondaryPaneRect->bottom()));
    rects.emplace_back(QPointF(0, m_height - kChartMetrics.dateStripHeight), QPointF(m_width, m_height));
    for (const QRectF &r : rects)
        m_frame.underlay.push_back({ChartRole::background, ChartGradientRectOp{r, colors[0], colors[1]}});
}

void ChartFrameBuilder::addGrid()
{
    const QRgb color = m_in.colors.gridColor;
    const double stroke = 0.5;
    const int rows = kChartMetrics.gridRowCount;
    const int columns = kChartMetrics.gridColumnCount;
    auto line = [&](QPointF a, QPointF b) {
        m_frame.underlay.push_back({ChartRole::grid, ChartLineOp{QLineF(a, b), color, stroke}});
    };
    auto verticals = [&](double top, double bottom) {
        // The count is inclusive, so n columns give n + 1 lines, with both edges among them. The
        // rows below do the same.
        for (int i = 0; i <= columns; ++i) {
            const double x = i * m_width / columns;
            line({x, top}, {x, bottom});
        }
    };

    const QRectF &main = m_frame.mainPaneRect;
    for (int i = 0; i <= rows; ++i) {
        const double y = kChartMetrics.topMargin + i * main.height() / rows;
        line({0, y}, {main.width(), y});
    }
    verticals(kChartMetrics.topMargin / 3, main.bottom());
    if (m_frame.volumePaneRect) {
        const QRectF &r = *m_frame.volumePaneRect;
        // The volume pane gets no line of its own at the top; the last row line of the main pane
        // already parts the two.
        line({0, r.bottom()}, {r.width(), r.bottom()});
        verticals(r.top() - kChartMetrics.paneGap, r.bottom());
    }
    if (m_frame.secondaryPaneRect) {
        const QRectF &r = *m_frame.secondaryPaneRect;
        line({0, r.top()}, {r.width(), r.top()});
        line({0, r.bottom()}, {r.width(), r.bottom()});
        verticals(r.top() - kChartMetrics.paneGap, r.bottom());
    }
}

void ChartFrameBuilder::addDateAxis()
{
    const ChartHorizontalMap map = m_frame.horizontal();
    const double half = kChartMetrics.candleStep / 2;
    // Labels stand at the grid columns. A column more than half a candle step outside the visible
    // candles has no candle to name and is skipped.
    const double from = ChartHorizontalMap::centreX(m_frame.firstVisibleIndex) - half;
    const double to = ChartHorizontalMap::centreX(m_frame.lastVisibleIndex) + half;
    const int columns = kChartMetrics.gridColumnCount;
    // A label that would run into the one before it (a narrow chart, where
    // the edge labels are pushed inwards) is left out.
    constexpr double kLabelGap = 6;
    // Starts one gap left of the edge, so that a first label at 0 passes the test below.
    double lastRight = -kLabelGap;
    for (int i = 0; i <= columns; ++i) {
        const double screenX = i * m_width / columns;
        const double chartX = map.toChart(screenX);
        if (chartX < from || chartX > to)
            continue;
        const CandleEntity &c = m_candles[size_t(map.nearest(chartX))];
        // fromMSecsSinceEpoch gives local time, so the labels follow the time zone of the device.
        const QString text = formatChartDate(QDateTime::fromMSecsSinceEpoch(c.time), m_frame.dateTokens);
        const double w = textWidth(text);
        const double h = textHeight();
        // The label is centred on its column and pushed inwards at the edges: on a width of 300, a
        // label of 60 at the last column starts at 240, not 270. The inner max keeps the upper
        // bound from falling below 0, which std::clamp does not allow.
        const double left = std::clamp(screenX - w / 2, 0.0, std::max(0.0, m_width - w));
        if (left < lastRight + kLabelGap)
            continue;
        lastRight = left + w;
        // Centres the text in the strip: a strip of 20 and a text of 12 leave 4 above and below.
        const double top = m_height - (kChartMetrics.dateStripHeight - h) / 2 - h;
        m_frame.overlay.push_back({ChartRole::dateAxisText, textAt(text, m_in.colors.axisTextColor, {left, top})});
    }
}

ChartTextOp ChartFrameBuilder::textAt(const QString &text, QRgb color, QPointF topLeft) const
{
    // The ascent goes along because text is drawn from its baseline, which lies that far below the
    // top of the rectangle.
    return ChartTextOp{QRectF(topLeft, QSizeF(textWidth(text), textHeight())), m_metrics.ascent(), text, color};
}

void ChartFrameBuilder::addTextRuns(ChartRole role, QPointF topLeft, const std::vector<ChartTextRun> &runs)
{
    double x = topLeft.x();
    for (const auto &[text, color] : runs) {
        ChartTextOp op = textAt(text, color, {x, topLeft.y()});
        // The next run starts where this one ends, so any space between them must be part of the
        // texts.
        x = op.rect.right();
        m_frame.overlay.push_back({role, std::move(op)});
    }
}

QString ChartFrameBuilder::priceText(const std::optional<double> &value) const
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("0.00");
    return QString::number(*value, 'f', m_frame.priceDecimals);
}

const CandleEntity &ChartFrameBuilder::legendCandle() const
{
    if (selectionShown() && m_frame.selectedIndex)
        return m_candles[size_t(*m_frame.selectedIndex)];
    // Needs at least one candle; build calls addLegends only when there are some.
    return m_candles.back();
}

int KlineChartFrame::candleIndexAt(double screenX) const
{
    if (!hasCandles())
        return -1;
    const ChartHorizontalMap map = horizontal();
    // Positions beside the candles give the nearest visible one. -1 is returned only for a chart
    // without candles.
    return std::clamp(map.nearest(map.toChart(screenX)), firstVisibleIndex, lastVisibleIndex);
}

std::optional<ChartAnchor> KlineChartFrame::anchorAt(QPointF point) const
{
    if (!hasCandles())
        return std::nullopt;
    const double x = std::clamp(point.x(), 0.0, size.width());
    const double y = std::clamp(point.y(), mainPaneRect.top(), mainPaneRect.bottom());
    const int index = candleIndexAt(x);
    // m_visibleTimes starts at the first visible candle: with 40 as the first, candle 43 is in
    // slot 3. The anchor holds a time and a price, not pixels, so it keeps its meaning when the
    // chart is scrolled or zoomed.
    return ChartAnchor{m_visibleTimes[size_t(index - firstVisibleIndex)], mainPrice(y)};
}

KlineChartFrame layoutKlineChart(const KlineChartInputs &inputs, QSizeF size)
{
    return ChartFrameBuilder(inputs, size).build();
}

QString chartVolumeText(double value)
{
    if (value >= 1e9)
        return QString::number(value / 1e9, 'f', 2) + QLatin1Char('B');
    if (value >= 1e6)
        return QString::number(value / 1e6, 'f', 2) + QLatin1Char('M');
    // Thousands are shortened only from 10000 on, although the divisor is 1000: 25000 gives
    // "25.00K", while 5000 gives "5000.0000". The unit is chosen before rounding, so 999999 gives
    // "1000.00K".
    if (value >= 1e4)
        return QString::number(value / 1e3, 'f', 2) + QLatin1Char('K');
    return QString::number(value, 'f', 4);
}

} // namespace quorvi::kline
