#pragma once

#include "design/DesignTypes.h"
#include "design/QuantityText.h"
#include "inputs/CountLimits.h"
#include "inputs/InputKey.h"

#include <cstdint>
#include <string_view>

namespace resivo {

// The syntax of the inputs' texts. Every number goes through the engine's readers; what is
// added here is only the input's own shape (a percent sign, MIN..MAX) and the input's key in
// each refusal, raised as InputError.

// A value with an optional SI prefix and unit, or RKM for a resistance ("4K7", "3.3 V").
double ReadValue(InputKey key, std::string_view text, Quantity quantity);

// A resistance as ReadValue reads it, refused when it is not zero and lies outside 1 mΩ to
// 1 TΩ, the resistances the engine designs with.
double ReadResistance(InputKey key, std::string_view text);

// A plain number ("3", "2.5").
double ReadNumber(InputKey key, std::string_view text);

// A percentage, with or without its sign: "1%" and "1" are both 0.01. The fraction is the
// double nearest to the exact decimal ("0.1%" is the double nearest to 0.001).
double ReadPercent(InputKey key, std::string_view text);

// A fraction ("0.999") or a percentage with its sign ("99.9%").
double ReadFraction(InputKey key, std::string_view text);

// A count in decimal digits ("10000"), at most `limit.most`; a count beyond it, or beyond what
// 64 bits hold, is refused before any work or memory is spent on it.
std::uint64_t ReadCount(InputKey key, std::string_view text, CountLimit limit);

// "MIN..MAX", each side a value as ReadValue reads it; MIN above MAX is refused.
Interval ReadRange(InputKey key, std::string_view text, Quantity quantity);

// A limit: "MIN..MAX" as ReadRange reads it, either end of which may be left empty for no limit
// at that end ("5m.." is at least 5 mA), an open end being infinite.
Interval ReadLimit(InputKey key, std::string_view text, Quantity quantity);

// A window of output voltages, as ReadRange reads it; one of no width holds no output of any
// real divider and is refused as well.
Interval ReadWindow(InputKey key, std::string_view text);

// "100" or "100ppm" (or "100 ppm"): a temperature coefficient.
double ReadCoefficient(InputKey key, std::string_view text);

// "-40..85" in °C, plain numbers; the engine refuses an inverted or impossible range by name.
Interval ReadTemperatures(InputKey key, std::string_view text);

} // namespace resivo
