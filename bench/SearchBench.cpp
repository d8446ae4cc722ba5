#include <benchmark/benchmark.h>

#include <string>

#include "game/GameJson.h"
#include "game/MoveSearch.h"

namespace {

const char* const Fixtures[] = {"midgame", "nine_play_line", "wild_waste", "stars_and_locks"};

void LoadFixture(benchmark::State& bench, CardsData& state) {
    const std::string path =
        std::string(TARNWICK_BENCH_FIXTURES) + "/" + Fixtures[bench.range(0)] + ".json";
    std::string error;
    if (!LoadPositionFile(path, state, error)) {
        bench.SkipWithError(error.c_str());
    }
    bench.SetLabel(Fixtures[bench.range(0)]);
}

// One search at the full hint depth.
void BM_SearchMovesDepth8(benchmark::State& bench) {
    CardsData state;
    LoadFixture(bench, state);
    int result = 0;
    for (auto _ : bench) {
        std::vector<Move> line;
        int lineCount = 0;
        int revealLineCount = 0;
        result = SearchMoves(state, line, 0, 8, lineCount, revealLineCount, false);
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
            int lineCount = 0;
            int revealLineCount = 0;
            if (SearchMoves(state, line, 0, depth, lineCount, revealLineCount, true) > 0 &&
                !line.empty()) {
                foundDepth = depth;
                break;
            }
        }
        benchmark::DoNotOptimize(foundDepth);
    }
    bench.counters["depth"] = foundDepth;
}

}  // namespace

BENCHMARK(BM_SearchMovesDepth8)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintDeepening)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
