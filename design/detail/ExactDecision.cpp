/*
 * Decides on which side of a limit a divider's output, or another of its figures, lies when double
 * arithmetic comes too close to the limit to tell. The doubles answer first, with a slack for
 * their rounding; within the slack the inputs' decimals are rebuilt as fractions of wide integers,
 * and the sign of the exact difference answers. A worst-case question runs this over the corners
 * where the extreme can lie, and an RSS question compares squares, so that no root is taken. An
 * overflow or a division by zero yields an empty optional, which passes through the later steps up
 * to the caller instead of a wrong sign. Nothing is kept between calls.
 */
#include "design/detail/ExactDecision.h"

#include "design/detail/DividerFormula.h"
#include "design/detail/ExactError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace resivo::detail {

namespace {

// A signed integer of up to Limbs × 32 bits, sign and magnitude. Every operation reports an
// overflow instead of wrapping, so a result is either exact or absent.
class Wide {
public:
    // Fractions are never reduced, so the numbers grow with each operation and this is where they
    // stop. A 64-bit significand takes at most two limbs, so a product of twenty of them still
    // fits.
    static constexpr std::size_t Limbs = 40; // 1,280 bits

    // Splits the magnitude into at most two limbs, the lowest first. Zero gets no limb at all and
    // is not negative, the form the other operations rely on.
    static Wide Of(std::int64_t value) {
        Wide wide;
        wide.negative_ = value < 0;
        // Negated as an unsigned number, because the lowest int64 has no positive counterpart and
        // negating it as signed would overflow.
        std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        while (magnitude != 0) {
            wide.limbs_[wide.size_++] = static_cast<std::uint32_t>(magnitude);
            magnitude >>= 32;
        }
        return wide;
    }

    int Sign() const { return size_ == 0 ? 0 : (negative_ ? -1 : 1); }

    Wide Negated() const {
        Wide negated = *this;
        // Zero stays non-negative, so that it has one representation only.
        negated.negative_ = size_ != 0 && !negative_;
        return negated;
    }

    // Schoolbook multiplication, limb by limb, into an array wide enough for the full product;
    // only the trimmed size decides whether the result fits.
    static std::optional<Wide> Product(const Wide &a, const Wide &b) {
        if (a.size_ == 0 || b.size_ == 0) {
            return Wide{};
        }
        // Factors of m and n limbs give m + n or m + n − 1 limbs. A sum of 41 may thus still fit
        // into 40 and is worked out; from 42 on it cannot.
        if (a.size_ + b.size_ > Limbs + 1) {
            return std::nullopt;
        }
        std::array<std::uint32_t, 2 * Limbs + 1> product{};
        for (std::size_t i = 0; i < a.size_; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.size_; ++j) {
                // Cannot overflow 64 bits: with each term at its largest, (2^32 − 1)² + 2 × (2^32
                // − 1) is exactly 2^64 − 1.
                const std::uint64_t t =
                    static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            // Assigned, not added: the earlier rows ended one limb lower, so this limb is still
            // zero.
            product[i + b.size_] = static_cast<std::uint32_t>(carry);
        }
        std::size_t size = a.size_ + b.size_;
        // Drops the leading zero limb, since Sign and CompareMagnitudes take the size as that of
        // the significant limbs.
        while (size > 0 && product[size - 1] == 0) {
            --size;
        }
        if (size > Limbs) {
            return std::nullopt;
        }
        Wide result;
        std::copy_n(product.begin(), size, result.limbs_.begin());
        result.size_ = size;
        result.negative_ = a.negative_ != b.negative_;
        return result;
    }

    // Equal signs add the magnitudes and keep the sign; different ones subtract the smaller
    // magnitude from the larger and take the larger's sign, so 3 + (−5) becomes −(5 − 3). Only the
    // addition can overflow.
    static std::optional<Wide> Sum(const Wide &a, const Wide &b) {
        if (a.negative_ == b.negative_) {
            std::optional<Wide> sum = MagnitudeSum(a, b);
            if (sum) {
                sum->negative_ = a.negative_ && sum->size_ != 0;
            }
            return sum;
        }
        const bool aLarger = CompareMagnitudes(a, b) >= 0;
        Wide difference = MagnitudeDifference(aLarger ? a : b, aLarger ? b : a);
        difference.negative_ = difference.size_ != 0 && (aLarger ? a.negative_ : b.negative_);
        return difference;
    }

