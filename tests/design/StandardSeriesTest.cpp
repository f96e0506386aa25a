// The standard series against IEC 60063: the test holds its own tables, typed from the
// standard's decade lists (as values of one decade, 1.00 … 9.88), not taken from the library.

#include "ErrorMessage.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace resivo {
namespace {

using test::ErrorMessageOf;

// IEC 60063 E192, one decade.
constexpr const char *E192Decade = "1.00 1.01 1.02 1.04 1.05 1.06 1.07 1.09 1.10 1.11 1.13 1.14 "
                                   "1.15 1.17 1.18 1.20 1.21 1.23 1.24 1.26 1.27 1.29 1.30 1.32 "
                                   "1.33 1.35 1.37 1.38 1.40 1.42 1.43 1.45 1.47 1.49 1.50 1.52 "
                                   "1.54 1.56 1.58 1.60 1.62 1.64 1.65 1.67 1.69 1.72 1.74 1.76 "
                                   "1.78 1.80 1.82 1.84 1.87 1.89 1.91 1.93 1.96 1.98 2.00 2.03 "
                                   "2.05 2.08 2.10 2.13 2.15 2.18 2.21 2.23 2.26 2.29 2.32 2.34 "
                                   "2.37 2.40 2.43 2.46 2.49 2.52 2.55 2.58 2.61 2.64 2.67 2.71 "
                                   "2.74 2.77 2.80 2.84 2.87 2.91 2.94 2.98 3.01 3.05 3.09 3.12 "
                                   "3.16 3.20 3.24 3.28 3.32 3.36 3.40 3.44 3.48 3.52 3.57 3.61 "
                                   "3.65 3.70 3.74 3.79 3.83 3.88 3.92 3.97 4.02 4.07 4.12 4.17 "
                                   "4.22 4.27 4.32 4.37 4.42 4.48 4.53 4.59 4.64 4.70 4.75 4.81 "
                                   "4.87 4.93 4.99 5.05 5.11 5.17 5.23 5.30 5.36 5.42 5.49 5.56 "
                                   "5.62 5.69 5.76 5.83 5.90 5.97 6.04 6.12 6.19 6.26 6.34 6.42 "
                                   "6.49 6.57 6.65 6.73 6.81 6.90 6.98 7.06 7.15 7.23 7.32 7.41 "
                                   "7.50 7.59 7.68 7.77 7.87 7.96 8.06 8.16 8.25 8.35 8.45 8.56 "
                                   "8.66 8.76 8.87 8.98 9.09 9.20 9.31 9.42 9.53 9.65 9.76 9.88 ";

// The decade list as significands of three digits ("1.07" is 107).
std::vector<std::uint16_t> ThreeDigitSignificands(const std::string &decade) {
    std::istringstream words(decade);
    std::vector<std::uint16_t> significands;
    std::string word;
    while (words >> word) {
        EXPECT_EQ(word.size(), 4u) << word;
        EXPECT_EQ(word[1], '.') << word;
        significands.push_back(static_cast<std::uint16_t>((word[0] - '0') * 100 +
                                                          (word[2] - '0') * 10 + (word[3] - '0')));
    }
    return significands;
}

std::vector<std::uint16_t> Stored(ESeries series) {
    const auto significands = SignificandsOf(series);
    return {significands.begin(), significands.end()};
}

std::vector<std::uint16_t> EveryNth(const std::vector<std::uint16_t> &values, std::size_t n) {
    std::vector<std::uint16_t> chosen;
    for (std::size_t index = 0; index < values.size(); index += n) {
        chosen.push_back(values[index]);
    }
    return chosen;
}

// The double nearest to significand × 10^exponent, read once from its decimal text.
double NearestDouble(std::uint16_t significand, int exponent) {
    const std::string text = std::to_string(significand) + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc());
    return value;
}

// ---------------------------------------------------------------------------------------------

TEST(StandardSeriesTest, E192IsTheStandardsTableValueByValue) {
    const std::vector<std::uint16_t> expected = ThreeDigitSignificands(E192Decade);
    ASSERT_EQ(expected.size(), 192u);
    const std::vector<std::uint16_t> stored = Stored(ESeries::E192);
    ASSERT_EQ(stored.size(), 192u);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(stored[index], expected[index]) << "E192 value " << index;
    }
}

TEST(StandardSeriesTest, E96AndE48AreEverySecondAndFourthE192Value) {
    const std::vector<std::uint16_t> e192 = ThreeDigitSignificands(E192Decade);
    EXPECT_EQ(Stored(ESeries::E96), EveryNth(e192, 2));
    EXPECT_EQ(Stored(ESeries::E48), EveryNth(e192, 4));
    EXPECT_EQ(Stored(ESeries::E96).size(), 96u);
    EXPECT_EQ(Stored(ESeries::E48).size(), 48u);
}

