#include "klinechartpainter.h"
#include "klineindicators.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