    // × 10^power, in steps of 10^9.
    std::optional<Wide> TimesTenTo(int power) const {
        std::optional<Wide> result = *this;
        // A power of 20 is taken as 9, 9 and 2, each step a factor of a single limb. Zero ends the
        // loop at once, and a power of 0 or less leaves the number as it is.
        for (; power > 0 && result && result->size_ != 0; power -= 9) {
            const std::int64_t step = power >= 9 ? 1'000'000'000 : TenTo(power);
            result = Product(*result, Of(step));
        }
        return result;
    }

private:
    // For powers from 0 to 18, which an int64 holds; the caller asks for 1 to 8.
    static std::int64_t TenTo(int power) {
        std::int64_t value = 1;
        for (int i = 0; i < power; ++i) {
            value *= 10;
        }
        return value;
    }

    static int CompareMagnitudes(const Wide &a, const Wide &b) {
        // More limbs mean a larger magnitude only because neither number has leading zero limbs.
        if (a.size_ != b.size_) {
            return a.size_ < b.size_ ? -1 : 1;
        }
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // The sign is left to Sum. With no leading zeros in the operands there are none in the result,
    // so nothing needs trimming.
    static std::optional<Wide> MagnitudeSum(const Wide &a, const Wide &b) {
        Wide sum;
        std::uint64_t carry = 0;
        const std::size_t size = std::max(a.size_, b.size_);
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(i < a.size_ ? a.limbs_[i] : 0) +
                                    (i < b.size_ ? b.limbs_[i] : 0) + carry;
            sum.limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        sum.size_ = size;
        if (carry != 0) {
            // A carry out of the highest limb has no place left, so the sum is reported as absent.
            if (size == Limbs) {
                return std::nullopt;
            }
            sum.limbs_[sum.size_++] = static_cast<std::uint32_t>(carry);
        }
        return sum;
    }

    // |a| − |b| for |a| ≥ |b|.
    static Wide MagnitudeDifference(const Wide &a, const Wide &b) {
        Wide difference;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.size_; ++i) {
            // Worked out in signed 64 bits, so a limb that is too small shows as a negative t;
            // 2^32 is then added back and borrowed from the next limb. As |a| ≥ |b|, no borrow is
            // left at the end.
            std::int64_t t =
                static_cast<std::int64_t>(a.limbs_[i]) - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            t += borrow << 32;
            difference.limbs_[i] = static_cast<std::uint32_t>(t);
        }
        difference.size_ = a.size_;
        while (difference.size_ > 0 && difference.limbs_[difference.size_ - 1] == 0) {
            --difference.size_;
        }
        return difference;
    }

