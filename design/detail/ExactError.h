#pragma once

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
class ExactError {
public:
    ExactError(double vref, double ipin, double target);

    std::optional<double> Of(const Decimal &gain, const Decimal &reference) const;

private:
    Decimal vref_;
    Decimal ipin_;
    Decimal target_;
};

} // namespace resivo::detail
