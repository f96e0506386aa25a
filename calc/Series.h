#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace resivo {

// The index of the precision's combo box item and of "1% series selected".
enum class Precision : std::uint8_t { Percent5 = 0, Percent1 = 1 };

// The factors by which a resistor of one precision may deviate from its nominal value.
struct PrecisionBand {
    double low;
    double high;
};

inline constexpr PrecisionBand Band5Percent{0.95, 1.05};
inline constexpr PrecisionBand Band1Percent{0.99, 1.01};

// Nominal values in kilo-ohms, two decades each. The second decade is written out as its own
// literals because the double nearest to 11.3 is not ten times the double nearest to 1.13.
inline constexpr std::array<double, 48> SeriesE24{
    1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0, //
    3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1, //
    10,  11,  12,  13,  15,  16,  18,  20,  22,  24,  27,  30,  //
    33,  36,  39,  43,  47,  51,  56,  62,  68,  75,  82,  91,  //
};

inline constexpr std::array<double, 192> SeriesE96{
    1.00, 1.02, 1.05, 1.07, 1.10, 1.13, 1.15, 1.18, 1.21, 1.24, 1.27, 1.30, //
    1.33, 1.37, 1.40, 1.43, 1.47, 1.50, 1.54, 1.58, 1.62, 1.65, 1.69, 1.74, //
    1.78, 1.82, 1.87, 1.91, 1.96, 2.00, 2.05, 2.10, 2.15, 2.21, 2.26, 2.32, //
    2.37, 2.43, 2.49, 2.55, 2.61, 2.67, 2.74, 2.80, 2.87, 2.94, 3.01, 3.09, //
    3.16, 3.24, 3.32, 3.40, 3.48, 3.57, 3.65, 3.74, 3.83, 3.92, 4.02, 4.12, //
    4.22, 4.32, 4.42, 4.53, 4.64, 4.75, 4.87, 4.99, 5.11, 5.23, 5.36, 5.49, //
    5.62, 5.76, 5.90, 6.04, 6.19, 6.34, 6.49, 6.65, 6.81, 6.98, 7.15, 7.32, //
    7.50, 7.68, 7.87, 8.06, 8.25, 8.45, 8.66, 8.87, 9.09, 9.31, 9.53, 9.76, //
    10.0, 10.2, 10.5, 10.7, 11.0, 11.3, 11.5, 11.8, 12.1, 12.4, 12.7, 13.0, //
    13.3, 13.7, 14.0, 14.3, 14.7, 15.0, 15.4, 15.8, 16.2, 16.5, 16.9, 17.4, //
    17.8, 18.2, 18.7, 19.1, 19.6, 20.0, 20.5, 21.0, 21.5, 22.1, 22.6, 23.2, //
    23.7, 24.3, 24.9, 25.5, 26.1, 26.7, 27.4, 28.0, 28.7, 29.4, 30.1, 30.9, //
    31.6, 32.4, 33.2, 34.0, 34.8, 35.7, 36.5, 37.4, 38.3, 39.2, 40.2, 41.2, //
    42.2, 43.2, 44.2, 45.3, 46.4, 47.5, 48.7, 49.9, 51.1, 52.3, 53.6, 54.9, //
    56.2, 57.6, 59.0, 60.4, 61.9, 63.4, 64.9, 66.5, 68.1, 69.8, 71.5, 73.2, //
    75.0, 76.8, 78.7, 80.6, 82.5, 84.5, 86.6, 88.7, 90.9, 93.1, 95.3, 97.6, //
};

// Indexed by Precision.
inline constexpr std::array<std::uint8_t, 2> SeriesLength{48, 192};
static_assert(SeriesLength[0] == SeriesE24.size() && SeriesLength[1] == SeriesE96.size());

// Raise std::out_of_range for a value outside the enumeration (a combo box with no selection).
PrecisionBand BandOf(Precision precision);
std::span<const double> SeriesOf(Precision precision);

} // namespace resivo