    // The lowest limb first; those from size_ upwards are zero.
    std::array<std::uint32_t, Limbs> limbs_{};
    // The number of significant limbs: the highest one counted is not zero, and zero itself has
    // size 0.
    std::size_t size_ = 0;
    bool negative_ = false;
};

// numerator ÷ denominator × 10^exponent, the denominator above zero.
struct Fraction {
    // Carries the sign of the whole fraction.
    Wide numerator;
    // Kept above zero by Over, so that the numerator's sign alone is the value's.
    Wide denominator;
    // A power of ten held apart, so that small and large decimals do not fill the integers until
    // Plus has to align them.
    int exponent;
};

using MaybeFraction = std::optional<Fraction>;

// Starts from the double's decimal, not its binary value: a significand of 47 with the exponent −1
// becomes 47 ÷ 1 × 10^−1. Zero takes the exponent 0.
Fraction FractionOf(double value) {
    const Decimal decimal = DecimalOf(value);
    return {Wide::Of(decimal.significand), Wide::Of(1),
            decimal.significand == 0 ? 0 : decimal.exponent};
}

// Multiplies across and adds the exponents, without cancelling common factors: 2 ÷ 3 times 3 ÷ 2
// stays 6 ÷ 6. Nothing results when an operand is absent or a product overflows.
MaybeFraction Times(const MaybeFraction &a, const MaybeFraction &b) {
    if (!a || !b) {
        return std::nullopt;
    }
    std::optional<Wide> numerator = Wide::Product(a->numerator, b->numerator);
    std::optional<Wide> denominator = Wide::Product(a->denominator, b->denominator);
    if (!numerator || !denominator) {
        return std::nullopt;
    }
    return Fraction{*numerator, *denominator, a->exponent + b->exponent};
}

// a ÷ b for b other than zero.
MaybeFraction Over(const MaybeFraction &a, const MaybeFraction &b) {
    if (!a || !b || b->numerator.Sign() == 0) {
        return std::nullopt;
    }
    const bool negative = b->numerator.Sign() < 0;
    // Multiplies by the inverse, with a negative divisor's sign moved to the new numerator:
    // dividing by −3 ÷ 2 × 10^1 multiplies by −2 ÷ 3 × 10^−1.
    const Wide inverseNumerator = negative ? b->denominator.Negated() : b->denominator;
    const Wide inverseDenominator = negative ? b->numerator.Negated() : b->numerator;
    return Times(a, Fraction{inverseNumerator, inverseDenominator, -b->exponent});
}

// Brings both to one exponent and then to the product of the denominators. For 3 × 10^2 + 5 ×
// 10^−1 the 3 is raised by 10^3, giving 3005 × 10^−1.
MaybeFraction Plus(const MaybeFraction &a, const MaybeFraction &b) {
    if (!a || !b) {
        return std::nullopt;
    }
    // A zero may carry an exponent far from the other's; returning the other operand avoids
    // raising it for nothing, which could overflow.
    if (a->numerator.Sign() == 0) {
        return b;
    }
    if (b->numerator.Sign() == 0) {
        return a;
    }
    // both at the smaller exponent: the other's numerator takes the difference
    const bool aLower = a->exponent <= b->exponent;
    const Fraction &low = aLower ? *a : *b;
    const Fraction &high = aLower ? *b : *a;
    const std::optional<Wide> raised = high.numerator.TimesTenTo(high.exponent - low.exponent);
    if (!raised) {
        return std::nullopt;
    }
    const std::optional<Wide> left = Wide::Product(low.numerator, high.denominator);
    const std::optional<Wide> right = Wide::Product(*raised, low.denominator);
    const std::optional<Wide> denominator = Wide::Product(low.denominator, high.denominator);
    if (!left || !right || !denominator) {
        return std::nullopt;
    }
    const std::optional<Wide> numerator = Wide::Sum(*left, *right);
    if (!numerator) {
        return std::nullopt;
    }
    return Fraction{*numerator, *denominator, low.exponent};
}

MaybeFraction Negated(const MaybeFraction &a) {
    if (!a) {
        return std::nullopt;
    }
    return Fraction{a->numerator.Negated(), a->denominator, a->exponent};
}

// One part at its value or at an end of its band: value × (1 ∓ tolerance).
MaybeFraction PartOf(const ExactLeg &leg, std::size_t part) {
    const Fraction value = FractionOf(leg.parts.values[part]);
    if (leg.end == 0) {
        return value;
    }
    const MaybeFraction spread = FractionOf(leg.tolerances[part]);
    // The end's sign picks 1 − tolerance or 1 + tolerance, built from the decimals, so the band's
    // end is free of the rounding in a band of doubles.
    const MaybeFraction factor =
        Plus(Fraction{Wide::Of(1), Wide::Of(1), 0}, leg.end < 0 ? Negated(spread) : spread);
    return Times(value, factor);
}

// Both parts are taken at the same end, since a series or parallel joint rises with each of its
// parts. Parallel parts of 3 and 6 give 18 ÷ 9, and a leg of one part never reads the second.
MaybeFraction LegValue(const ExactLeg &leg) {
    const MaybeFraction first = PartOf(leg, 0);
    if (leg.parts.count < 2) {
        return first;
    }
    const MaybeFraction second = PartOf(leg, 1);
    if (leg.parts.joint == Joint::Parallel) {
        return Over(Times(first, second), Plus(first, second));
    }
    return Plus(first, second);
}

const Fraction One{Wide::Of(1), Wide::Of(1), 0};

// (gain ÷ reference + 1) × vref + ipin × gain; the plain divider's
// (vin − iload × gain) × reference ÷ (gain + reference).
MaybeFraction OutputOf(const MaybeFraction &gain, const MaybeFraction &reference, double vref,
                       double ipin, Topology topology) {
    const Fraction v = FractionOf(vref);
    const Fraction i = FractionOf(ipin);
    if (topology == Topology::Divider) {
        const MaybeFraction drop = Plus(v, Negated(Times(i, gain)));
        return Over(Times(drop, reference), Plus(gain, reference));
    }
    return Plus(Times(Plus(Over(gain, reference), One), v), Times(i, gain));
}

// Works out the legs at their given ends and then the figure from them. The current through the
// lower leg is vref ÷ reference, with the pin current added for Adjust; the plain divider has no
// fixed reference voltage, so its output is divided by the leg instead.
MaybeFraction FigureOf(ExactFigure figure, const ExactLeg &gainLeg, const ExactLeg &referenceLeg,
                       double vref, double ipin, Topology topology) {
    const MaybeFraction gain = LegValue(gainLeg);
    const MaybeFraction reference = LegValue(referenceLeg);
    switch (figure) {
    case ExactFigure::Output:
        return OutputOf(gain, reference, vref, ipin, topology);
    case ExactFigure::CurrentR2:
        switch (topology) {
        case Topology::Feedback:
            return Over(FractionOf(vref), reference);
        case Topology::Adjust:
            return Plus(Over(FractionOf(vref), reference), FractionOf(ipin));
        case Topology::Divider:
            break;
        }
        return Over(OutputOf(gain, reference, vref, ipin, topology), reference);
    case ExactFigure::Total:
        break;
    }
    return Plus(gain, reference);
}

// A corner of the worst case: each leg at an end of its band, the reference and the pin
// current at an end of their ranges.
struct Corner {
    // −1 for the low end of the leg's band, 1 for the high one, as PartOf and ValueAt read them.
    int gainEnd;
    int referenceEnd;
    double vref;
    double ipin;
};

// Only the first count entries are filled in.
struct Corners {
    std::array<Corner, 4> corners;
    std::size_t count;
};

// Where LowestOutput and HighestOutput find their extremes: the plain divider at all four
// corners of the legs, the others at one, or two where the pin current's sign may turn the
// gain leg's slope.
Corners CornersOf(Extreme extreme, const DividerConditions &c) {
    const bool highest = extreme == Extreme::Highest;
    const double vref = highest ? c.vrefRange.max : c.vrefRange.min;
    if (c.topology == Topology::Divider) {
        // The plain divider's output falls as its load current rises, so the highest output takes
        // the lowest load.
        const double iload = highest ? c.ipinRange.min : c.ipinRange.max;
        return {{{{-1, -1, vref, iload},
                  {-1, 1, vref, iload},
                  {1, -1, vref, iload},
                  {1, 1, vref, iload}}},
                4};
    }
    const double ipin = highest ? c.ipinRange.max : c.ipinRange.min;
    const int gainEnd = highest ? 1 : -1;
    // The reference leg only divides the gain leg, so the output is highest where it is lowest,
    // and the other way round.
    const int referenceEnd = -gainEnd;
    Corners corners{{{{gainEnd, referenceEnd, vref, ipin}}}, 1};
    // The slope over the gain leg is vref ÷ reference + ipin. With 1 V over 10 Ω and −0.2 A it is
    // 0.1 − 0.2, below zero, and the highest output then lies at the low end of the gain leg, so
    // that corner joins the list.
    if (ipin < 0.0) {
        corners.corners[corners.count++] = {-gainEnd, referenceEnd, vref, ipin};
    }
    return corners;
}

// The doubles' counterpart of LegValue, for the first and cheap decision.
double ValueAt(const DecidedLeg &leg, int end) {
    return end == 0 ? leg.nominal : (end < 0 ? leg.band.min : leg.band.max);
}

MaybeFraction Squared(const MaybeFraction &a) {
    return Times(a, a);
}

// Multiplies by 5 × 10^−1, so the denominator does not grow: half of 3 is 15 × 10^−1.
MaybeFraction Half(const MaybeFraction &a) {
    return Times(a, Fraction{Wide::Of(5), Wide::Of(1), -1});
}

// ReachOf's two reaches, exactly.
std::array<MaybeFraction, 2> ExactReachOf(Interval range, double typical) {
    const Fraction low = FractionOf(range.min);
    const Fraction high = FractionOf(range.max);
    // A symmetric range gives both sides the same reach, half its width. Otherwise each is
    // measured from the typical value: 1.0 to 1.6 around 1.2 reaches 0.2 below and 0.4 above.
    if (IsSymmetricAbout(range, typical)) {
        const MaybeFraction half = Half(Plus(high, Negated(low)));
        return {half, half};
    }
    const Fraction middle = FractionOf(typical);
    return {Plus(middle, Negated(low)), Plus(high, Negated(middle))};
}

// The square of a leg's spread: Σ (∂R/∂Ri × Ri × ti)², ∂R/∂Ri 1 in series, (R ÷ Ri)² in
// parallel.
MaybeFraction SpreadSquared(const ExactLeg &leg, const MaybeFraction &value) {
    MaybeFraction sum = Fraction{Wide::Of(0), Wide::Of(1), 0};
    for (std::size_t part = 0; part < leg.parts.count; ++part) {
        const Fraction r = FractionOf(leg.parts.values[part]);
        MaybeFraction term = Times(r, FractionOf(leg.tolerances[part]));
        // For 300 Ω and 600 Ω at 1 % in parallel, R is 200 Ω and the terms are 3 × (2 ÷ 3)² = 4 ÷
        // 3 and 6 × (1 ÷ 3)² = 2 ÷ 3, so the sum of squares is 20 ÷ 9. In series it would be 3² +
        // 6² = 45.
        if (leg.parts.count > 1 && leg.parts.joint == Joint::Parallel) {
            term = Times(term, Squared(Over(value, r)));
        }
        sum = Plus(sum, Squared(term));
    }
    return sum;
}

// The squares of RssReachOf's two sides, exactly, and the nominal output.
struct ExactRss {
    MaybeFraction output;
    std::array<MaybeFraction, 2> squares; // below, above
};

// Takes the output's partial derivatives at the typical values, multiplies each by its input's
// reach and adds the squares. Both legs must be passed with end 0, or the slopes would belong to a
// corner. The result stays squared because a root is in general no fraction.
ExactRss ExactRssOf(const ExactLeg &gainLeg, const ExactLeg &referenceLeg,
                    const DividerConditions &c) {
    const MaybeFraction g = LegValue(gainLeg);
    const MaybeFraction r = LegValue(referenceLeg);
    const Fraction v = FractionOf(c.vref);
    const Fraction i = FractionOf(c.ipin);
    const std::array<MaybeFraction, 2> vReach = ExactReachOf(c.vrefRange, c.vref);
    const std::array<MaybeFraction, 2> iReach = ExactReachOf(c.ipinRange, c.ipin);
    MaybeFraction gainSlope;
    MaybeFraction referenceSlope;
    MaybeFraction vSlope;
    MaybeFraction iSlope;
    bool falling = false; // the output falls with the pin (load) current
    if (c.topology == Topology::Divider) {
        const MaybeFraction total = Plus(g, r);
        const MaybeFraction totalSquared = Squared(total);
        // The slopes over the two legs and the load current leave out their minus signs where the
        // output falls, since only their squares are used.
        gainSlope = Over(Times(r, Plus(v, Times(i, r))), totalSquared);
        referenceSlope = Over(Times(g, Plus(v, Negated(Times(i, g)))), totalSquared);
        vSlope = Over(r, total);
        iSlope = Over(Times(g, r), total);
        falling = true;
    } else {
        gainSlope = Plus(Over(v, r), i);
        referenceSlope = Over(Times(v, g), Squared(r));
        vSlope = Plus(Over(g, r), One);
        iSlope = g;
    }
    // The legs' tolerances reach equally far both ways, so this part serves both sides.
    const MaybeFraction legs = Plus(Times(Squared(gainSlope), SpreadSquared(gainLeg, g)),
                                    Times(Squared(referenceSlope), SpreadSquared(referenceLeg, r)));
    ExactRss rss{OutputOf(g, r, c.vref, c.ipin, c.topology), {}};
    for (std::size_t side = 0; side < 2; ++side) {
        // A load current above its typical value pulls the plain divider's output down, so the
        // side below takes the reach above and the other way round.
        const MaybeFraction &pinReach = iReach[falling ? 1 - side : side];
        rss.squares[side] = Plus(Plus(legs, Squared(Times(vSlope, vReach[side]))),
                                 Squared(Times(iSlope, pinReach)));
    }
    return rss;
}

// Whether output − reach ≥ edge (side −1) or output + reach ≤ edge (side +1), with reach the root
// of `square`: the distance from the output to the edge must be of the side's sign and its
// square at least the reach's.
std::optional<bool> ReachWithin(const MaybeFraction &output, const MaybeFraction &square,
                                double edge, int side) {
    const MaybeFraction distance = Plus(output, Negated(FractionOf(edge)));
    // Turned so that it is positive while the output lies on the window's side of the edge.
    const MaybeFraction toEdge = side < 0 ? distance : Negated(distance);
    const MaybeFraction margin = Plus(Squared(toEdge), Negated(square));
    if (!toEdge || !margin) {
        return std::nullopt;
    }
    // The sign is needed beside the square. With side −1, an edge of 4.7 and a square of 0.08, an
    // output of 5 is 0.3 away and 0.09 ≥ 0.08 holds; an output of 4.4 gives the same 0.09 but lies
    // outside. A reach that just touches the edge counts as within.
    return toEdge->numerator.Sign() >= 0 && margin->numerator.Sign() >= 0;
}

} // namespace

