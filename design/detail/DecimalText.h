#pragma once

// Private helpers of the value texts and marking codes: exact decimals in, correctly rounded
// decimals out, both locale-free. Not part of the library's interface.

#include <cstdint>
#include <string>
#include <string_view>

namespace resivo::detail {

// How a decimal was turned into a double.
enum class DecimalStatus : std::uint8_t { Ok, TooLarge, TooSmall };

struct DecimalReading {
    double value;
    DecimalStatus status;
};

// The double nearest to the exact decimal `mantissa` × 10^exponent, in one correctly rounded
// step. `mantissa` is digits with at most one "." (at least one digit), no sign, no exponent;
// the sign is applied afterwards. TooLarge when the magnitude lies beyond the largest double,
// TooSmall when a nonzero decimal lies below half the smallest one (it would read as zero).
DecimalReading ReadDecimal(std::string_view mantissa, std::int64_t exponent, bool negative);

// A finite double rounded correctly to `digits` significant decimal digits: value ≈
// 0.d₁d₂…dₙ… read as d₁.d₂…dₙ × 10^exponent. `digits` holds exactly as many digits as asked
// for (trailing zeros kept); zero gives all zeros and exponent 0.
struct RoundedDecimal {
    std::string digits;
    int exponent;
    bool negative;
};
RoundedDecimal RoundToDigits(double value, int digits);

// The digits without their trailing zeros, at least one digit.
std::string_view WithoutTrailingZeros(std::string_view digits);

} // namespace resivo::detail
