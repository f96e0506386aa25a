#pragma once

#include <cmath>

namespace resivo {

// Arithmetic that never lets an infinite or undefined double through: a step whose result is
// not finite raises the matching CalculationError instead, before anything stores the result.
// The test sits on the result alone, so the common path costs one comparison.

// Raises the error that a non-finite result stands for: a NaN is an invalid operation, an
// infinity an overflow.
[[noreturn]] void RaiseForNonFinite(double result);

// As above, but an infinity that comes from a zero divisor is a division by zero.
[[noreturn]] void RaiseForNonFiniteQuotient(double quotient, double divisor);

inline void RequireFinite(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
        RaiseForNonFinite(value);
    }
}

inline double CheckedAdd(double augend, double addend) {
    const double sum = augend + addend;
    RequireFinite(sum);
    return sum;
}

inline double CheckedSubtract(double minuend, double subtrahend) {
    const double difference = minuend - subtrahend;
    RequireFinite(difference);
    return difference;
}

inline double CheckedMultiply(double multiplicand, double multiplier) {
    const double product = multiplicand * multiplier;
    RequireFinite(product);
    return product;
}

// x / 0 raises DivisionByZero for x != 0; 0 / 0 yields NaN and so raises InvalidOperation.
inline double CheckedDivide(double dividend, double divisor) {
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient)) [[unlikely]] {
        RaiseForNonFiniteQuotient(quotient, divisor);
    }
    return quotient;
}

} // namespace resivo
