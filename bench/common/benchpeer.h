#pragma once

// A benchmark's figure beside the limit or the peer of its path, measured
// in the same run. On a shared machine an absolute figure says little; the
// ratio of two paths measured side by side, on the same core and in turns,
// is what the targets are.
//
//   for (auto _ : state) path();            // Google Benchmark's own figure
//   quorvi::bench::reportBeside(state, path, {{"qjson", peer}}, itemsPerCall);
//
// prints, per peer, "<name>_per_s" (the peer's items a second) and
// "speed_vs_<name>" (the path's rate ÷ the peer's: 1 is as fast as the
// peer, 0.2 a fifth of its speed), and "path_per_s", the path's rate in the
// same measurement.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvi::bench {

struct Peer {
    std::string name;
    std::function<void()> run; // one call does `itemsPerCall` items, as the path's call does
};

// The process's CPU time (every thread: the chat store's worker too). On
// a loaded machine a program waits for a core much of the time; CPU time
// counts the work alone, so that the path and its peer compare fairly.
struct ProcessCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ProcessCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
    }
};

// Items a second (of CPU time) of one call repeated for about `seconds`;
// short calls go in batches between two readings of the clock.
inline double itemsPerSecond(const std::function<void()> &call, double itemsPerCall, double seconds)
{
    using Clock = ProcessCpuClock;
    call(); // warm: caches, lazily made state
    long calls = 0;
    long batch = 1;
    const auto start = Clock::now();
    auto last = start;
    for (;;) {
        for (long k = 0; k < batch; ++k)
            call();
        calls += batch;
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() >= seconds)
            return double(calls) * itemsPerCall / std::chrono::duration<double>(now - start).count();
        if (now - last < std::chrono::milliseconds(1) && batch < (1L << 20))
            batch *= 2;
        last = now;
    }
}

// The path and each peer in turns, five rounds of about 0.2 s of CPU time each; the
// best round of each counts (the least disturbed by other work).
inline void reportBeside(benchmark::State &state, const std::function<void()> &path, const std::vector<Peer> &peers,
                         double itemsPerCall, double roundSeconds = 0.2)
{
    double best = 0;
    std::vector<double> bestPeer(peers.size(), 0);
    for (int round = 0; round < 5; ++round) {
        best = std::max(best, itemsPerSecond(path, itemsPerCall, roundSeconds));
        for (std::size_t i = 0; i < peers.size(); ++i)
            bestPeer[i] = std::max(bestPeer[i], itemsPerSecond(peers[i].run, itemsPerCall, roundSeconds));
    }
    state.counters["path_per_s"] = best;
    for (std::size_t i = 0; i < peers.size(); ++i) {
        state.counters[peers[i].name + "_per_s"] = bestPeer[i];
        state.counters["speed_vs_" + peers[i].name] = bestPeer[i] > 0 ? best / bestPeer[i] : 0;
    }
}

} // namespace quorvi::bench
