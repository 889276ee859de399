#include "benchpeer.h"
#include "klinechartcontroller.h"
#include "klinechartpainter.h"
#include "klineindicators.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace quorvi::kline;

namespace {

std::vector<CandleEntity> makeCandles(int n)
{
    std::vector<CandleEntity> out;
    out.reserve(size_t(n));
    double close = 100;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = std::max(1.0, open + std::sin(i * 0.21) * 1.6 + ((i * 37) % 11 - 5) * 0.35);
        out.emplace_back(open, std::max(open, close) + 0.5, std::min(open, close) - 0.4, close,
                         800 + (i * 53) % 700, std::nullopt, 1'700'000'000'000 + qint64(i) * 3'600'000);
    }
    return out;
}

// A 1400 × 800 frame at zoom 0.5 scrolled so that the candles fill the view:
// about 250 visible candles, volume, the MACD pane, grid and last price.
KlineChartInputs frameInputs(const std::vector<CandleEntity> &candles, MainState overlay, bool lineMode = false)
{
    KlineChartInputs in;
    in.candles = candles;
    in.zoomX = 0.5;
    in.scrollOffset = 200;
    in.mainState = overlay;
    in.secondaryState = SecondaryState::MACD;
    in.gridHidden = false;
    in.lineMode = lineMode;
    if (lineMode) {
        // As the chart panel styles the price line.
        in.style.lineModeWidth = in.style.lineModeMinWidth = in.style.lineModeMaxWidth = 2;
        in.colors.lineModeColor = 0xFF00B670;
        in.colors.lineModeFillTop = 0x8C00B670;
    }
    return in;
}

const QSize kFrameSize(1400, 800);

// What a frame draws, counted by a paint device that draws nothing:
// rectangles (candle bodies, volume and histogram bars, fills), polylines
// and their points (indicator lines, wicks and grid lines as two-point
// lines), paths and texts.
struct DrawCounts {
    long rects = 0;
    long polylines = 0;
    long polylinePoints = 0;
    long paths = 0;
    long texts = 0;
};

class CountingEngine : public QPaintEngine {
public:
    DrawCounts counts;
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawRects(const QRectF *, int n) override { counts.rects += n; }
    void drawRects(const QRect *, int n) override { counts.rects += n; }
    void drawLines(const QLineF *, int n) override
    {
        counts.polylines += n;
        counts.polylinePoints += 2L * n;
    }
    void drawLines(const QLine *, int n) override
    {
        counts.polylines += n;
        counts.polylinePoints += 2L * n;
    }
    void drawPolygon(const QPointF *, int n, PolygonDrawMode) override
    {
        ++counts.polylines;
        counts.polylinePoints += n;
    }
    void drawPolygon(const QPoint *, int n, PolygonDrawMode) override
    {
        ++counts.polylines;
        counts.polylinePoints += n;
    }
    void drawPath(const QPainterPath &path) override
    {
        ++counts.paths;
        ++counts.polylines;
        counts.polylinePoints += path.elementCount();
    }
    void drawEllipse(const QRectF &) override { ++counts.rects; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++counts.rects; }
    void drawTextItem(const QPointF &, const QTextItem &) override { ++counts.texts; }
};

class CountingDevice : public QPaintDevice {
public:
    mutable CountingEngine engine;
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return kFrameSize.width();
        case PdmHeight:
            return kFrameSize.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

DrawCounts countFrame(const KlineChartInputs &inputs)
{
    CountingDevice device;
    QPainter p(&device);
    KlineChartPainter painter(inputs);
    painter.paint(p, QSizeF(kFrameSize));
    p.end();
    return device.engine.counts;
}

// A plain QPainter loop drawing the counted rectangles and polylines (of
// the counted points) into the same image, antialiased, with one pen and
// brush: the cost of the drawing alone, without layout or indicators.
void paintPlainLoop(QImage &image, const DrawCounts &c)
{
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF00B670), 1));
    p.setBrush(QColor(0xFFE64C4C));
    const int w = kFrameSize.width(), h = kFrameSize.height();
    for (long i = 0; i < c.rects; ++i) {
        const int x = int((i * 5) % w);
        p.drawRect(QRectF(x, (i * 7) % (h - 40), 4, 30));
    }
    const long points = c.polylines > 0 ? std::max(2L, c.polylinePoints / c.polylines) : 0;
    QPolygonF line(static_cast<int>(points));
    for (long i = 0; i < c.polylines; ++i) {
        for (long k = 0; k < points; ++k)
            line[int(k)] = QPointF(double(k) * w / double(points), h / 2.0 + std::sin(double(k + i) * 0.3) * 100);
        p.drawPolyline(line);
    }
}

} // namespace

