#pragma once

#include "inputs/CountLimits.h"
#include "design/DesignTypes.h"
#include "design/QuantityText.h"

#include <cstdint>
#include <string_view>

namespace resivo {

// The syntax of option arguments. Every number goes through the engine's readers; what is added
// here is only the option's own shape (a percent sign, MIN..MAX) and the option's name in
// each refusal, raised as OptionError.

// A value with an optional SI prefix and unit, or RKM for a resistance ("4K7", "3.3 V").
double OptionValue(std::string_view option, std::string_view text, Quantity quantity);

// A resistance as OptionValue reads it, refused when it is not zero and lies outside 1 mΩ to
// 1 TΩ, the resistances the engine designs with.
double OptionResistance(std::string_view option, std::string_view text);

// A plain number ("3", "2.5").
double OptionNumber(std::string_view option, std::string_view text);

// A percentage, with or without its sign: "1%" and "1" are both 0.01. The fraction is the
// double nearest to the exact decimal ("0.1%" is the double nearest to 0.001).
double OptionPercent(std::string_view option, std::string_view text);

// A fraction ("0.999") or a percentage with its sign ("99.9%").
double OptionFraction(std::string_view option, std::string_view text);

// A count in decimal digits ("10000"), at most `limit.most`; a count beyond it, or beyond what
// 64 bits hold, is refused before any work or memory is spent on it.
std::uint64_t OptionCount(std::string_view option, std::string_view text, CountLimit limit);

// "MIN..MAX", each side a value as OptionValue reads it; MIN above MAX is refused.
Interval OptionRange(std::string_view option, std::string_view text, Quantity quantity);

// A window of output voltages, as OptionRange reads it; one of no width holds no output of
// any real divider and is refused as well.
Interval OptionWindow(std::string_view option, std::string_view text);

} // namespace resivo
