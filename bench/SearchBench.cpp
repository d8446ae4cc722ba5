#include <benchmark/benchmark.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <thread>

#include "game/GameJson.h"
#include "game/MoveSearch.h"

namespace tarnwick {

namespace {

const char* const Fixtures[] = {"midgame", "nine_play_line", "wild_waste", "stars_and_locks",
                                "many_wilds"};

void LoadFixture(benchmark::State& bench, CardsData& state) {
    const std::string path =
        std::string(TARNWICK_BENCH_FIXTURES) + "/" + Fixtures[bench.range(0)] + ".json";
    if (Expected<CardsData> loaded = LoadPositionFile(path); loaded) {
        state = std::move(loaded).Value();
    } else {
        bench.SkipWithError(loaded.ErrorText().c_str());
    }
    bench.SetLabel(
        std::string(Fixtures[bench.range(0)]) +
        (bench.range(1) == static_cast<int>(SearchEngine::Fast) ? " fast" : " reference"));
}

// One search at the full hint depth. The second argument is the engine: 0 fast, 1 reference.
void BM_SearchMovesDepth8(benchmark::State& bench) {
    CardsData state;
    LoadFixture(bench, state);
    int result = 0;
    for (auto _ : bench) {
        std::vector<Move> line;
        SearchOptions options;
        options.engine = static_cast<SearchEngine>(bench.range(1));
        result = SearchLine(state, line, 8, options).result;
        benchmark::DoNotOptimize(line.data());
    }
    bench.counters["result"] = result;
}

// The deepening of hint selection: depths 8 down to 0 until some line exists.
void BM_HintDeepening(benchmark::State& bench) {
    CardsData state;
    LoadFixture(bench, state);
    int foundDepth = -1;
    for (auto _ : bench) {
        foundDepth = -1;
        for (int depth = 8; depth >= 0; --depth) {
            std::vector<Move> line;
            SearchOptions options;
            options.engine = static_cast<SearchEngine>(bench.range(1));
            if (SearchLine(state, line, depth, options).result > 0 && !line.empty()) {
                foundDepth = depth;
                break;
            }
        }
        benchmark::DoNotOptimize(foundDepth);
    }
    bench.counters["depth"] = foundDepth;
}

}  // namespace

BENCHMARK(BM_SearchMovesDepth8)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintDeepening)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

namespace {

// How long a running search takes to return once a stop is requested: the heaviest fixture,
// stopped 20 ms in, searched for lines of nine plays by the reference and of sixteen by the
// fast engine, which finishes nine in a few milliseconds.
void BM_StopLatency(benchmark::State& bench) {
    CardsData state;
    LoadFixture(bench, state);
    SearchOptions options;
    options.engine = static_cast<SearchEngine>(bench.range(1));
    const int maxDepth = options.engine == SearchEngine::Fast ? 15 : 8;
    for (auto _ : bench) {
        std::stop_source stop;
        std::chrono::steady_clock::time_point stoppedAt;
        options.control.stop = stop.get_token();
        std::thread searcher([&] {
            std::vector<Move> line;
            SearchLine(state, line, maxDepth, options);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stoppedAt = std::chrono::steady_clock::now();
        stop.request_stop();
        searcher.join();
        const std::chrono::duration<double> latency = std::chrono::steady_clock::now() - stoppedAt;
        bench.SetIterationTime(latency.count());
    }
}

}  // namespace

BENCHMARK(BM_StopLatency)
    ->Args({4, static_cast<int>(SearchEngine::Fast)})
    ->Args({4, static_cast<int>(SearchEngine::Reference)})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace tarnwick
