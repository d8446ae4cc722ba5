#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/AllocationMeter.h"
#include "game/GameJson.h"
#include "game/MoveSearch.h"
#include "practice/players/ModelPlayer.h"
#include "practice/players/PlayedPositions.h"

// Both search engines on the same positions in one run, with the ratio of their times: the
// fixture suite at the full hint depth, and the deepening of hint selection on positions of
// real play of the practice table. Run with --benchmark_filter=Engines.

namespace tarnwick {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int HintDepth = 8;
constexpr std::size_t PlayedPositionCount = 10000;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

SearchOptions Engine(SearchEngine engine) {
    SearchOptions options;
    options.engine = engine;
    return options;
}

std::vector<std::unique_ptr<CardsData>> LoadFixtures() {
    std::vector<std::unique_ptr<CardsData>> fixtures;
    for (const char* name :
         {"midgame", "nine_play_line", "wild_waste", "stars_and_locks", "many_wilds"}) {
        Expected<CardsData> state =
            LoadPositionFile(std::string(TARNWICK_BENCH_FIXTURES) + "/" + name + ".json");
        if (state) {
            fixtures.push_back(std::make_unique<CardsData>(std::move(state).Value()));
        }
    }
    return fixtures;
}

// Seconds for one depth-8 search of every position: the best of three rounds of `repeats`.
double SearchAll(const std::vector<std::unique_ptr<CardsData>>& positions, SearchEngine engine,
                 int repeats) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < repeats; ++i) {
            for (const auto& state : positions) {
                std::vector<Move> line;
                benchmark::DoNotOptimize(SearchLine(*state, line, HintDepth, Engine(engine)));
            }
        }
        const double seconds = Seconds(start) / repeats;
        best = round == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// The deepening of hint selection: depth 8 down to 0 until some line exists.
void Deepen(const CardsData& state, SearchEngine engine) {
    for (int depth = HintDepth; depth >= 0; --depth) {
        std::vector<Move> line;
        if (SearchLine(state, line, depth, Engine(engine)).result > 0) {
            return;
        }
    }
}

// The fast engine repeats each measurement so that its total is long enough to time.
constexpr int FastRepeats = 20;

// Both engines' time for the positions, and their ratio, in the same run.
void CompareEnginesOn(const std::vector<std::unique_ptr<CardsData>>& positions,
                      benchmark::State& bench) {
    for (auto _ : bench) {
        const double reference = SearchAll(positions, SearchEngine::Reference, 1);
        const double fast = SearchAll(positions, SearchEngine::Fast, FastRepeats);
        bench.counters["reference_ms"] = reference * 1e3;
        bench.counters["fast_ms"] = fast * 1e3;
        bench.counters["ratio"] = reference / fast;
    }
}

void BM_EnginesOnFixtures(benchmark::State& bench) {
    const auto fixtures = LoadFixtures();
    if (fixtures.size() != 5) {
        bench.SkipWithError("fixtures missing");
        return;
    }
    CompareEnginesOn(fixtures, bench);
}

void BM_EnginesOnHeavyFixture(benchmark::State& bench) {
    auto fixtures = LoadFixtures();
    if (fixtures.size() != 5) {
        bench.SkipWithError("fixtures missing");
        return;
    }
    std::vector<std::unique_ptr<CardsData>> heavy;
    heavy.push_back(std::move(fixtures.back()));  // many_wilds
    CompareEnginesOn(heavy, bench);
}

const std::vector<std::unique_ptr<CardsData>>& PlayedPositions() {
    static const auto positions = CollectPlayedPositions(
        1, PlayedPositionCount, [](std::uint64_t) { return std::make_unique<ModelPlayer>(); });
    return positions;
}

// The best of three wall-clock timings of one position's hint deepening: the machine's other
// work only ever adds time.
double BestDeepening(const CardsData& state, SearchEngine engine) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        Deepen(state, engine);
        const double seconds = Seconds(start);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// Each position's hint deepening timed alone with each engine: the sums give the ratio, the
// fast engine's times its percentiles.
void BM_EnginesOnPlayedPositions(benchmark::State& bench) {
    const auto& positions = PlayedPositions();
    for (auto _ : bench) {
        std::vector<double> fastEach;
        fastEach.reserve(positions.size());
        double reference = 0;
        for (const auto& state : positions) {
            fastEach.push_back(BestDeepening(*state, SearchEngine::Fast));
            reference += BestDeepening(*state, SearchEngine::Reference);
        }
        double fast = 0;
        for (double seconds : fastEach) {
            fast += seconds;
        }
        std::sort(fastEach.begin(), fastEach.end());
        const auto percentile = [&](double p) {
            return fastEach[static_cast<std::size_t>(p * static_cast<double>(fastEach.size() - 1))];
        };
        bench.counters["positions"] = static_cast<double>(positions.size());
        bench.counters["reference_ms"] = reference * 1e3;
        bench.counters["fast_ms"] = fast * 1e3;
        bench.counters["ratio"] = reference / fast;
        bench.counters["fast_p50_us"] = percentile(0.50) * 1e6;
        bench.counters["fast_p99_us"] = percentile(0.99) * 1e6;
        bench.counters["fast_max_us"] = fastEach.back() * 1e6;
    }
}

// Heap held at the peak of one depth-8 search of the heavy fixture: in a new thread (the fast
// engine's first search there makes its per-thread table) and again in the same thread.
void BM_EnginesPeakHeap(benchmark::State& bench) {
    auto fixtures = LoadFixtures();
    if (fixtures.size() != 5) {
        bench.SkipWithError("fixtures missing");
        return;
    }
    const CardsData& heavy = *fixtures.back();
    for (auto _ : bench) {
        for (SearchEngine engine : {SearchEngine::Reference, SearchEngine::Fast}) {
            std::size_t first = 0;
            std::size_t again = 0;
            std::thread([&] {
                for (std::size_t* peak : {&first, &again}) {
                    std::vector<Move> line;
                    line.reserve(HintDepth + 1);
                    AllocationMeter meter;
                    SearchLine(heavy, line, HintDepth, Engine(engine));
                    *peak = meter.PeakBytes();
                }
            }).join();
            const std::string name = engine == SearchEngine::Fast ? "fast" : "reference";
            bench.counters[name + "_first_kib"] = static_cast<double>(first) / 1024;
            bench.counters[name + "_kib"] = static_cast<double>(again) / 1024;
        }
    }
}

}  // namespace

BENCHMARK(BM_EnginesOnFixtures)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginesOnHeavyFixture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginesOnPlayedPositions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginesPeakHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace tarnwick
