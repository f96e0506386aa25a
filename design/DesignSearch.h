#pragma once

#include "design/Divider.h"
#include "design/MonteCarlo.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace resivo {

// What must hold inside the window for a pair to be accepted.
enum class Criterion : std::uint8_t {
    WorstCase, // the exact worst-case range
    Rss,       // the RSS range
    Yield,     // a Monte Carlo yield of at least minYield
    // No window: every pair within the limits is accepted, for a ranking by the nominal output
    // (the window is not looked at). The worst-case and RSS ranges are still worked out.
    None,
};

// The order of the records.
enum class Ranking : std::uint8_t {
    Order,   // the windows' pair order: R1 ascending, then R2 ascending; streamed
    Error,   // |vout − target| ascending
    Spread,  // worst-case width (voutMax − voutMin) ascending
    Current, // divider current (through R2) ascending
    Yield,   // yield descending (Criterion::Yield only)
    // |vout − target| ÷ |target| + |current − targetCurrent| ÷ targetCurrent ascending: a good
    // ratio at the wanted impedance (needs targetCurrent)
    Score,
};
// Every ranking but Order and Current breaks a tie of its figure by the divider current's
// distance from targetCurrent when there is one, otherwise by the lower divider current, then
// by pair order. Errors are compared as exact decimals (see DesignRecord::error).

// The most draws for each pair of a yield search: a search draws for every pair whose
// worst-case range straddles the window, thousands of pairs in a wide range.
inline constexpr std::uint64_t MaxYieldDraws = 100'000'000;

// The most worker threads a yield search takes (0 takes one for each core).
inline constexpr unsigned MaxSearchThreads = 1024;

// Optional limits a pair must also meet.
struct DesignLimits {
    std::optional<Interval> current;       // the current through R2 at nominal, amperes
    std::optional<Interval> total;         // R1 + R2, ohms
    std::optional<double> minCurrentRatio; // current through R2 ÷ the largest |pin current|
};

struct DesignSearchInputs {
    std::vector<double> r1Values; // candidates, ascending, in ohms (SeriesValues gives them)
    std::vector<double> r2Values;
    ResistorTolerances tolerances{0.01, 0.01};
    DividerConditions conditions;
    double target = 0.0;       // the wanted output
    Interval window{0.0, 0.0}; // where the criterion's range must lie; contains target
                               // (not looked at with Criterion::None)
    Criterion criterion = Criterion::WorstCase;
    double minYield = 0.999;       // for Criterion::Yield, 0 … 1
    MonteCarloSettings monteCarlo; // for Criterion::Yield; every candidate gets the same seed
    DesignLimits limits;
    Ranking ranking = Ranking::Order;
    // the wanted divider current (through R2), amperes, above 0: breaks ties, and Ranking::Score
    // needs it
    std::optional<double> targetCurrent;
    std::optional<std::size_t> top; // keep only the first N of the ranking: 1 or more, any count
    unsigned threads = 0; // for Criterion::Yield: 0 is every core, at most MaxSearchThreads
};

// One accepted pair. Resistances in ohms, voltages in volts, current in amperes.
struct DesignRecord {
    double r1;
    double r2;
    double vout;    // nominal
    double voutMin; // worst case
    double voutMax;
    // vout − target, worked out exactly on the decimals of the inputs (each double read as the
    // shortest decimal that reads back as it) and then rounded: errors equal as decimals are the
    // same double, and an output that is exactly the target has an error of exactly 0 (its vout
    // is then the target)
    double error;
    double current; // through R2 at nominal
    double rssMin;
    double rssMax;
    double yield; // Monte Carlo yield inside the window; 1 unless the criterion is Yield
};

// Told now and then how far the search has come, 0 … 1; never from more than one thread at a
// time.
using SearchProgress = std::function<void(double fraction)>;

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

// Raises CalculationError, before any pair is looked at, when a figure of some pair of the
// search would leave the range of a double: the extremes of every figure follow from the
// largest and smallest candidates, their bands and the ranges of the conditions. For inputs
// that ValidateSearch accepts; StreamDesigns and FindDesigns call both before the first record,
// a caller that writes something before it calls them too.
void CheckSearchFigures(const DesignSearchInputs &inputs);

// Ranking::Order only: hands each accepted record to `sink` in pair order as soon as it is
// known, holding none of them; the search stops early when `sink` returns false. Validates
// first, so an error raises before the first record.
void StreamDesigns(const DesignSearchInputs &inputs,
                   const std::function<bool(const DesignRecord &)> &sink,
                   const SearchProgress &progress = {});

// Any ranking: the accepted records in ranking order, ties in pair order. With `top`, only the
// best N are kept while searching and nothing else is sorted.
std::vector<DesignRecord> FindDesigns(const DesignSearchInputs &inputs,
                                      const SearchProgress &progress = {});

} // namespace resivo
