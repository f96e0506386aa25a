#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>

namespace resivo {

// The three-character code printed on a part: two significant digits and a power of ten
// ("103" = 10 kΩ, "470" = 47 Ω), or the two digits around an "R" point below 10 Ω ("4R7",
// "R47"). Nothing when the value has more than two significant digits or no such code.
std::optional<std::string> ThreeDigitCode(double ohms);

// The four-character code: three significant digits and a power of ten ("1002" = 10 kΩ,
// "2491" = 2.49 kΩ), or "R" as the point below 100 Ω ("49R9", "4R99", "R499").
std::optional<std::string> FourDigitCode(double ohms);

// EIA-96: the 1-based index of the significand in E96 (01 … 96) and the multiplier letter,
// Z 0.001, Y 0.01, X 0.1, A 1, B 10, C 100, D 1000, E 10^4, F 10^5 ("01C" = 10 kΩ, "68X" =
// 49.9 Ω). Written with Y, X and B; reading takes R, S and H as their equals too. Nothing when
// the value is no E96 value between 0.1 Ω (01Z) and 97.6 MΩ (96F).
std::optional<std::string> Eia96Code(double ohms);

// The code a part of the series usually carries: three digits for E3 to E24, four for E48 to
// E192. Nothing when the value is not a value of the series or has no such code.
std::optional<std::string> MarkingCodeOf(double ohms, ESeries series);

} // namespace resivo
