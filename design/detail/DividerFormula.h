#pragma once

#include "calc/CheckedMath.h"
#include "calc/DividerOutput.h"
#include "design/DesignTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace resivo::detail {

// The divider in the one form both topologies share:
//     Vout = Vref × (1 + gain ÷ reference) + Ipin × gain,
// where the reference leg is the resistor the reference sits across (R2 with the reference
// from the sense node to ground, R1 with it from the output to the node) and the gain leg is
// the other one, which also carries the pin current. Internal to the engine.
struct DividerLegs {
    double gain;
    double reference;
};

// The plain divider has no reference; its legs are R1 as the gain leg and R2, across which the
// output is taken, as the reference leg, as with the reference from the sense node to ground.
inline DividerLegs LegsOf(double r1, double r2, Topology topology) {
    return topology == Topology::Adjust ? DividerLegs{r2, r1} : DividerLegs{r1, r2};
}

// (gain ÷ reference + 1) × vref + ipin × gain, every step checked. With no pin current this
// is the very double of the main window's (R1 ÷ R2 + 1) × Vsense: the same formula.
inline double OutputOf(double gain, double reference, double vref, double ipin) {
    return DividerOutput<CheckedArithmetic>(gain, reference, vref, ipin);
}

// The plain divider's Vin × R2 ÷ (R1 + R2) − Iload × R1 R2 ÷ (R1 + R2), written as
// (vin − iload × r1) ÷ (r1 ÷ r2 + 1) so that R2 enters once: each rounded step is then monotone
// in R2, and with a numerator that is not negative and a load current that is not negative the
// double never falls as R2 rises nor rises as R1 does, as the search's walk needs. Equal legs
// halve exactly (12 V over 10k and 10k is 6 V, the double).
template <typename Arithmetic>
inline double PlainDividerOutput(double r1, double r2, double vin, double iload) {
    return Arithmetic::Divide(Arithmetic::Add(vin, Arithmetic::Multiply(-iload, r1)),
                              DividerGain<Arithmetic>(r1, r2));
}

// The output of either kind of divider, from its legs (LegsOf).
template <typename Arithmetic>
inline double TopologyOutput(DividerLegs legs, double vref, double ipin, Topology topology) {
    return topology == Topology::Divider
               ? PlainDividerOutput<Arithmetic>(legs.gain, legs.reference, vref, ipin)
               : DividerOutput<Arithmetic>(legs.gain, legs.reference, vref, ipin);
}

inline double OutputOf(DividerLegs legs, double vref, double ipin, Topology topology) {
    return TopologyOutput<CheckedArithmetic>(legs, vref, ipin, topology);
}

// The band nominal × (1 ∓ tolerance): for 1% and 5% the factors are the main window's 0.99, 1.01,
// 0.95 and 1.05 exactly.
inline Interval BandOf(double nominal, double tolerance) {
    return {CheckedMultiply(nominal, 1.0 - tolerance), CheckedMultiply(nominal, 1.0 + tolerance)};
}

// The plain divider's extremes. Vout rises with Vin and falls with Iload whatever the resistors
// are (R2 ÷ (R1 + R2) and R1 R2 ÷ (R1 + R2) are positive), so those sit at the matching end of
// their ranges; ∂Vout/∂R2 = R1 (Vin − Iload R1) ÷ (R1 + R2)² has a sign that does not depend on
// R2, and ∂Vout/∂R1 = −R2 (Vin + Iload R2) ÷ (R1 + R2)² one that does not depend on R1, so each
// extreme over the bands lies at one of their four corners. Evaluating all four is exact
// whatever the signs.
inline std::array<double, 4> PlainCornerOutputs(Interval r1, Interval r2, double vin,
                                                double iload) {
    return {PlainDividerOutput<CheckedArithmetic>(r1.min, r2.min, vin, iload),
            PlainDividerOutput<CheckedArithmetic>(r1.min, r2.max, vin, iload),
            PlainDividerOutput<CheckedArithmetic>(r1.max, r2.min, vin, iload),
            PlainDividerOutput<CheckedArithmetic>(r1.max, r2.max, vin, iload)};
}

inline double LowestPlainOutput(Interval r1, Interval r2, const DividerConditions &c) {
    const std::array<double, 4> corners =
        PlainCornerOutputs(r1, r2, c.vrefRange.min, c.ipinRange.max);
    return *std::min_element(corners.begin(), corners.end());
}

inline double HighestPlainOutput(Interval r1, Interval r2, const DividerConditions &c) {
    const std::array<double, 4> corners =
        PlainCornerOutputs(r1, r2, c.vrefRange.max, c.ipinRange.min);
    return *std::max_element(corners.begin(), corners.end());
}