// Keeps the parts and their tolerances rather than the computed band, so that the exact test can
// rebuild the end itself.
ExactLeg ExactLegOf(const SampledLeg &leg, int end) {
    return {leg.parts, {leg.tolerances[0], leg.tolerances[1]}, end};
}

// The slack is the rounding bound times the magnitudes the output's terms may have: with a pin
// current of the other sign than the rest, |output| + 2 |ipin| × gain; the plain divider's at
// most vin + |iload| × R1.
bool OutputBeyond(const DecidedLeg &gain, int gainEnd, const DecidedLeg &reference,
                  int referenceEnd, double vref, double ipin, Topology topology, double edge,
                  int side, double relative) {
    const double g = ValueAt(gain, gainEnd);
    const double output = OutputOf({g, ValueAt(reference, referenceEnd)}, vref, ipin, topology);
    // The output may be small while its terms are large and cancel. With ipin × gain at −2 and an
    // output of 1 the first term is 3, so the magnitudes add up to 5, which is 1 + 2 × 2.
    const double terms = topology == Topology::Divider
                             ? vref + std::fabs(ipin) * g
                             : std::fabs(output) + 2.0 * std::fabs(ipin) * g;
    const double slack = relative * (terms + std::fabs(edge));
    return Beyond(output, edge, slack, side, [&] {
        return ExactSign(ExactFigure::Output, ExactLegOf(gain.made, gainEnd),
                         ExactLegOf(reference.made, referenceEnd), vref, ipin, topology, edge);
    });
}

