#pragma once

#include "design/DesignTypes.h"
#include "design/detail/ExactError.h"

#include <vector>

namespace resivo::detail {

// The resistors of one leg and the band each may lie in: what the Monte Carlo draws take.
struct SampledLeg {
    LegParts parts;       // count 1 or 2
    Interval bands[2];    // each part's band, with the drift over temperature
    double tolerances[2]; // each part's tolerance with its drift: bands[k] is BandOf(value, it)
};

// One way of making a leg of a search: a value of its candidates, or two of them in series or
// in parallel. Internal to the engine.
struct LegCandidate {
    double nominal;
    // [joined part minimums, joined part maximums]: exact, since a series and a parallel joint
    // both rise in each part; for parts of one tolerance t that is nominal × (1 ∓ t)
    Interval band;
    // the first-order half-width of the leg's spread ÷ nominal, from every part's own band
    // (series: ∂R/∂Ri = 1; parallel: (R/Ri)²); a single value's is its tolerance
    double rssTolerance;
    Decimal decimal; // the nominal as an exact decimal, where `exact`
    bool exact;      // false for a parallel joint, whose error is the doubles'
    SampledLeg made;
};

// The nominal of two parts joined: a + b, or a × b ÷ (a + b).
inline double Joined(Joint joint, double a, double b) {
    return joint == Joint::Parallel ? a * b / (a + b) : a + b;
}

// The leg of a divider a search's candidates are for.
enum class LegOf : std::uint8_t { R1, R2 };

// Each of `count` values' tolerance: its own (`own`, when not empty) or else the leg's, widened
// by the leg's drift over temperature as EffectiveTolerances widens the leg's.
std::vector<double> PartTolerances(std::size_t count, const std::vector<double> &own,
                                   const ResistorTolerances &tolerances, LegOf leg);

// Every way of making a leg from `values` (ascending) with their effective tolerances (one for
// each value): each value alone, and with two parts every unordered pair i ≤ j in series and/or
// in parallel as `making` allows. Sorted by nominal, then by the band's low end and its high end
// (so that the band ends rise along the list wherever they can), then a single value before a
// series before a parallel joint, then by the smaller part: a stable, documented pair order.
std::vector<LegCandidate> LegCandidatesOf(const std::vector<double> &values,
                                          const std::vector<double> &tolerances, LegMaking making);

// Whether the nominals and both band ends never fall along the list, as the walk along a row of
// the search needs. True for one tolerance and one part; per-value tolerances may break it.
bool RisesWithNominal(const std::vector<LegCandidate> &candidates);

// The extremes of every leg the values can make: the lowest band end, the highest band end and
// the largest nominal, and the largest tolerance of a part. For the checks of a search's
// figures before any pair is looked at.
struct LegExtremes {
    double lowestBand;
    double highestBand;
    double largestNominal;
    double largestTolerance;
};
LegExtremes LegExtremesOf(const std::vector<double> &values, const std::vector<double> &tolerances,
                          LegMaking making);

} // namespace resivo::detail