TEST(StandardSeriesTest, TwoDigitSeriesAreTheStandardsTables) {
    EXPECT_EQ(Stored(ESeries::E3), (std::vector<std::uint16_t>{10, 22, 47}));
    EXPECT_EQ(Stored(ESeries::E6), (std::vector<std::uint16_t>{10, 15, 22, 33, 47, 68}));
    EXPECT_EQ(Stored(ESeries::E12),
              (std::vector<std::uint16_t>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
    EXPECT_EQ(Stored(ESeries::E24),
              (std::vector<std::uint16_t>{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                          33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91}));
}

TEST(StandardSeriesTest, E24DepartsFromTheRoundedFormulaAtItsIrregularValues) {
    const std::vector<std::uint16_t> e24 = Stored(ESeries::E24);
    std::vector<std::uint16_t> irregular;
    std::vector<std::uint16_t> formula;
    for (std::size_t index = 0; index < e24.size(); ++index) {
        const auto rounded = static_cast<std::uint16_t>(
            std::lround(10.0 * std::pow(10.0, static_cast<double>(index) / 24.0)));
        if (rounded != e24[index]) {
            irregular.push_back(e24[index]);
            formula.push_back(rounded);
        }
    }
    EXPECT_EQ(irregular, (std::vector<std::uint16_t>{27, 30, 33, 36, 39, 43, 47, 82}));
    EXPECT_EQ(formula, (std::vector<std::uint16_t>{26, 29, 32, 35, 38, 42, 46, 83}));
}

TEST(StandardSeriesTest, E192DepartsFromTheRoundedFormulaOnlyAt920) {
    const std::vector<std::uint16_t> e192 = Stored(ESeries::E192);
    std::vector<std::size_t> irregular;
    for (std::size_t index = 0; index < e192.size(); ++index) {
        const auto rounded =
            std::lround(100.0 * std::pow(10.0, static_cast<double>(index) / 192.0));
        if (rounded != e192[index]) {
            irregular.push_back(index);
        }
    }
    EXPECT_EQ(irregular, std::vector<std::size_t>{185});
    EXPECT_EQ(e192[185], 920);
}

TEST(StandardSeriesTest, EveryTableAscendsWithinOneDecade) {
    for (const ESeries series : AllSeries) {
        const std::vector<std::uint16_t> values = Stored(series);
        const int digits = SignificantDigitsOf(series);
        EXPECT_TRUE(std::ranges::is_sorted(values)) << NameOf(series);
        EXPECT_EQ(std::ranges::adjacent_find(values), values.end()) << NameOf(series);
        EXPECT_EQ(values.front(), digits == 2 ? 10 : 100) << NameOf(series);
        EXPECT_LT(values.back(), digits == 2 ? 100 : 1000) << NameOf(series);
    }
}

TEST(StandardSeriesTest, NamesDigitsAndUsualTolerances) {
    const std::vector<std::string> names{"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
    const std::vector<int> digits{2, 2, 2, 2, 3, 3, 3};
    const std::vector<std::size_t> counts{3, 6, 12, 24, 48, 96, 192};
    for (std::size_t index = 0; index < AllSeries.size(); ++index) {
        EXPECT_EQ(NameOf(AllSeries[index]), names[index]);
        EXPECT_EQ(SignificantDigitsOf(AllSeries[index]), digits[index]);
        EXPECT_EQ(SignificandsOf(AllSeries[index]).size(), counts[index]);
    }
    EXPECT_FALSE(UsualToleranceOf(ESeries::E3).has_value());
    EXPECT_EQ(UsualToleranceOf(ESeries::E6), 0.20);
    EXPECT_EQ(UsualToleranceOf(ESeries::E12), 0.10);
    EXPECT_EQ(UsualToleranceOf(ESeries::E24), 0.05);
    EXPECT_EQ(UsualToleranceOf(ESeries::E48), 0.02);
    EXPECT_EQ(UsualToleranceOf(ESeries::E96), 0.01);
    EXPECT_EQ(UsualToleranceOf(ESeries::E192), 0.005);
}

TEST(StandardSeriesTest, SeriesNamedIgnoresCaseAndNothingElse) {
    EXPECT_EQ(SeriesNamed("E96"), ESeries::E96);
    EXPECT_EQ(SeriesNamed("e96"), ESeries::E96);
    EXPECT_EQ(SeriesNamed("e3"), ESeries::E3);
    EXPECT_EQ(SeriesNamed("E192"), ESeries::E192);
    for (const ESeries series : AllSeries) {
        EXPECT_EQ(SeriesNamed(NameOf(series)), series);
    }
    for (const char *other : {"", "E", "E1", "E960", "E 96", " E96", "E96 ", "96", "EE96", "e19"}) {
        EXPECT_FALSE(SeriesNamed(other).has_value()) << "'" << other << "'";
    }
}

// ---------------------------------------------------------------------------------------------

TEST(SeriesValuesTest, IncludesBothEndsWhenTheyAreSeriesValues) {
    const std::vector<double> values = SeriesValues(ESeries::E12, 10.0, 1e6);
    ASSERT_EQ(values.size(), 5u * 12u + 1u);
    EXPECT_EQ(values.front(), 10.0);
    EXPECT_EQ(values.back(), 1e6);
    EXPECT_EQ(values[1], 12.0);
    EXPECT_EQ(values[values.size() - 2], 820e3);
}

TEST(SeriesValuesTest, CountsOverWholeDecades) {
    EXPECT_EQ(SeriesValues(ESeries::E192, 1.0, 10e6).size(), 1345u);
    EXPECT_EQ(SeriesValues(ESeries::E96, 1.0, 10e6).size(), 7u * 96u + 1u);
    EXPECT_EQ(SeriesValues(ESeries::E24, 1e3, 10e3).size(), 25u);
    EXPECT_EQ(SeriesValues(ESeries::E24, 1e3, 9.99e3).size(), 24u);
    EXPECT_EQ(SeriesValues(ESeries::E24, 1.0001e3, 10e3).size(), 24u);
}

TEST(SeriesValuesTest, TheWholeSpanReachesFromOneMilliohmToOneTeraohm) {
    for (const ESeries series : AllSeries) {
        const std::vector<double> values =
            SeriesValues(series, LowestResistance, HighestResistance);
        ASSERT_EQ(values.size(), 15u * SignificandsOf(series).size() + 1u) << NameOf(series);
        EXPECT_EQ(values.front(), 1e-3) << NameOf(series);
        EXPECT_EQ(values.back(), 1e12) << NameOf(series);
        EXPECT_TRUE(std::ranges::is_sorted(values)) << NameOf(series);
        EXPECT_EQ(std::ranges::adjacent_find(values), values.end()) << NameOf(series);
    }
}

TEST(SeriesValuesTest, ARangeBetweenTwoValuesHoldsNone) {
    EXPECT_TRUE(SeriesValues(ESeries::E24, 4.8e3, 5.0e3).empty());
    EXPECT_EQ(SeriesValues(ESeries::E24, 4.7e3, 4.7e3), std::vector<double>{4.7e3});
    EXPECT_EQ(SeriesValues(ESeries::E96, 4.99e3, 4.99e3), std::vector<double>{4990.0});
    EXPECT_TRUE(SeriesValues(ESeries::E96, 4.7e3, 4.7e3).empty());
}

TEST(SeriesValuesTest, EveryValueIsTheDoubleNearestToItsDecimal) {
    for (const ESeries series : AllSeries) {
        const int digits = SignificantDigitsOf(series);
        const std::vector<double> values =
            SeriesValues(series, LowestResistance, HighestResistance);
        const auto significands = SignificandsOf(series);
        std::size_t index = 0;
        for (int exponent = -3 - (digits - 1); index < values.size(); ++exponent) {
            for (const std::uint16_t significand : significands) {
                if (index == values.size()) {
                    break;
                }
                EXPECT_EQ(values[index], NearestDouble(significand, exponent))
                    << NameOf(series) << " " << significand << "e" << exponent;
                ++index;
            }
        }
    }
    const std::vector<double> e96 = SeriesValues(ESeries::E96, 1.0, 1e4);
    EXPECT_NE(std::ranges::find(e96, 4990.0), e96.end());
    EXPECT_NE(std::ranges::find(e96, 1.07), e96.end());
    const std::vector<double> low = SeriesValues(ESeries::E192, 1e-3, 1e-2);
    EXPECT_NE(std::ranges::find(low, 1.07e-3), low.end());
    EXPECT_NE(std::ranges::find(low, 9.2e-3), low.end());
}

TEST(SeriesValuesTest, RefusesRangesThatMakeNoDesign) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ErrorMessageOf([] { SeriesValues(ESeries::E24, 2.0, 1.0); }),
              "a resistance range must not end below its start");
    EXPECT_EQ(ErrorMessageOf([&] { SeriesValues(ESeries::E24, nan, 1.0); }),
              "a resistance range needs finite ends");
    EXPECT_EQ(ErrorMessageOf([&] { SeriesValues(ESeries::E24, 1.0, inf); }),
              "a resistance range needs finite ends");
    EXPECT_EQ(ErrorMessageOf([&] { SeriesValues(ESeries::E24, -inf, 1.0); }),
              "a resistance range needs finite ends");
    EXPECT_EQ(ErrorMessageOf([] { SeriesValues(ESeries::E24, 1e-4, 1.0); }),
              "a resistance range must lie between 1 mΩ and 1 TΩ");
    EXPECT_EQ(ErrorMessageOf([] { SeriesValues(ESeries::E24, 1.0, 1.0001e12); }),
              "a resistance range must lie between 1 mΩ and 1 TΩ");
    EXPECT_EQ(ErrorMessageOf([] { SeriesValues(ESeries::E24, 0.0, 1.0); }),
              "a resistance range must lie between 1 mΩ and 1 TΩ");
    EXPECT_THROW(SeriesValues(ESeries::E24, -1.0, 1.0), DesignInputError);
    EXPECT_NO_THROW(SeriesValues(ESeries::E24, 1e-3, 1e12));
}

// ---------------------------------------------------------------------------------------------

TEST(MemberOfTest, FindsTheSignificandAndPowerOfTen) {
    const auto e96 = MemberOf(ESeries::E96, 4990.0);
    ASSERT_TRUE(e96.has_value());
    EXPECT_EQ(e96->significand, 499);
    EXPECT_EQ(e96->exponent, 1);
    const auto small = MemberOf(ESeries::E96, 1.07);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->significand, 107);
    EXPECT_EQ(small->exponent, -2);
    const auto e24 = MemberOf(ESeries::E24, 4700.0);
    ASSERT_TRUE(e24.has_value());
    EXPECT_EQ(e24->significand, 47);
    EXPECT_EQ(e24->exponent, 2);
    const auto lowest = MemberOf(ESeries::E3, 1e-3);
    ASSERT_TRUE(lowest.has_value());
    EXPECT_EQ(lowest->significand, 10);
    EXPECT_EQ(lowest->exponent, -4);
    const auto highest = MemberOf(ESeries::E192, 1e12);
    ASSERT_TRUE(highest.has_value());
    EXPECT_EQ(highest->significand, 100);
    EXPECT_EQ(highest->exponent, 10);
}

