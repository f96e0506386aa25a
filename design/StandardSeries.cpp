#include "design/StandardSeries.h"

#include "design/DesignError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace resivo {

namespace {

// IEC 60063, one decade each. E48 and E96 are every fourth and every second E192 value; each
// is kept as its own table all the same, so a reader can check every one against the standard.
constexpr std::array<std::uint16_t, 3> SignificandsE3{
    10,
    22,
    47,
};

constexpr std::array<std::uint16_t, 6> SignificandsE6{
    10, 15, 22, 33, 47, 68,
};

constexpr std::array<std::uint16_t, 12> SignificandsE12{
    10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82,
};

constexpr std::array<std::uint16_t, 24> SignificandsE24{
    10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91,
};

constexpr std::array<std::uint16_t, 48> SignificandsE48{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953,
};

constexpr std::array<std::uint16_t, 96> SignificandsE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

constexpr std::array<std::uint16_t, 192> SignificandsE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

struct SeriesData {
    std::string_view name;
    std::span<const std::uint16_t> significands;
    int digits;
    std::optional<double> usualTolerance;
};

// Indexed by ESeries.
const std::array<SeriesData, 7> Data{{
    {"E3", SignificandsE3, 2, std::nullopt},
    {"E6", SignificandsE6, 2, 0.20},
    {"E12", SignificandsE12, 2, 0.10},
    {"E24", SignificandsE24, 2, 0.05},
    {"E48", SignificandsE48, 3, 0.02},
    {"E96", SignificandsE96, 3, 0.01},
    {"E192", SignificandsE192, 3, 0.005},
}};

const SeriesData &DataOf(ESeries series) {
    return Data.at(static_cast<std::size_t>(series));
}

// Exact powers of ten up to 10^22, so that one product or one correctly rounded quotient of
// two exact doubles gives the double nearest to significand × 10^exponent.
constexpr std::array<double, 23> PowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double ScaledValue(std::uint16_t significand, int exponent) {
    const double power = PowersOfTen.at(static_cast<std::size_t>(std::abs(exponent)));
    return exponent >= 0 ? significand * power : significand / power;
}

// The exponents that reach from LowestResistance to HighestResistance with significands of
// `digits` digits: 1 mΩ is 100 × 10^-5 or 10 × 10^-4, 1 TΩ is 100 × 10^10 or 10 × 10^11.
int LowestExponent(int digits) {
    return -3 - (digits - 1);
}
int HighestExponent(int digits) {
    return 12 - (digits - 1);
}

} // namespace

std::string_view NameOf(ESeries series) {
    return DataOf(series).name;
}

std::optional<ESeries> SeriesNamed(std::string_view name) {
    for (const ESeries series : AllSeries) {
        const std::string_view known = NameOf(series);
        if (std::ranges::equal(name, known, [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == b;
            })) {
            return series;
        }
    }
    return std::nullopt;
}

std::span<const std::uint16_t> SignificandsOf(ESeries series) {
    return DataOf(series).significands;
}

int SignificantDigitsOf(ESeries series) {
    return DataOf(series).digits;
}

std::optional<double> UsualToleranceOf(ESeries series) {
    return DataOf(series).usualTolerance;
}

std::vector<double> SeriesValues(ESeries series, double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::NotFinite,
                               "a resistance range needs finite ends");
    }
    if (low > high) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::Inverted,
                               "a resistance range must not end below its start");
    }
    if (low < LowestResistance || high > HighestResistance) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::OutOfBounds,
                               "a resistance range must lie between 1 mΩ and 1 TΩ");
    }
    const SeriesData &data = DataOf(series);
    std::vector<double> values;
    for (int exponent = LowestExponent(data.digits); exponent <= HighestExponent(data.digits);
         ++exponent) {
        for (const std::uint16_t significand : data.significands) {
            const double value = ScaledValue(significand, exponent);
            if (value >= low && value <= high) {
                values.push_back(value);
            }
        }
    }
    return values;
}

bool IsDesignResistance(double ohms) {
    return ohms == 0.0 || (ohms >= LowestResistance && ohms <= HighestResistance);
}

std::optional<SeriesMember> MemberOf(ESeries series, double ohms) {
    if (!(ohms >= LowestResistance && ohms <= HighestResistance)) {
        return std::nullopt;
    }
    const SeriesData &data = DataOf(series);
    for (int exponent = LowestExponent(data.digits); exponent <= HighestExponent(data.digits);
         ++exponent) {
        const double scaled = std::round(ohms / ScaledValue(1, exponent));
        if (scaled < data.significands.front() || scaled > data.significands.back()) {
            continue;
        }
        const auto significand = static_cast<std::uint16_t>(scaled);
        if (std::ranges::binary_search(data.significands, significand) &&
            ScaledValue(significand, exponent) == ohms) {
            return SeriesMember{significand, exponent};
        }
    }
    return std::nullopt;
}

} // namespace resivo