bool ExtremeBeyond(Extreme extreme, const DecidedLeg &gain, const DecidedLeg &reference,
                   const DividerConditions &conditions, double edge, int side, double relative) {
    // The corners depend on the extreme, while the side says which way of the edge is asked about;
    // the two together choose between one corner being enough and all being needed.
    const Corners corners = CornersOf(extreme, conditions);
    // the highest output above an edge, or the lowest below it: one corner is enough
    const bool any = (extreme == Extreme::Highest) == (side > 0);
    for (std::size_t i = 0; i < corners.count; ++i) {
        const Corner &corner = corners.corners[i];
        const bool beyond =
            OutputBeyond(gain, corner.gainEnd, reference, corner.referenceEnd, corner.vref,
                         corner.ipin, conditions.topology, edge, side, relative);
        // Where one corner is enough, the first one beyond settles it as true. Where the highest
        // must lie below an edge, or the lowest above it, the first corner not beyond settles it
        // as false.
        if (beyond == any) {
            return any;
        }
    }
    return !any;
}

// Inside when neither the lowest output falls below the window nor the highest rises above it.
bool WorstInside(const DecidedLeg &gain, const DecidedLeg &reference,
                 const DividerConditions &conditions, Interval window, double relative) {
    return !ExtremeBeyond(Extreme::Lowest, gain, reference, conditions, window.min, -1, relative) &&
           !ExtremeBeyond(Extreme::Highest, gain, reference, conditions, window.max, 1, relative);
}