// With a reference that is never negative, Vout rises with the reference and the pin current
// and falls with the reference leg whatever the other inputs are, so those three sit at the
// matching end of their range in each extreme. In the gain leg Vout is linear with the slope
// vref ÷ reference + ipin, which a negative pin current can make negative: when the pin
// current at that corner is not negative neither is the slope, otherwise both ends are
// evaluated. Either way the extreme is exact.
inline double LowestOutput(Interval gain, Interval reference, const DividerConditions &c) {
    if (c.topology == Topology::Divider) {
        return LowestPlainOutput(gain, reference, c);
    }
    const double atLowGain = OutputOf(gain.min, reference.max, c.vrefRange.min, c.ipinRange.min);
    if (c.ipinRange.min >= 0.0) {
        return atLowGain;
    }
    return std::min(atLowGain, OutputOf(gain.max, reference.max, c.vrefRange.min, c.ipinRange.min));
}

inline double HighestOutput(Interval gain, Interval reference, const DividerConditions &c) {
    if (c.topology == Topology::Divider) {
        return HighestPlainOutput(gain, reference, c);
    }
    const double atHighGain = OutputOf(gain.max, reference.min, c.vrefRange.max, c.ipinRange.max);
    if (c.ipinRange.max >= 0.0) {
        return atHighGain;
    }
    return std::max(atHighGain,
                    OutputOf(gain.min, reference.min, c.vrefRange.max, c.ipinRange.max));
}

// Current through the reference leg (R2 in the feedback topology, R1 in the adjust one) and
// through the gain leg, which also carries the pin current.
inline double ReferenceLegCurrent(DividerLegs legs, double vref) {
    return CheckedDivide(vref, legs.reference);
}
inline double GainLegCurrent(DividerLegs legs, double vref, double ipin) {
    return CheckedAdd(ReferenceLegCurrent(legs, vref), ipin);
}

// The plain divider's current through R2 is its output over R2; R1 carries that and the load
// current.
inline double CurrentThroughR2(DividerLegs legs, const DividerConditions &c) {
    switch (c.topology) {
    case Topology::Feedback:
        return ReferenceLegCurrent(legs, c.vref);
    case Topology::Adjust:
        return GainLegCurrent(legs, c.vref, c.ipin);
    case Topology::Divider:
        break;
    }
    return CheckedDivide(OutputOf(legs, c.vref, c.ipin, c.topology), legs.reference);
}

inline double CurrentThroughR1(DividerLegs legs, const DividerConditions &c) {
    switch (c.topology) {
    case Topology::Feedback:
        return GainLegCurrent(legs, c.vref, c.ipin);
    case Topology::Adjust:
        return ReferenceLegCurrent(legs, c.vref);
    case Topology::Divider:
        break;
    }
    return CheckedAdd(CurrentThroughR2(legs, c), c.ipin);
}

// √(a² + b² + c² + d²) for finite terms, finite whenever the result is. Terms of ordinary
// size are squared as they are, so the result is the very double of the plain sum; where the
// largest is so large that its square would overflow (above 2^500, about 3.3e150) or so small
// that the squares would lose their bits below the normal doubles, each term is divided by the
// largest first and the root multiplied by it again.
inline double RootSumOfSquares(double a, double b, double c, double d) {
    constexpr double Large = 0x1.0p500;
    constexpr double Small = 0x1.0p-500;
    const double largest = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    if (largest == 0.0) {
        return 0.0;
    }
    if (largest < Large && largest > Small) {
        return std::sqrt(a * a + b * b + c * c + d * d);
    }
    const double sa = a / largest;
    const double sb = b / largest;
    const double sc = c / largest;
    const double sd = d / largest;
    return CheckedMultiply(std::sqrt(sa * sa + sb * sb + sc * sc + sd * sd), largest);
}

// Whether a range's typical value lies within rounding of its middle (a band
// nominal × (1 ∓ t), a reference typed with ± its tolerance): such a range is symmetric, each
// side its half-width, so that every symmetric figure stays the double it was before each side
// had its own. Rounding moves the middle by a few units in the last place of the range's ends
// at most; an asymmetry a user means is far larger.
inline bool IsSymmetricAbout(Interval range, double typical) {
    constexpr double RoundingUlps = 8.0;
    const double middle = range.min + (range.max - range.min) / 2.0;
    const double rounding = RoundingUlps * std::numeric_limits<double>::epsilon() *
                            std::max(std::fabs(range.min), std::fabs(range.max));
    return std::fabs(typical - middle) <= rounding;
}

