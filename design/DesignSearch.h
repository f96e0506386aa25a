#pragma once

#include "design/DesignError.h"
#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace resivo {

// The most draws for each pair of a yield search: a search draws for every pair whose
// worst-case range straddles the window, thousands of pairs in a wide range.
inline constexpr std::uint64_t MaxYieldDraws = 100'000'000;

// The most worker threads a yield search takes (0 takes one for each core).
inline constexpr unsigned MaxSearchThreads = 1024;

// Raises DesignInputError for inputs that make no search (empty candidate lists, values not
// strictly ascending or outside 1 mΩ … 1 TΩ, a window that is not finite, does not contain the
// target, is inverted or empty (of no width) unless the criterion is None, Ranking::Yield without
// Criterion::Yield, Ranking::Score without a target current or with a target of 0, a target
// current that is not a finite number above 0, a minYield
// outside 0 … 1, top of 0, an inverted limit, the conditions and tolerances ValidateConditions and
// ValidateTolerances refuse, no draws or more than MaxYieldDraws for Criterion::Yield, more threads
// than MaxSearchThreads), and CalculationError for arithmetic that leaves the range of a double (a
// zero reference, say).
void ValidateSearch(const DesignSearchInputs &inputs);

// Every fault of the inputs that ValidateSearch raises one at a time, each input checked on its
// own, so that a front end can show them all at once; the ratio bounds' arithmetic is
// ValidateSearch's alone.
std::vector<DesignInputError> SearchInputFaults(const DesignSearchInputs &inputs);

// Raises CalculationError, before any pair is looked at, when a figure of some pair of the
// search would leave the range of a double: the extremes of every figure follow from the
// largest and smallest candidates, their bands and the ranges of the conditions. For inputs
// that ValidateSearch accepts; StreamDesigns and FindDesigns call both before the first record,
// a caller that writes something before it calls them too.
void CheckSearchFigures(const DesignSearchInputs &inputs);

// Whether a search runs ValidateSearch and CheckSearchFigures on its inputs, or its caller has
// run both on these very inputs (to tell each refusal in its own words before it writes
// anything) and they run once.
enum class InputChecks : std::uint8_t { Run, Done };

// Ranking::Order only: hands each accepted record to `sink` in pair order as soon as it is
// known, holding none of them; the search stops early when `sink` returns false. Validates
// first, so an error raises before the first record.
void StreamDesigns(const DesignSearchInputs &inputs,
                   const std::function<bool(const DesignRecord &)> &sink,
                   const SearchProgress &progress = {}, InputChecks checks = InputChecks::Run);

// Any ranking: the accepted records in ranking order, ties in pair order. With `top`, only the
// best N are kept while searching and nothing else is sorted.
std::vector<DesignRecord> FindDesigns(const DesignSearchInputs &inputs,
                                      const SearchProgress &progress = {},
                                      InputChecks checks = InputChecks::Run);

// Pairs a search that draws nothing looks at between two questions to its caller, at least: a
// few microseconds of work, so the question costs nothing beside them. It asks before a row's
// run of candidates once so many pairs are behind it, so a run is not cut into pieces (a run of
// legs of two parts, the longest, takes some milliseconds). A yield search asks before every
// pair it may draw for (one passed over by its error draws nothing), since one pair may take up
// to MaxYieldDraws draws.
inline constexpr std::size_t SearchPollPairs = 1024;

// How a cancellable search ended: it ran to its end (or its sink stopped it), or it was
// cancelled and stopped early.
enum class SearchEnd : std::uint8_t { Done, Cancelled };

// The searches above, cancelled as a Monte Carlo run is: `cancelled` is asked between pairs,
// every SearchPollPairs pairs or so or, in a yield search, before every pair that may draw, and
// once it answers true every thread of the search stops after the pair it is on, the workers of
// a yield search are joined, and the search returns without another record or progress
// report. A yield search on threads asks on each of its threads, the calling one among them, at
// the same time, so `cancelled` must be safe to call concurrently (reading an atomic flag is).
// The inputs are validated, and refused, before the first question; a search never cancelled
// gives the very records of the overloads above.
// StreamDesigns: the records handed to `sink` before the cancel stay handed, and it tells that
// it was cancelled, so the caller knows they are not all.
[[nodiscard]] SearchEnd StreamDesigns(const DesignSearchInputs &inputs,
                                      const std::function<bool(const DesignRecord &)> &sink,
                                      const SearchProgress &progress, const RunCancelled &cancelled,
                                      InputChecks checks = InputChecks::Run);
// FindDesigns: nothing once cancelled, never the records found so far.
std::optional<std::vector<DesignRecord>> FindDesigns(const DesignSearchInputs &inputs,
                                                     const SearchProgress &progress,
                                                     const RunCancelled &cancelled,
                                                     InputChecks checks = InputChecks::Run);

} // namespace resivo
