#include "calc/calc.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace resivo {
namespace {

// The value written with the given number of decimals and read back by the C library, so the
// test does not lean on the parser under test.
double NearestDoubleTo(double value, int decimals, int decimalShift) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*fe%d", decimals, value, decimalShift);
    return std::strtod(text.data(), nullptr);
}

struct SeriesCase {
    Precision precision;
    std::size_t length;
    int decimals; // of the first decade
    double first, lastOfFirstDecade, firstOfSecondDecade, last;
};

class SeriesTest : public testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesTest, HasItsLengthAndEndpoints) {
    const SeriesCase &c = GetParam();
    const auto table = SeriesOf(c.precision);
    ASSERT_EQ(table.size(), c.length);
    EXPECT_EQ(SeriesLength[static_cast<std::size_t>(c.precision)], c.length);
    EXPECT_EQ(table.front(), c.first);
    EXPECT_EQ(table[c.length / 2 - 1], c.lastOfFirstDecade);
    EXPECT_EQ(table[c.length / 2], c.firstOfSecondDecade);
    EXPECT_EQ(table.back(), c.last);
}

TEST_P(SeriesTest, AscendsStrictly) {
    const auto table = SeriesOf(GetParam().precision);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1], table[i]) << "entry " << i;
    }
}

TEST_P(SeriesTest, HoldsTheNearestDoublesOfBothDecades) {
    const SeriesCase &c = GetParam();
    const auto table = SeriesOf(c.precision);
    const std::size_t decade = c.length / 2;
    for (std::size_t i = 0; i < decade; ++i) {
        EXPECT_EQ(table[i], NearestDoubleTo(table[i], c.decimals, 0)) << "entry " << i;
        EXPECT_EQ(table[i + decade], NearestDoubleTo(table[i], c.decimals, 1))
            << "entry " << i + decade;
    }
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesTest,
                         testing::Values(SeriesCase{Precision::Percent5, 48, 1, 1.0, 9.1, 10, 91},
                                         SeriesCase{Precision::Percent1, 192, 2, 1.00, 9.76, 10.0,
                                                    97.6}),
                         [](const testing::TestParamInfo<SeriesCase> &info) {
                             return info.param.precision == Precision::Percent5 ? "E24" : "E96";
                         });

TEST(SeriesE96Test, HoldsTheKnownEntries) {
    EXPECT_EQ(SeriesE96[3], 1.07);
    EXPECT_EQ(SeriesE96[99], 10.7);
}

// Ten times an entry of the first decade is not always the nearest double to the value of the
// second (in E24 it happens to be).
TEST(SeriesE96Test, SecondDecadeIsNotTenTimesTheFirst) {
    EXPECT_EQ(SeriesE96[96 + 3], 10.7);
    EXPECT_NE(SeriesE96[96 + 3], 10 * SeriesE96[3]);
    EXPECT_EQ(SeriesE96[96 + 5], 11.3);
    EXPECT_NE(SeriesE96[96 + 5], 10 * SeriesE96[5]);
}

// Every value of the E96 decade is 10^(i / 96) rounded to three significant digits; no value
// of the standard deviates from that rule.
TEST(SeriesE96Test, FollowsTheGeometricRuleWithoutException) {
    for (std::size_t i = 0; i < 96; ++i) {
        const long double exact = std::pow(10.0L, static_cast<long double>(i) / 96.0L);
        EXPECT_EQ(std::lround(exact * 100.0L), std::lround(SeriesE96[i] * 100.0)) << "entry " << i;
    }
}

TEST(SeriesOfTest, GivesTheTableOfThePrecision) {
    EXPECT_EQ(SeriesOf(Precision::Percent5).data(), SeriesE24.data());
    EXPECT_EQ(SeriesOf(Precision::Percent1).data(), SeriesE96.data());
    EXPECT_THROW(SeriesOf(static_cast<Precision>(2)), std::out_of_range);
}

struct BandCase {
    Precision precision;
    double low, high;
    double nominal10Low, nominal10High;
};

class BandOfTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandOfTest, GivesTheFactorsAndTheSpanOfANominalTen) {
    const BandCase &c = GetParam();
    const PrecisionBand band = BandOf(c.precision);
    EXPECT_EQ(band.low, c.low);
    EXPECT_EQ(band.high, c.high);
    EXPECT_DOUBLE_EQ(10 * band.low, c.nominal10Low);
    EXPECT_DOUBLE_EQ(10 * band.high, c.nominal10High);
}

INSTANTIATE_TEST_SUITE_P(Bands, BandOfTest,
                         testing::Values(BandCase{Precision::Percent5, 0.95, 1.05, 9.5, 10.5},
                                         BandCase{Precision::Percent1, 0.99, 1.01, 9.9, 10.1}));

TEST(BandOfTest, RefusesAPrecisionOutsideTheEnumeration) {
    EXPECT_THROW(BandOf(static_cast<Precision>(255)), std::out_of_range);
}

} // namespace
} // namespace resivo
