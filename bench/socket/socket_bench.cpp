// A ticker frame from its bytes to the TickerEvent its subscriber receives:
// decoding, dispatch, parsing and delivery on the event bus, on one core;
// beside QJsonDocument's parsing of the same frames alone, and beside
// simdjson's On-Demand reading of the same fields from the same bytes (the
// limit of any reader of these frames).
#include "benchpeer.h"
#include "eventbus.h"
#include "socketdispatcher.h"
#include "socketevents.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string_view>
#include <vector>

namespace {

// Frames as the platform sends them: twenty instruments, prices as texts.
QList<QByteArray> tickerFrames()
{
    QList<QByteArray> frames;
    for (int i = 0; i < 20; ++i) {
        const QString price = QString::number(100.0 + i * 7.31, 'f', 2);
        const QJsonObject content{
            {"marketType", i % 7}, {"ticker", QStringLiteral("TICK%1").arg(i)}, {"time", "1700000000123"},
            {"change", "1.25"}, {"percent", "0.66"}, {"high", price}, {"low", price}, {"ask", price},
            {"bid", price}, {"open", price}, {"close", price}, {"volume", "123456"}, {"number", 4321},
            {"quoteVolume", "15432100.75"},
        };
        const QJsonObject frame{
            {"action", 3}, {"fromUserId", QJsonValue::Null}, {"targetUserId", QJsonValue::Null},
            {"timestamp", "1700000000123"}, {"msgType", 0}, {"msgId", "1700000000123"}, {"content", content},
        };
        frames << QJsonDocument(frame).toJson(QJsonDocument::Compact);
    }
    return frames;
}

// Resident and peak memory of this process in kB, from /proc.
long procStatusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Pipeline {
    quorvi::SocketDispatcher dispatcher;
    QObject subscriber;
    long delivered = 0;
    QList<QByteArray> frames = tickerFrames();

    Pipeline()
    {
        quorvi::appEventBus().subscribe<quorvi::TickerEvent>(&subscriber, [this](const quorvi::TickerEvent &e) {
            delivered += e.push.number;
        });
    }
    // n frames in, then every event delivered.
    void run(int n)
    {
        for (int i = 0; i < n; ++i)
            dispatcher.onSocketData(frames[i % frames.size()]);
        QCoreApplication::sendPostedEvents();
    }
};

// QJsonDocument's parsing of the frames alone: no field is read.
struct QJsonPeer {
    QList<QByteArray> frames = tickerFrames();
    qsizetype keys = 0;
    void run(int n)
    {
        for (int i = 0; i < n; ++i)
            keys += QJsonDocument::fromJson(frames[i % frames.size()]).object().size();
    }
};

// simdjson reading every field the ticker path reads, as text, integer or
// null, from the same bytes (copied once into padded buffers, as a reader
// of the socket would keep them).
struct SimdjsonPeer {
    std::vector<simdjson::padded_string> frames;
    simdjson::ondemand::parser parser;
    std::size_t sum = 0;
    SimdjsonPeer()
    {
        for (const QByteArray &f : tickerFrames())
            frames.emplace_back(std::string_view(f.constData(), std::size_t(f.size())));
    }
    void run(int n)
    {
        static constexpr const char *kTexts[] = {"ticker", "time",  "change", "percent", "high",  "low",
                                                 "ask",    "bid",   "open",   "close",   "volume", "quoteVolume"};
        for (int i = 0; i < n; ++i) {
            auto doc = parser.iterate(frames[std::size_t(i) % frames.size()]);
            simdjson::ondemand::object frame = doc.get_object();
            sum += std::size_t(int64_t(frame["action"]));
            sum += frame["fromUserId"].is_null();
            sum += frame["targetUserId"].is_null();
            sum += std::string_view(frame["timestamp"]).size();
            sum += std::size_t(int64_t(frame["msgType"]));
            sum += std::string_view(frame["msgId"]).size();
            simdjson::ondemand::object content = frame["content"].get_object();
            sum += std::size_t(int64_t(content["marketType"]));
            for (const char *key : kTexts)
                sum += std::string_view(content[key]).size();
            sum += std::size_t(int64_t(content["number"]));
        }
    }
};

} // namespace

// Frames per second: items_per_second, in batches of 1000 frames; beside
// the two peers (speed_vs_qjson, speed_vs_simdjson).
static void BM_TickerFrameToEvent(benchmark::State &state)
{
    Pipeline p;
    for (auto _ : state)
        p.run(1000);
    benchmark::DoNotOptimize(p.delivered);
    state.SetItemsProcessed(state.iterations() * 1000);

    QJsonPeer qjson;
    SimdjsonPeer simd;
    quorvi::bench::reportBeside(state, [&] { p.run(1000); },
                                {{"qjson", [&] { qjson.run(1000); }}, {"simdjson", [&] { simd.run(1000); }}}, 1000);
    benchmark::DoNotOptimize(qjson.keys);
    benchmark::DoNotOptimize(simd.sum);
}
BENCHMARK(BM_TickerFrameToEvent);

// A million frames: resident memory before and after, and the peak.
static void BM_TickerMillionFramesMemory(benchmark::State &state)
{
    Pipeline p;
    p.run(10'000); // warm-up: caches, the bus's queue
    const long before = procStatusKb("VmRSS:");
    const long peakBefore = procStatusKb("VmHWM:");
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            p.run(1000);
    state.counters["rss_kb_before"] = double(before);
    state.counters["rss_kb_after"] = double(procStatusKb("VmRSS:"));
    state.counters["peak_kb_before"] = double(peakBefore);
    state.counters["peak_kb_after"] = double(procStatusKb("VmHWM:"));
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_TickerMillionFramesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
