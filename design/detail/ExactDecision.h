#pragma once

#include "design/DesignTypes.h"
#include "design/detail/LegCandidates.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace resivo::detail {

// Decisions on the exact decimal inputs. A figure is worked out in doubles, and its distance
// from an edge (a window's end, a limit) decides wherever it exceeds a bound on the doubles'
// rounding; within that bound, which only figures that meet an edge or nearly do fall in, the
// figure is worked out again as an exact fraction of the inputs' decimals (each double read as
// the shortest decimal that reads back as it, as ExactError reads them) and compared exactly.
// So 0.6 V over 6 kΩ is exactly 100 µA, and a pair whose exact output is a window's end lies in
// the window. Internal to the engine.

// One leg of a divider as the exact arithmetic takes it: its parts (one, or two in series or in
// parallel), each at its value or at one end of its band value × (1 ∓ tolerance).
struct ExactLeg {
    LegParts parts;
    std::array<double, 2> tolerances{}; // each part's, when `end` is not 0
    int end = 0;                        // −1 every part at its band's low end, +1 at its high end
};

ExactLeg ExactLegOf(const SampledLeg &leg, int end);

// What is compared with an edge.
enum class ExactFigure : std::uint8_t {
    Output,    // the divider's output
    CurrentR2, // the current through R2, as CurrentThroughR2 has it
    Total,     // R1 + R2, with the gain and reference legs given as R1 and R2
};

// The sign of figure − edgeFactor × edge (−1, 0 or 1), exactly, for the legs `gain` and
// `reference` (LegsOf's), the reference and pin current given; empty when a step would leave
// the fixed width of the arithmetic (over a thousand bits: inputs of many digits and powers of
// ten far apart), where the caller keeps the doubles' decision.
std::optional<int> ExactSign(ExactFigure figure, const ExactLeg &gain, const ExactLeg &reference,
                             double vref, double ipin, Topology topology, double edge,
                             double edgeFactor = 1.0);

// The relative rounding of the doubles' figures, a generous bound for every step the engine
// takes to a figure from its inputs (each within half a unit in the last place of its decimal):
// the band ends nominal × (1 ∓ t) lose up to 1 ÷ (1 − t) times a unit where t nears 1.
inline double RoundingBound(double largestTolerance) {
    constexpr double Steps = 64.0;
    return Steps * std::numeric_limits<double>::epsilon() * (1.0 + 1.0 / (1.0 - largestTolerance));
}

// Whether a figure of the doubles lies beyond an edge, above it (side +1) or below it (side −1),
// from the doubles when it is farther from the edge than `slack`, otherwise from `exact` (a
// callable giving ExactSign's answer), and from the doubles again when the exact arithmetic
// cannot hold the figure.
template <typename Exact>
bool Beyond(double figure, double edge, double slack, int side, Exact exact) {
    if (figure > edge + slack) {
        return side > 0;
    }
    if (figure < edge - slack) {
        return side < 0;
    }
    const std::optional<int> sign = exact();
    if (!sign) {
        return side > 0 ? figure > edge : figure < edge;
    }
    return *sign == side;
}

// A leg of a pair as the decisions take it: its band and nominal in doubles, and its parts.
struct DecidedLeg {
    double nominal;
    Interval band;
    const SampledLeg &made;
};

// The extremes of the worst case over the bands, as LowestOutput and HighestOutput take them.
enum class Extreme : std::uint8_t { Lowest, Highest };

// Whether the output with every leg at the given end (−1 low, 0 nominal, +1 high), the
// reference and the pin current lies beyond `edge` (side +1 above, −1 below), exactly.
bool OutputBeyond(const DecidedLeg &gain, int gainEnd, const DecidedLeg &reference,
                  int referenceEnd, double vref, double ipin, Topology topology, double edge,
                  int side, double relative);

// Whether the worst case's extreme lies beyond `edge`, exactly: the highest output lies above
// an edge when one of its corners does and below it when all of them do, the lowest the other
// way round.
bool ExtremeBeyond(Extreme extreme, const DecidedLeg &gain, const DecidedLeg &reference,
                   const DividerConditions &conditions, double edge, int side, double relative);

// Whether the RSS range of a pair (`rss` as RssRangeOf gives it about the output `vout`) lies
// inside the window, exactly: each side's reach is the root of a sum of squares, compared as
// squares.
bool RssInside(const DecidedLeg &gain, const DecidedLeg &reference,
               const DividerConditions &conditions, double vout, Interval rss, Interval window,
               double relative);

// Whether the worst-case range lies inside the window, and whether it misses it, exactly.
bool WorstInside(const DecidedLeg &gain, const DecidedLeg &reference,
                 const DividerConditions &conditions, Interval window, double relative);
bool WorstMisses(const DecidedLeg &gain, const DecidedLeg &reference,
                 const DividerConditions &conditions, Interval window, double relative);

} // namespace resivo::detail
