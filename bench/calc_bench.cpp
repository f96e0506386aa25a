#include "calc/calc.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace resivo {
namespace {

void RunSearch(benchmark::State &state, const SearchInputs &inputs, Precision series) {
    for (auto _ : state) {
        CombinationList.Clear();
        SearchCombinations(inputs, series);
        benchmark::DoNotOptimize(CombinationList.records.data());
        benchmark::ClobberMemory();
    }
    state.counters["records"] = CombinationList.count.load();
}

// A window that every pair fits: all 36,864 pairs of the 1% series are tested and written.
void BM_SearchAllPairsAccepted(benchmark::State &state) {
    RunSearch(state, {0.0, std::numeric_limits<double>::max(), 1.0, 1.0, 1.0}, Precision::Percent1);
}
BENCHMARK(BM_SearchAllPairsAccepted)->Unit(benchmark::kMicrosecond);

// 3.3 V between 3.2 V and 3.4 V from a 0.8 V reference: 289 pairs of the 1% series.
void BM_SearchTypicalWindow(benchmark::State &state) {
    RunSearch(state, {3.2, 3.4, 0.8, 0.8, 0.8}, Precision::Percent1);
}
BENCHMARK(BM_SearchTypicalWindow)->Unit(benchmark::kMicrosecond);

// The same window over the 5% series: no pair fits.
void BM_SearchTypicalWindowE24(benchmark::State &state) {
    RunSearch(state, {3.2, 3.4, 0.8, 0.8, 0.8}, Precision::Percent5);
}
BENCHMARK(BM_SearchTypicalWindowE24)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace resivo
