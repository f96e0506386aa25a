#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace resivo {

// Conversions between field texts and numbers. All are pure functions, safe on any thread, and
// independent of the locale: the decimal point is always ".".

// True when any character of the text is ".".
bool HasDecimalPoint(std::string_view text);

struct KiloSuffix {
    bool found;         // the text holds an upper-case "K"
    std::uint8_t count; // the whole text's length modulo 256 when found, else 0
};

KiloSuffix FindKiloSuffix(std::string_view text);

// A number followed by any number of "K", each multiplying by 1000 ("4.7K" is 4700). Raises
// ConversionError naming the shortest refused prefix ("4K7" names "4K7", "-5" names "-", "K"
// names "K"), or CalculationError (Overflow) when the value leaves the range of a double.
double ParseResistance(std::string_view text);

// Spaces, an optional sign, digits with an optional point (at least one of the two), an
// optional exponent whose digits may be missing, spaces. Rounded correctly to the nearest
// double; a value too small for a double becomes the nearest one (a subnormal or zero).
// Raises ConversionError naming the whole text, or CalculationError (Overflow) when the value
// lies beyond the largest double.
double TextToNumber(std::string_view text);

// Exactly four decimals, rounded half up on the exact value of the double, never in scientific
// form; a negative value is written as "-" and its magnitude. Raises CalculationError for an
// infinite or undefined value.
std::string FormatVolts(double volts);

// Rounded to 15 significant digits without trailing zeros ("1", "1.07", "97.6"). Fixed form
// from 0.0001 up to 15 digits before the point, otherwise scientific ("1.5e-05", "1e+15").
// Raises CalculationError for an infinite or undefined value.
std::string NumberToText(double value);

} // namespace resivo
