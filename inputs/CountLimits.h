#pragma once

// The counts resivo-cli's options and the designer window's fields take, held once so that
// both refuse the same counts in the same words: "'2000000' is too many draws: at most 1000000".

#include "design/DesignSearch.h"
#include "design/MonteCarlo.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace resivo {

// The most a count takes, and how its refusal says a count is beyond it ("too many threads").
struct CountLimit {
    std::uint64_t most;
    std::string_view beyond;
};

// The draws of every candidate of a yield search: thousands of candidates times 10^6 draws are
// hours of work already.
inline constexpr CountLimit DrawsPerCandidateLimit{1'000'000, "too many draws"};
// The draws of one pair's run (resivo-cli forward --mc, the designer's selected design): 10^9
// draws take about a minute on one core, so more is a typing slip, not a wish.
inline constexpr CountLimit PairDrawsLimit{1'000'000'000, "too many draws"};
// The engine's: far beyond the cores of any machine this runs on.
inline constexpr CountLimit ThreadsLimit{MaxSearchThreads, "too many threads"};
// More records than any search of the standard series can yield.
inline constexpr CountLimit TopLimit{std::uint64_t{1} << 32U, "too many records to keep"};
inline constexpr CountLimit SeedLimit{std::numeric_limits<std::uint64_t>::max(),
                                      "too large for a seed"};

static_assert(DrawsPerCandidateLimit.most <= MaxYieldDraws,
              "the help would promise draws the engine refuses");
static_assert(PairDrawsLimit.most <= MaxMonteCarloDraws,
              "the help would promise draws the engine refuses");

// What a search without a window keeps unless a top is given: it ranks every pair.
inline constexpr std::size_t TopWithoutWindow = 10;

// The memory a ranked search without a top may fill with records: a quarter of the machine's
// memory, so that a front end holding them once more still leaves the machine room.
std::uint64_t RecordMemoryBudget();
// The most records a search holds within `budget` bytes.
std::uint64_t RecordsWithin(std::uint64_t budget);

} // namespace resivo