TEST(MemberOfTest, KnowsNothingOfOtherValues) {
    EXPECT_FALSE(MemberOf(ESeries::E96, 4700.0).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, 4990.0).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, 1.07).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E96, 4991.0).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E96, std::nextafter(4990.0, 5000.0)).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E96, std::nextafter(1.07, 2.0)).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, 1e-4).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, 1e13).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, 0.0).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, -4700.0).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(MemberOf(ESeries::E24, std::numeric_limits<double>::infinity()).has_value());
}

TEST(MemberOfTest, EverySeriesValueIsAMemberOfItsOwnAndOfTheFinerSeries) {
    for (const ESeries series : AllSeries) {
        for (const double value : SeriesValues(series, LowestResistance, HighestResistance)) {
            const auto member = MemberOf(series, value);
            ASSERT_TRUE(member.has_value()) << NameOf(series) << " " << value;
            EXPECT_EQ(NearestDouble(member->significand, member->exponent), value);
        }
    }
    // E3 ⊂ E6 ⊂ E12 ⊂ E24 and E48 ⊂ E96 ⊂ E192.
    for (std::size_t coarse = 0; coarse + 1 < AllSeries.size(); ++coarse) {
        if (AllSeries[coarse] == ESeries::E24) {
            continue;
        }
        for (const double value :
             SeriesValues(AllSeries[coarse], LowestResistance, HighestResistance)) {
            EXPECT_TRUE(MemberOf(AllSeries[coarse + 1], value).has_value())
                << NameOf(AllSeries[coarse]) << " " << value;
        }
    }
}

// Zero is a value (a gain leg of none); the bounds themselves are resistors, a hair beyond not.
TEST(IsDesignResistance, TakesZeroAndTheBoundsInclusive) {
    for (const double ohms : {0.0, -0.0, LowestResistance, 4700.0, HighestResistance}) {
        EXPECT_TRUE(IsDesignResistance(ohms)) << ohms;
    }
    for (const double ohms :
         {std::nextafter(LowestResistance, 0.0), 1e-300, -1.0,
          std::nextafter(HighestResistance, 1e300), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(IsDesignResistance(ohms)) << ohms;
    }
}

} // namespace
} // namespace resivo
