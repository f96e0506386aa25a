#include "design/detail/ExactFigures.h"

#include "design/detail/ToleranceDrift.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace resivo::detail {

namespace {

__extension__ using Uint128 = unsigned __int128;

Uint128 MagnitudeOf(Int128 value) {
    return value < 0 ? -static_cast<Uint128>(value) : static_cast<Uint128>(value);
}

Uint128 GreatestDivisor(Uint128 a, Uint128 b) {
    while (b != 0) {
        const Uint128 rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::optional<Fraction> Reduced(Int128 numerator, Int128 denominator) {
    if (denominator == 0) {
        return std::nullopt;
    }
    if (denominator < 0) {
        if (numerator == std::numeric_limits<Int128>::min() ||
            denominator == std::numeric_limits<Int128>::min()) {
            return std::nullopt;
        }
        numerator = -numerator;
        denominator = -denominator;
    }
    const Uint128 divisor = GreatestDivisor(MagnitudeOf(numerator), MagnitudeOf(denominator));
    return Fraction{numerator / static_cast<Int128>(divisor),
                    denominator / static_cast<Int128>(divisor)};
}

bool Product(Int128 a, Int128 b, Int128 &product) {
    return !__builtin_mul_overflow(a, b, &product);
}

// a × b ÷ c for a fraction's parts, with the common factors of a and c and of b and d taken out
// first, so that a product of fractions in lowest terms overflows only when its result must.
std::optional<Fraction> Times(const Fraction &a, const Fraction &b) {
    const Int128 g1 = static_cast<Int128>(GreatestDivisor(MagnitudeOf(a.numerator), b.denominator));
    const Int128 g2 = static_cast<Int128>(GreatestDivisor(MagnitudeOf(b.numerator), a.denominator));
    Int128 numerator = 0;
    Int128 denominator = 0;
    if (!Product(a.numerator / g1, b.numerator / g2, numerator) ||
        !Product(a.denominator / g2, b.denominator / g1, denominator)) {
        return std::nullopt;
    }
    return Fraction{numerator, denominator};
}

std::optional<Fraction> Plus(const Fraction &a, const Fraction &b, int sign) {
    const Int128 g = static_cast<Int128>(
        GreatestDivisor(static_cast<Uint128>(a.denominator), static_cast<Uint128>(b.denominator)));
    Int128 left = 0;
    Int128 right = 0;
    Int128 denominator = 0;
    Int128 sum = 0;
    if (!Product(a.numerator, b.denominator / g, left) ||
        !Product(b.numerator, a.denominator / g, right) ||
        !Product(a.denominator / g, b.denominator, denominator) ||
        __builtin_add_overflow(left, sign * right, &sum)) {
        return std::nullopt;
    }
    return Reduced(sum, denominator);
}

// 10^0 … 10^38.
std::optional<Int128> TenPower(int exponent) {
    Int128 power = 1;
    for (int i = 0; i < exponent; ++i) {
        if (!Product(power, 10, power)) {
            return std::nullopt;
        }
    }
    return power;
}

std::optional<Fraction> Larger(const std::optional<Fraction> &a, const std::optional<Fraction> &b,
                               bool larger) {
    if (!a || !b) {
        return std::nullopt;
    }
    const std::optional<int> order = Compare(*a, *b);
    if (!order) {
        return std::nullopt;
    }
    return (*order < 0) == larger ? b : a;
}

std::optional<Fraction> One() {
    return Fraction::Whole(1);
}

} // namespace

std::optional<Fraction> FractionOf(const Decimal &decimal) {
    const std::optional<Int128> scale =
        TenPower(decimal.exponent < 0 ? -decimal.exponent : decimal.exponent);
    if (!scale) {
        return std::nullopt;
    }
    if (decimal.exponent >= 0) {
        Int128 numerator = 0;
        if (!Product(decimal.significand, *scale, numerator)) {
            return std::nullopt;
        }
        return Fraction::Whole(numerator);
    }
    return Reduced(decimal.significand, *scale);
}

std::optional<Fraction> Add(const std::optional<Fraction> &a, const std::optional<Fraction> &b) {
    return a && b ? Plus(*a, *b, 1) : std::nullopt;
}

std::optional<Fraction> Subtract(const std::optional<Fraction> &a,
                                 const std::optional<Fraction> &b) {
    return a && b ? Plus(*a, *b, -1) : std::nullopt;
}

std::optional<Fraction> Multiply(const std::optional<Fraction> &a,
                                 const std::optional<Fraction> &b) {
    return a && b ? Times(*a, *b) : std::nullopt;
}

std::optional<Fraction> Divide(const std::optional<Fraction> &a, const std::optional<Fraction> &b) {
    if (!a || !b || b->numerator == 0) {
        return std::nullopt;
    }
    const std::optional<Fraction> inverse = Reduced(b->denominator, b->numerator);
    return inverse ? Times(*a, *inverse) : std::nullopt;
}

std::optional<Fraction> Magnitude(const std::optional<Fraction> &a) {
    if (!a || a->numerator == std::numeric_limits<Int128>::min()) {
        return std::nullopt;
    }
    return Fraction{a->numerator < 0 ? -a->numerator : a->numerator, a->denominator};
}

std::optional<int> Compare(const Fraction &a, const Fraction &b) {
    const std::optional<Fraction> difference = Plus(a, b, -1);
    if (!difference) {
        return std::nullopt;
    }
    return (difference->numerator > 0) - (difference->numerator < 0);
}

double NearestDouble(Int128 numerator, Int128 denominator) {
    if (numerator == 0) {
        return 0.0;
    }
    const bool negative = (numerator < 0) != (denominator < 0);
    const Uint128 dividend = MagnitudeOf(numerator);
    const Uint128 divisor = MagnitudeOf(denominator);
    // both doubles exactly: one IEEE division rounds once
    constexpr Uint128 ExactInDouble = static_cast<Uint128>(1) << 53;
    if (dividend <= ExactInDouble && divisor <= ExactInDouble) {
        const double value = static_cast<double>(dividend) / static_cast<double>(divisor);
        return negative ? -value : value;
    }
    // the dividend moved up as far as 128 bits allow, then bit by bit while the quotient needs
    // more: at least two bits below the 53 of the significand, so that the rest's sticky bit
    // decides a tie of the conversion rightly; the rest stays below the divisor, below 2^127
    const auto high = static_cast<std::uint64_t>(dividend >> 64);
    int shift = high != 0 ? __builtin_clzll(high)
                          : 64 + __builtin_clzll(static_cast<std::uint64_t>(dividend));
    Uint128 quotient = (dividend << shift) / divisor;
    Uint128 rest = (dividend << shift) % divisor;
    constexpr Uint128 Enough = static_cast<Uint128>(1) << 55;
    while (quotient < Enough) {
        rest *= 2;
        quotient *= 2;
        if (rest >= divisor) {
            rest -= divisor;
            quotient += 1;
        }
        ++shift;
    }
    const double value = std::ldexp(static_cast<double>(quotient | (rest != 0 ? 1 : 0)), -shift);
    return negative ? -value : value;
}

double NearestDouble(const Fraction &fraction) {
    return NearestDouble(fraction.numerator, fraction.denominator);
}

std::optional<Fraction> LegFractionOf(const LegParts &parts, double nominal) {
    if (parts.count == 0) {
        return FractionOf(DecimalOf(nominal));
    }
    const std::optional<Fraction> a = FractionOf(DecimalOf(parts.values[0]));
    if (parts.count == 1) {
        return a;
    }
    const std::optional<Fraction> b = FractionOf(DecimalOf(parts.values[1]));
    const std::optional<Fraction> sum = Add(a, b);
    return parts.joint == Joint::Parallel ? Divide(Multiply(a, b), sum) : sum;
}

ExactFigures::ExactFigures(const DesignSearchInputs &inputs)
    : topology_(inputs.conditions.topology) {
    const DividerConditions &c = inputs.conditions;
    const auto exact = [](double value) {
        return FractionOf(DecimalOf(value));
    };
    vref_ = exact(c.vref);
    vrefMin_ = exact(c.vrefRange.min);
    vrefMax_ = exact(c.vrefRange.max);
    ipin_ = exact(c.ipin);
    ipinMin_ = exact(c.ipinRange.min);
    ipinMax_ = exact(c.ipinRange.max);
    ipinMinNegative_ = c.ipinRange.min < 0.0;
    ipinMaxNegative_ = c.ipinRange.max < 0.0;
    target_ = exact(inputs.target);
    if (inputs.targetCurrent) {
        targetCurrent_ = exact(*inputs.targetCurrent);
    }
    if (inputs.r1Tolerances.empty() && inputs.r2Tolerances.empty()) {
        const ResistorTolerances effective = WidenedByDrift(inputs.tolerances);
        const bool adjust = topology_ == Topology::Adjust;
        gainTolerance_ = exact(adjust ? effective.r2 : effective.r1);
        referenceTolerance_ = exact(adjust ? effective.r1 : effective.r2);
    }
}

ExactFigures::Legs ExactFigures::LegsOfRecord(const DesignRecord &record) const {
    const std::optional<Fraction> r1 = LegFractionOf(record.r1Parts, record.r1);
    const std::optional<Fraction> r2 = LegFractionOf(record.r2Parts, record.r2);
    return topology_ == Topology::Adjust ? Legs{r2, r1} : Legs{r1, r2};
}

// vref × (1 + gain ÷ reference) + ipin × gain, or the plain divider's
// (vin − iload × R1) × R2 ÷ (R1 + R2).
std::optional<Fraction> ExactFigures::Output(const Legs &legs, const std::optional<Fraction> &vref,
                                             const std::optional<Fraction> &ipin) const {
    if (topology_ == Topology::Divider) {
        return Divide(Multiply(Subtract(vref, Multiply(ipin, legs.gain)), legs.reference),
                      Add(legs.gain, legs.reference));
    }
    return Add(Multiply(vref, Add(One(), Divide(legs.gain, legs.reference))),
               Multiply(ipin, legs.gain));
}

// The corners DividerFormula.h's LowestOutput and HighestOutput look at.
std::optional<Fraction> ExactFigures::Extreme(const Legs &legs, bool highest) const {
    const auto band = [](const std::optional<Fraction> &nominal,
                         const std::optional<Fraction> &tolerance, bool high) {
        return Multiply(nominal, high ? Add(One(), tolerance) : Subtract(One(), tolerance));
    };
    const std::optional<Fraction> &vref = highest ? vrefMax_ : vrefMin_;
    if (topology_ == Topology::Divider) {
        const std::optional<Fraction> &iload = highest ? ipinMin_ : ipinMax_;
        std::optional<Fraction> extreme;
        for (const bool highGain : {false, true}) {
            for (const bool highReference : {false, true}) {
                const std::optional<Fraction> corner =
                    Output({band(legs.gain, gainTolerance_, highGain),
                            band(legs.reference, referenceTolerance_, highReference)},
                           vref, iload);
                extreme = extreme ? Larger(extreme, corner, highest) : corner;
                if (!extreme) {
                    return std::nullopt;
                }
            }
        }
        return extreme;
    }
    const std::optional<Fraction> &ipin = highest ? ipinMax_ : ipinMin_;
    const std::optional<Fraction> reference = band(legs.reference, referenceTolerance_, !highest);
    const std::optional<Fraction> atEnd =
        Output({band(legs.gain, gainTolerance_, highest), reference}, vref, ipin);
    if (!(highest ? ipinMaxNegative_ : ipinMinNegative_)) {
        return atEnd;
    }
    return Larger(atEnd, Output({band(legs.gain, gainTolerance_, !highest), reference}, vref, ipin),
                  highest);
}

std::optional<Fraction> ExactFigures::Error(const DesignRecord &record) const {
    return Subtract(Output(LegsOfRecord(record), vref_, ipin_), target_);
}

std::optional<Fraction> ExactFigures::Spread(const DesignRecord &record) const {
    if (!gainTolerance_) {
        return std::nullopt;
    }
    const Legs legs = LegsOfRecord(record);
    return Subtract(Extreme(legs, true), Extreme(legs, false));
}

std::optional<Fraction> ExactFigures::Current(const DesignRecord &record) const {
    const Legs legs = LegsOfRecord(record);
    switch (topology_) {
    case Topology::Feedback:
        return Divide(vref_, legs.reference);
    case Topology::Adjust:
        return Add(Divide(vref_, legs.reference), ipin_);
    case Topology::Divider:
        break;
    }
    return Divide(Output(legs, vref_, ipin_), legs.reference);
}

std::optional<Fraction> ExactFigures::CurrentDistance(const DesignRecord &record) const {
    if (!targetCurrent_) {
        return Current(record);
    }
    return Magnitude(Subtract(Current(record), targetCurrent_));
}

std::optional<Fraction> ExactFigures::Score(const DesignRecord &record) const {
    return Add(Divide(Magnitude(Error(record)), Magnitude(target_)),
               Divide(CurrentDistance(record), targetCurrent_));
}

} // namespace resivo::detail
