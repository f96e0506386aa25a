#pragma once

#include "design/DesignTypes.h"
#include "design/detail/ExactError.h"

#include <optional>

namespace resivo::detail {

__extension__ using Int128 = __int128;

// A fraction of 128-bit integers in lowest terms, the denominator above 0. Every operation is
// empty where a step would leave 128 bits; the caller then keeps what the doubles say.
struct Fraction {
    Int128 numerator;
    Int128 denominator;

    static Fraction Whole(Int128 value) { return {value, 1}; }
};

std::optional<Fraction> FractionOf(const Decimal &decimal);
std::optional<Fraction> Add(const std::optional<Fraction> &a, const std::optional<Fraction> &b);
std::optional<Fraction> Subtract(const std::optional<Fraction> &a,
                                 const std::optional<Fraction> &b);
std::optional<Fraction> Multiply(const std::optional<Fraction> &a,
                                 const std::optional<Fraction> &b);
std::optional<Fraction> Divide(const std::optional<Fraction> &a, const std::optional<Fraction> &b);
std::optional<Fraction> Magnitude(const std::optional<Fraction> &a);
// −1, 0 or 1 as a is below, equal to or above b; empty where the cross products leave 128 bits.
std::optional<int> Compare(const Fraction &a, const Fraction &b);

// The double nearest numerator ÷ denominator (denominator above 0), rounded once, ties to even.
double NearestDouble(Int128 numerator, Int128 denominator);
double NearestDouble(const Fraction &fraction);

// A leg's nominal as the exact rational its parts make: a decimal alone, a + b, or
// a × b ÷ (a + b), each part read as the decimal it came from (DecimalOf); a record made without
// its parts is its nominal's decimal.
std::optional<Fraction> LegFractionOf(const LegParts &parts, double nominal);

// A record's figures worked out exactly from the decimals of a search's inputs and the legs'
// exact rationals, for the rankings to break what the doubles cannot tell apart: the error,
// the worst-case spread and the current through R2. Each is empty where 128 bits do not hold
// a step, and the spread also where the candidates carry their own tolerances (a record does
// not say which its parts had). Internal to the engine.
class ExactFigures {
public:
    explicit ExactFigures(const DesignSearchInputs &inputs);

    std::optional<Fraction> Error(const DesignRecord &record) const;
    std::optional<Fraction> Spread(const DesignRecord &record) const;
    std::optional<Fraction> Current(const DesignRecord &record) const;
    // |current − target current|, or the current itself without a target current
    std::optional<Fraction> CurrentDistance(const DesignRecord &record) const;
    // |error| ÷ |target| + CurrentDistance ÷ target current
    std::optional<Fraction> Score(const DesignRecord &record) const;

private:
    struct Legs {
        std::optional<Fraction> gain;
        std::optional<Fraction> reference;
    };
    Legs LegsOfRecord(const DesignRecord &record) const;
    std::optional<Fraction> Output(const Legs &legs, const std::optional<Fraction> &vref,
                                   const std::optional<Fraction> &ipin) const;
    std::optional<Fraction> Extreme(const Legs &legs, bool highest) const;

    Topology topology_;
    std::optional<Fraction> vref_, vrefMin_, vrefMax_;
    std::optional<Fraction> ipin_, ipinMin_, ipinMax_;
    std::optional<Fraction> target_;
    std::optional<Fraction> targetCurrent_;
    // the gain leg's and the reference leg's effective tolerance; empty with per-part ones
    std::optional<Fraction> gainTolerance_, referenceTolerance_;
    bool ipinMinNegative_, ipinMaxNegative_;
};

} // namespace resivo::detail
