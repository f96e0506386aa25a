#pragma once

#include "design/DesignTypes.h"

#include <cstdint>
#include <optional>

namespace resivo::detail {

// A double read as the decimal it came from: the shortest decimal that reads back as the
// double, significand × 10^exponent. For a value typed or taken from a series (a few
// significant digits, at most 15) that is the very decimal typed.
struct Decimal {
    std::int64_t significand;
    int exponent;
};

Decimal DecimalOf(double value);

// The error of a divider's nominal output, worked out exactly on the decimals of its inputs
//     error = (vref × (gain + reference) + ipin × gain × reference − target × reference)
//             ÷ reference
// in 128-bit integers, and brought to one canonical fraction N ÷ D × 10^e (D odd and not a
// multiple of 5, N and D coprime, N no multiple of 10) before it is turned into a double: pairs
// whose errors are equal as decimals get the same double, and an exact output gets exactly 0.
// Empty when a step would leave 128 bits (significands of many digits); the caller then keeps
// the error of the doubles. Internal to the engine.
//
// For the plain divider (vref the input voltage, ipin the load current, gain R1, reference R2)
//     error = (vin × R2 − iload × R1 × R2 − target × (R1 + R2)) ÷ (R1 + R2)
// in the same way; R1 + R2 is the denominator, empty too when 64 bits do not hold it (legs whose
// decimals lie many powers of ten apart).
class ExactError {
public:
    ExactError(double vref, double ipin, double target, Topology topology = Topology::Feedback);

    std::optional<double> Of(const Decimal &gain, const Decimal &reference) const;

private:
    std::optional<double> PlainOf(const Decimal &gain, const Decimal &reference) const;

    Decimal vref_;
    Decimal ipin_;
    Decimal target_;
    bool plain_;
};

} // namespace resivo::detail