// How far an input reaches from its typical value below it and above it.
struct Reach {
    double below;
    double above;
};

inline Reach ReachOf(Interval range, double typical) {
    if (IsSymmetricAbout(range, typical)) {
        const double half = (range.max - range.min) / 2.0;
        return {half, half};
    }
    return {typical - range.min, range.max - typical};
}

// sigmaK × σ(Vout) to first order on each side of the nominal output, from each input's reach
// towards a lower output (below) and towards a higher one (above): an input whose partial
// derivative is positive reaches a lower output from below its typical value. A band of a leg
// is symmetric, so its term is the same on both sides.
struct RssReach {
    double below;
    double above;
};

// The plain divider's, as RssReachOf has it. With a = R2 ÷ (R1 + R2) and b = R1 ÷ (R1 + R2)
// the partial derivatives at nominal are −R2 (Vin + Iload R2) ÷ (R1 + R2)² (R1),
// R1 (Vin − Iload R1) ÷ (R1 + R2)² (R2), a (Vin) and −R1 a (Iload); times the legs' half-widths
// R × tolerance the first two are a b (Vin + Iload R2) t1 and a b (Vin − Iload R1) t2. The
// output rises with Vin and falls with Iload.
inline RssReach PlainRssReachOf(DividerLegs legs, DividerLegs tolerances,
                                const DividerConditions &c) {
    const double sum = CheckedAdd(legs.gain, legs.reference);
    const double a = CheckedDivide(legs.reference, sum);
    const double ab = CheckedMultiply(a, CheckedDivide(legs.gain, sum));
    const double r1Term = CheckedMultiply(
        CheckedMultiply(ab, CheckedAdd(c.vref, CheckedMultiply(c.ipin, legs.reference))),
        tolerances.gain);
    const double r2Term = CheckedMultiply(
        CheckedMultiply(ab, CheckedAdd(c.vref, CheckedMultiply(-c.ipin, legs.gain))),
        tolerances.reference);
    const Reach vin = ReachOf(c.vrefRange, c.vref);
    const Reach iload = ReachOf(c.ipinRange, c.ipin);
    const double iloadSlope = CheckedMultiply(legs.gain, a);
    const auto side = [&](double vinReach, double iloadReach) {
        return RootSumOfSquares(r1Term, r2Term, CheckedMultiply(a, vinReach),
                                CheckedMultiply(iloadSlope, iloadReach));
    };
    return {side(vin.below, iload.above), side(vin.above, iload.below)};
}

// With q = gain ÷ reference the partial derivatives at nominal are vref ÷ reference + ipin
// (gain leg), −vref × q ÷ reference (reference leg), 1 + q (reference) and gain (pin current);
// the legs' terms are written with h = value × tolerance already multiplied in. The output
// rises with the reference and the pin current.
inline RssReach RssReachOf(DividerLegs legs, DividerLegs tolerances, const DividerConditions &c) {
    if (c.topology == Topology::Divider) {
        return PlainRssReachOf(legs, tolerances, c);
    }
    const double q = CheckedDivide(legs.gain, legs.reference);
    const double gainTerm =
        CheckedMultiply(CheckedAdd(CheckedMultiply(c.vref, q), CheckedMultiply(c.ipin, legs.gain)),
                        tolerances.gain);
    const double referenceTerm = CheckedMultiply(CheckedMultiply(c.vref, q), tolerances.reference);
    const Reach vref = ReachOf(c.vrefRange, c.vref);
    const Reach ipin = ReachOf(c.ipinRange, c.ipin);
    const double vrefSlope = CheckedAdd(q, 1.0);
    const auto side = [&](double vrefReach, double ipinReach) {
        return RootSumOfSquares(gainTerm, referenceTerm, CheckedMultiply(vrefSlope, vrefReach),
                                CheckedMultiply(legs.gain, ipinReach));
    };
    return {side(vref.below, ipin.below), side(vref.above, ipin.above)};
}

// The RSS range about the nominal output, never beyond the worst case: to first order each
// side may claim outputs the exact extremes exclude.
inline Interval RssRangeOf(double vout, RssReach reach, Interval worst) {
    return {std::max(CheckedSubtract(vout, reach.below), worst.min),
            std::min(CheckedAdd(vout, reach.above), worst.max)};
}

inline bool Inside(double value, Interval range) {
    return value >= range.min && value <= range.max;
}

inline bool Inside(Interval inner, Interval outer) {
    return inner.min >= outer.min && inner.max <= outer.max;
}

} // namespace resivo::detail