// Not the opposite of WorstInside: for a window of 4.9 to 5.1, a range of 4.8 to 5.0 is neither
// inside nor a miss.
bool WorstMisses(const DecidedLeg &gain, const DecidedLeg &reference,
                 const DividerConditions &conditions, Interval window, double relative) {
    return ExtremeBeyond(Extreme::Highest, gain, reference, conditions, window.min, -1, relative) ||
           ExtremeBeyond(Extreme::Lowest, gain, reference, conditions, window.max, 1, relative);
}

// An end of the RSS range inside the window when the worst case's end is, or else the output's
// reach on that side is; the doubles decide where they can, with the square root's rounding in
// the slack too.
bool RssInside(const DecidedLeg &gain, const DecidedLeg &reference,
               const DividerConditions &conditions, double vout, Interval rss, Interval window,
               double relative) {
    // Sums the magnitudes that enter the figure, the width of the RSS range standing for the
    // reach, so that the slack covers the rounding of each.
    const double terms = std::fabs(vout) + 2.0 * std::fabs(conditions.ipin) * gain.nominal +
                         (rss.max - rss.min) + std::fabs(conditions.vref);
    // Shared by both ends, which need the same slopes and squares; it is filled in only when an
    // end is too close for the doubles and the worst case does not settle it.
    std::optional<ExactRss> exact;
    const auto end = [&](Extreme extreme, double figure, double edge, int side) {
        return !Beyond(
            figure, edge, relative * (terms + std::fabs(edge)), side, [&]() -> std::optional<int> {
                // Tried before the squares: the answer −side means that the end lies on the
                // window's side of the edge.
                if (!ExtremeBeyond(extreme, gain, reference, conditions, edge, side, relative)) {
                    return -side;
                }
                if (!exact) {
                    exact = ExactRssOf(ExactLegOf(gain.made, 0), ExactLegOf(reference.made, 0),
                                       conditions);
                }
                // The first square is the reach below, the second the one above, matching the side
                // being tested.
                const std::optional<bool> within =
                    ReachWithin(exact->output, exact->squares[side < 0 ? 0 : 1], edge, side);
                if (!within) {
                    return std::nullopt;
                }
                return *within ? -side : side;
            });
    };
    return end(Extreme::Lowest, rss.min, window.min, -1) &&
           end(Extreme::Highest, rss.max, window.max, 1);
}

// Gives −1, 0 or 1 for a figure below, exactly at or above edge × edgeFactor, and nothing when a
// step overflows or divides by zero.
std::optional<int> ExactSign(ExactFigure figure, const ExactLeg &gain, const ExactLeg &reference,
                             double vref, double ipin, Topology topology, double edge,
                             double edgeFactor) {
    if (!std::isfinite(edge) || !std::isfinite(edgeFactor)) {
        return std::nullopt; // an open end: the doubles decide
    }
    const MaybeFraction value = FigureOf(figure, gain, reference, vref, ipin, topology);
    // The limit is multiplied out exactly as well: decimals of 1.1 and 1.1 make 1.21, with no
    // rounding that could move the limit past the figure.
    const MaybeFraction difference =
        Plus(value, Negated(Times(FractionOf(edge), FractionOf(edgeFactor))));
    if (!difference) {
        return std::nullopt;
    }
    // the denominator is above zero
    return difference->numerator.Sign() * difference->denominator.Sign();
}

} // namespace resivo::detail
