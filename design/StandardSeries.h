#pragma once

#include "design/DesignTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace resivo {

inline constexpr std::array<ESeries, 7> AllSeries{ESeries::E3,  ESeries::E6,  ESeries::E12,
                                                  ESeries::E24, ESeries::E48, ESeries::E96,
                                                  ESeries::E192};

// "E3" … "E192".
std::string_view NameOf(ESeries series);

// The series of a name, case-insensitive ("E96", "e96"); nothing for any other text.
std::optional<ESeries> SeriesNamed(std::string_view name);

// The stored significands of one decade, ascending: two digits (10 … 91) for E3 to E24, three
// digits (100 … 988) for E48 to E192. Stored, not computed: the standard's values depart from
// the rounded formula in places (E24's 2.7 … 4.7 and 8.2, E192's 9.20).
std::span<const std::uint16_t> SignificandsOf(ESeries series);

// 2 for E3 to E24, 3 for E48 to E192.
int SignificantDigitsOf(ESeries series);

// The tolerance the series is usually made in, as a fraction (E24: 0.05); E3 has none.
std::optional<double> UsualToleranceOf(ESeries series);

// The values any range may reach, in ohms.
inline constexpr double LowestResistance = 1e-3;  // 1 mΩ
inline constexpr double HighestResistance = 1e12; // 1 TΩ

// Whether a design may hold the resistance: 0 (a gain leg of none) or LowestResistance …
// HighestResistance. What lies outside is no resistor (ValidateResistances, DecodeResistorText).
bool IsDesignResistance(double ohms);

// Every value significand × 10^k of the series with low ≤ value ≤ high, ascending. Each is the
// double nearest to its exact decimal (4.99 kΩ is exactly 4990, 1.07 Ω the double nearest to
// 1.07), and a bound equal to a series value includes it. Raises DesignInputError when a bound
// is not finite, low > high, or the range reaches outside LowestResistance … HighestResistance.
std::vector<double> SeriesValues(ESeries series, double low, double high);

// The position of a value in its decade when it is a value of the series (the double
// SeriesValues gives for it): significand and the power of ten it is scaled by.
struct SeriesMember {
    std::uint16_t significand;
    int exponent; // value = significand × 10^exponent
};
std::optional<SeriesMember> MemberOf(ESeries series, double ohms);

} // namespace resivo