static void BM_ComputeIndicators(benchmark::State &state)
{
    auto candles = makeCandles(int(state.range(0)));
    for (auto _ : state) {
        computeIndicators(candles);
        benchmark::DoNotOptimize(candles.back().cci);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeIndicators)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Layout and paint of one frame into a raster image, as a chart item does
// once per update; the argument is the number of loaded candles.
template <MainState Overlay, bool LineMode = false>
static void BM_ChartFrame(benchmark::State &state)
{
    auto candles = makeCandles(int(state.range(0)));
    computeIndicators(candles);
    const KlineChartInputs inputs = frameInputs(candles, Overlay, LineMode);
    QImage image(kFrameSize, QImage::Format_ARGB32_Premultiplied);
    int visible = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        KlineChartPainter painter(inputs);
        painter.paint(p, QSizeF(kFrameSize));
        visible = painter.frame()->lastVisibleIndex - painter.frame()->firstVisibleIndex + 1;
    }
    state.counters["visible"] = visible;

    // Beside it: the plain loop drawing as many rectangles and polylines.
    const DrawCounts counts = countFrame(inputs);
    state.counters["rects"] = double(counts.rects);
    state.counters["polylines"] = double(counts.polylines);
    QImage plain(kFrameSize, QImage::Format_ARGB32_Premultiplied);
    quorvi::bench::reportBeside(
        state,
        [&] {
            image.fill(Qt::transparent);
            QPainter p(&image);
            KlineChartPainter painter(inputs);
            painter.paint(p, QSizeF(kFrameSize));
        },
        {{"qpainter", [&] { paintPlainLoop(plain, counts); }}}, 1);
}
BENCHMARK(BM_ChartFrame<MainState::MA>)->Name("BM_ChartFrame_MA_MACD")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFrame<MainState::BOLL>)->Name("BM_ChartFrame_BOLL_MACD")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFrame<MainState::NONE, true>)->Name("BM_ChartFrame_LineMode_MACD")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The geometry pass alone.
static void BM_ChartLayout(benchmark::State &state)
{
    auto candles = makeCandles(int(state.range(0)));
    computeIndicators(candles);
    const KlineChartInputs inputs = frameInputs(candles, MainState::MA);
    for (auto _ : state) {
        KlineChartFrame f = layoutKlineChart(inputs, QSizeF(kFrameSize));
        benchmark::DoNotOptimize(f.candleArea.size());
    }
}
BENCHMARK(BM_ChartLayout)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A tick into the newest candle of a loaded chart: the candle moves and its
// indicators are brought up to date (the figure beside it is
// BM_ComputeIndicators, the whole-list pass an update would otherwise need).
static void BM_TickIntoNewestCandle(benchmark::State &state)
{
    quorvi::KlineChartController chart(quorvi::MarketType::crypto, QStringLiteral("BTCUSDT"));
    chart.resetCandles(makeCandles(int(state.range(0))));
    quorvi::KlineTickEvent tick;
    tick.push.market = QStringLiteral("crypto");
    tick.push.ticker = QStringLiteral("BTCUSDT");
    tick.push.time = QDateTime::fromMSecsSinceEpoch(chart.candles().back().time + 60'000);
    const quorvi::Decimal prices[] = {quorvi::Decimal::parse("101.25"), quorvi::Decimal::parse("99.5")};
    int i = 0;
    for (auto _ : state) {
        tick.push.open = prices[i++ & 1];
        chart.applyKlineTick(tick);
        benchmark::DoNotOptimize(chart.candles().back().macdBar);
    }
    state.counters["candles"] = double(chart.candleCount());
}
BENCHMARK(BM_TickIntoNewestCandle)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One frame of a pan (layout and paint at a new scroll offset); the
// argument is the number of loaded candles.
static void BM_PanFrame(benchmark::State &state)
{
    auto candles = makeCandles(int(state.range(0)));
    computeIndicators(candles);
    KlineChartInputs inputs = frameInputs(candles, MainState::MA);
    QImage image(kFrameSize, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        inputs.scrollOffset = 200 + (step++ % 40) * 7.5;
        image.fill(Qt::transparent);
        QPainter p(&image);
        KlineChartPainter painter(inputs);
        painter.layout(QSizeF(kFrameSize));
        painter.paint(p, QSizeF(kFrameSize));
    }
}
BENCHMARK(BM_PanFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The limit of a pan frame: a raw QPainter loop drawing as many rectangles
// and polylines (of the same sizes) into the same image as the chart's frame
// holds, texts left out.
static void BM_RawPainterLimit(benchmark::State &state)
{
    auto candles = makeCandles(1000);
    computeIndicators(candles);
    const KlineChartFrame frame = layoutKlineChart(frameInputs(candles, MainState::MA), QSizeF(kFrameSize));
    std::vector<QRectF> rects;
    std::vector<QPolygonF> lines;
    for (const ChartOpList *list : {&frame.underlay, &frame.candleArea, &frame.overlay}) {
        for (const ChartOp &op : *list) {
            const bool zoomed = list == &frame.candleArea;
            const auto toScreen = [&](QPointF pt) {
                return zoomed ? QPointF((pt.x() + frame.contentOffset) * frame.zoomX, pt.y()) : pt;
            };
            if (const auto *r = std::get_if<ChartRectOp>(&op.shape))
                rects.emplace_back(toScreen(r->rect.topLeft()), toScreen(r->rect.bottomRight()));
            else if (const auto *l = std::get_if<ChartPolylineOp>(&op.shape)) {
                QPolygonF pts;
                for (QPointF pt : l->points)
                    pts << toScreen(pt);
                lines.push_back(pts);
            }
        }
    }
    QImage image(kFrameSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF &r : rects)
            p.fillRect(r, QColor(0xFF4DAA90));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0xFFC9B885), 1));
        for (const QPolygonF &l : lines)
            p.drawPolyline(l);
    }
    state.counters["rects"] = double(rects.size());
    state.counters["polylines"] = double(lines.size());
}
BENCHMARK(BM_RawPainterLimit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
