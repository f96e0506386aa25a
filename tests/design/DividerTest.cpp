#include "calc/calc.h"
#include "design/design.h"

#include "../calc/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace resivo {
namespace {

using test::ErrorMessageOf;

DividerConditions Conditions(Topology topology, double vref, Interval vrefRange, double ipin,
                             Interval ipinRange) {
    DividerConditions conditions;
    conditions.topology = topology;
    conditions.vref = vref;
    conditions.vrefRange = vrefRange;
    conditions.ipin = ipin;
    conditions.ipinRange = ipinRange;
    return conditions;
}

// The output written out from the formulas of every topology; the plain divider's as
// (Vin − Iload R1) × R2 ÷ (R1 + R2), which cancels in its numerator just as the engine's does.
double PlainOutput(Topology topology, double r1, double r2, double vref, double ipin) {
    switch (topology) {
    case Topology::Feedback:
        return vref * (1.0 + r1 / r2) + ipin * r1;
    case Topology::Adjust:
        return vref * (1.0 + r2 / r1) + ipin * r2;
    case Topology::Divider:
        break;
    }
    return (vref - ipin * r1) * r2 / (r1 + r2);
}

// The lowest and highest output over all 16 corners of both bands and both ranges.
Interval BruteForceCorners(double r1, double r2, const ResistorTolerances &tolerances,
                           const DividerConditions &c) {
    const std::array<double, 2> r1s{r1 * (1.0 - tolerances.r1), r1 * (1.0 + tolerances.r1)};
    const std::array<double, 2> r2s{r2 * (1.0 - tolerances.r2), r2 * (1.0 + tolerances.r2)};
    const std::array<double, 2> vrefs{c.vrefRange.min, c.vrefRange.max};
    const std::array<double, 2> ipins{c.ipinRange.min, c.ipinRange.max};
    Interval extremes{std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity()};
    for (const double a : r1s) {
        for (const double b : r2s) {
            for (const double vref : vrefs) {
                for (const double ipin : ipins) {
                    const double vout = PlainOutput(c.topology, a, b, vref, ipin);
                    extremes.min = std::min(extremes.min, vout);
                    extremes.max = std::max(extremes.max, vout);
                }
            }
        }
    }
    return extremes;
}

struct CornerCase {
    const char *name;
    Topology topology;
    Interval ipinRange; // the typical pin current is its middle
};

class WorstCaseCornerTest : public testing::TestWithParam<CornerCase> {};

// Pin currents of both signs, large enough that the slope in the gain leg changes sign on part
// of the grid, so a corner chosen by the wrong sign shows.
TEST_P(WorstCaseCornerTest, EqualsTheExtremesOfAllSixteenCorners) {
    const CornerCase &c = GetParam();
    const std::vector<double> resistances{100, 1000, 2200, 10e3, 47e3, 1e6};
    const std::vector<ResistorTolerances> tolerances{{0.01, 0.01}, {0.05, 0.001}, {0, 0.1}};
    const std::vector<Interval> references{{0.8, 0.8}, {0.784, 0.816}, {1.2, 1.3}};
    for (const double r1 : resistances) {
        for (const double r2 : resistances) {
            for (const ResistorTolerances &t : tolerances) {
                for (const Interval &vrefRange : references) {
                    const DividerConditions conditions = Conditions(
                        c.topology, vrefRange.min + (vrefRange.max - vrefRange.min) / 2, vrefRange,
                        c.ipinRange.min + (c.ipinRange.max - c.ipinRange.min) / 2, c.ipinRange);
                    const Interval expected = BruteForceCorners(r1, r2, t, conditions);
                    const Interval worst = WorstCaseOf(r1, r2, t, conditions);
                    EXPECT_DOUBLE_EQ(worst.min, expected.min) << r1 << ", " << r2;
                    EXPECT_DOUBLE_EQ(worst.max, expected.max) << r1 << ", " << r2;
                    const PairAnalysis analysis = AnalysePair(r1, r2, t, conditions);
                    EXPECT_EQ(analysis.worst.min, worst.min);
                    EXPECT_EQ(analysis.worst.max, worst.max);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    PinCurrents, WorstCaseCornerTest,
    testing::Values(CornerCase{"FeedbackNone", Topology::Feedback, {0, 0}},
                    CornerCase{"FeedbackDrawn", Topology::Feedback, {1e-6, 5e-6}},
                    CornerCase{"FeedbackSourced", Topology::Feedback, {-5e-6, -1e-6}},
                    CornerCase{"FeedbackEitherSign", Topology::Feedback, {-3e-6, 2e-6}},
                    CornerCase{"FeedbackLargeSourced", Topology::Feedback, {-2e-3, -1e-3}},
                    CornerCase{"AdjustNone", Topology::Adjust, {0, 0}},
                    CornerCase{"AdjustInto", Topology::Adjust, {50e-6, 100e-6}},
                    CornerCase{"AdjustOut", Topology::Adjust, {-100e-6, -50e-6}},
                    CornerCase{"AdjustEitherSign", Topology::Adjust, {-40e-6, 60e-6}},
                    CornerCase{"AdjustLargeOut", Topology::Adjust, {-2e-3, -1e-3}},
                    // the reference is the input voltage, the pin current the load's; the large
                    // loads turn Vin − Iload R1 negative on part of the grid
                    CornerCase{"DividerNone", Topology::Divider, {0, 0}},
                    CornerCase{"DividerDrawn", Topology::Divider, {1e-6, 5e-6}},
                    CornerCase{"DividerSourced", Topology::Divider, {-5e-6, -1e-6}},
                    CornerCase{"DividerEitherSign", Topology::Divider, {-3e-6, 2e-6}},
                    CornerCase{"DividerLargeDrawn", Topology::Divider, {1e-3, 2e-3}},
                    CornerCase{"DividerLargeSourced", Topology::Divider, {-2e-3, -1e-3}}),
    [](const testing::TestParamInfo<CornerCase> &info) { return info.param.name; });

struct AnalysisCase {
    const char *name;
    double r1;
    double r2;
    ResistorTolerances tolerances;
    DividerConditions conditions;
    double vout;
    double rssHalfWidth;
    double currentR1;
    double currentR2;
};

class PairAnalysisTest : public testing::TestWithParam<AnalysisCase> {};

// Worked by hand: the RSS half-width is √Σ (∂Vout/∂x × half-width of x)², the partial
// derivatives taken at nominal.
TEST_P(PairAnalysisTest, GivesTheHandWorkedFigures) {
    const AnalysisCase &c = GetParam();
    const PairAnalysis analysis = AnalysePair(c.r1, c.r2, c.tolerances, c.conditions);
    EXPECT_NEAR(analysis.vout, c.vout, 1e-12 * c.vout);
    EXPECT_NEAR(analysis.rss.min, c.vout - c.rssHalfWidth, 1e-12 * c.vout);
    EXPECT_NEAR(analysis.rss.max, c.vout + c.rssHalfWidth, 1e-12 * c.vout);
    EXPECT_NEAR(analysis.currentR1, c.currentR1, 1e-12 * c.currentR1);
    EXPECT_NEAR(analysis.currentR2, c.currentR2, 1e-12 * c.currentR2);
    EXPECT_NEAR(analysis.powerR1, c.currentR1 * c.currentR1 * c.r1, 1e-12 * analysis.powerR1);
    EXPECT_NEAR(analysis.powerR2, c.currentR2 * c.currentR2 * c.r2, 1e-12 * analysis.powerR2);
    EXPECT_EQ(analysis.vout, NominalVout(c.r1, c.r2, c.conditions));
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, PairAnalysisTest,
    testing::Values(
        // ∂/∂R1 × 10 Ω = 0.01, ∂/∂R2 × 10 Ω = −0.01, ∂/∂Vref × 0.01 V = 0.02: √6e-4
        AnalysisCase{"EqualLegs",
                     1000,
                     1000,
                     {0.01, 0.01},
                     Conditions(Topology::Feedback, 1.0, {0.99, 1.01}, 0, {0, 0}),
                     2.0,
                     0.02449489742783178,
                     1e-3,
                     1e-3},
        // Vout = 1.25 × 4 + 50 µA × 720 Ω; the terms 0.03786, 0.0375, 0.2 and 0.036
        AnalysisCase{"AdjustWithPinCurrent",
                     240,
                     720,
                     {0.01, 0.01},
                     Conditions(Topology::Adjust, 1.25, {1.2, 1.3}, 50e-6, {0, 100e-6}),
                     5.036,
                     0.2100848152532686,
                     1.25 / 240,
                     1.25 / 240 + 50e-6},
        // Vout = 0.8 × (1 + 10/2.2) + 1 µA × 10 kΩ; R1 carries the pin current as well
        AnalysisCase{"FeedbackWithPinCurrent",
                     10e3,
                     2.2e3,
                     {0.01, 0.01},
                     Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 1e-6, {1e-6, 1e-6}),
                     0.8 * (1 + 10.0 / 2.2) + 0.01,
                     std::sqrt(std::pow((0.8 * 10 / 2.2 + 0.01) * 0.01, 2) +
                               std::pow(0.8 * 10 / 2.2 * 0.01, 2)),
                     0.8 / 2.2e3 + 1e-6,
                     0.8 / 2.2e3},
        // 12 V ±2% into 100k/22k with a 1 µA load: Vout = (12 − 1 µA × 100k) × 22k ÷ 122k
        // = 11.9 × 11 ÷ 61 = 1309/610 = 2.1459016393442623 V. With a = 22/122 = 11/61 and
        // b = 100/122 the terms are a b (12 + 1 µA × 22k) × 1% = 550/3721 × 0.12022 =
        // 0.0177696855683956, a b (12 − 1 µA × 100k) × 1% = 550/3721 × 0.119 =
        // 0.0175893576995431 and a × 0.24 V = 0.0432786885245902 (the load has no range):
        // √Σ² = 0.04998191782925718. R2 carries Vout ÷ 22k = 97.540983606557 µA, R1 that and
        // the load's 1 µA: (12 − 2.1459016) ÷ 100k.
        AnalysisCase{"PlainDivider",
                     100e3,
                     22e3,
                     {0.01, 0.01},
                     Conditions(Topology::Divider, 12, {11.76, 12.24}, 1e-6, {1e-6, 1e-6}),
                     2.1459016393442623,
                     0.04998191782925718,
                     9.854098360655737e-05,
                     9.754098360655737e-05}),
    [](const testing::TestParamInfo<AnalysisCase> &info) { return info.param.name; });

TEST(PairAnalysisRss, LiesInsideTheWorstCaseForSymmetricRanges) {
    const DividerConditions conditions =
        Conditions(Topology::Feedback, 0.8, {0.784, 0.816}, 0, {0, 0});
    const PairAnalysis analysis = AnalysePair(4700, 1500, {0.01, 0.01}, conditions);
    EXPECT_GT(analysis.rss.min, analysis.worst.min);
    EXPECT_LT(analysis.rss.max, analysis.worst.max);
    EXPECT_LT(analysis.rss.min, analysis.vout);
}

// The RSS range of symmetric inputs, as it was before each side had its own reach: the same
// doubles.
struct SymmetricRssCase {
    const char *name;
    double r1;
    double r2;
    ResistorTolerances tolerances;
    DividerConditions conditions;
    Interval rss;
};

void PrintTo(const SymmetricRssCase &c, std::ostream *out) {
    *out << c.name;
}

class SymmetricRssTest : public testing::TestWithParam<SymmetricRssCase> {};

TEST_P(SymmetricRssTest, KeepsItsFigureToTheBit) {
    const SymmetricRssCase &c = GetParam();
    const PairAnalysis analysis = AnalysePair(c.r1, c.r2, c.tolerances, c.conditions);
    EXPECT_EQ(analysis.rss.min, c.rss.min);
    EXPECT_EQ(analysis.rss.max, c.rss.max);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SymmetricRssTest,
    testing::Values(
        SymmetricRssCase{"Feedback",
                         4700,
                         1500,
                         {0.01, 0.01},
                         Conditions(Topology::Feedback, 0.8, {0.784, 0.816}, 0, {0, 0}),
                         {0x1.9da618e5f62b2p+1, 0x1.b0db9c0225236p+1}},
        SymmetricRssCase{"Adjust",
                         240,
                         720,
                         {0.01, 0.01},
                         Conditions(Topology::Adjust, 1.25, {1.2, 1.3}, 50e-6, {0, 100e-6}),
                         {0x1.34dbcb5cf072dp+2, 0x1.4fbfda866384fp+2}},
        SymmetricRssCase{"PlainDivider",
                         100e3,
                         22e3,
                         {0.01, 0.02},
                         Conditions(Topology::Divider, 12, {11.76, 12.24}, 1e-6, {0, 2e-6}),
                         {0x1.0ad5dfa48fba9p+1, 0x1.1a83efacdade3p+1}}),
    [](const testing::TestParamInfo<SymmetricRssCase> &info) { return info.param.name; });

// An independent model of the RSS range on each side: every input's partial derivative at
// nominal by a central difference in long double, its reach towards a lower output (below the
// typical value where the derivative is positive, above it where negative) and towards a
// higher one, each side the root of its squares, and neither beyond the corners' extremes.
long double ModelOutput(Topology topology, long double r1, long double r2, long double vref,
                        long double ipin) {
    switch (topology) {
    case Topology::Feedback:
        return vref * (1.0L + r1 / r2) + ipin * r1;
    case Topology::Adjust:
        return vref * (1.0L + r2 / r1) + ipin * r2;
    case Topology::Divider:
        break;
    }
    return (vref - ipin * r1) * r2 / (r1 + r2);
}

Interval ModelRss(double r1, double r2, const ResistorTolerances &t, const DividerConditions &c) {
    const std::array<long double, 4> typical{r1, r2, c.vref, c.ipin};
    const std::array<long double, 4> below{r1 * t.r1, r2 * t.r2, c.vref - c.vrefRange.min,
                                           c.ipin - c.ipinRange.min};
    const std::array<long double, 4> above{r1 * t.r1, r2 * t.r2, c.vrefRange.max - c.vref,
                                           c.ipinRange.max - c.ipin};
    long double lower = 0;
    long double higher = 0;
    for (std::size_t i = 0; i < typical.size(); ++i) {
        const long double step = typical[i] == 0 ? 1e-12L : typical[i] * 1e-7L;
        std::array<long double, 4> up = typical;
        std::array<long double, 4> down = typical;
        up[i] += step;
        down[i] -= step;
        const long double slope = (ModelOutput(c.topology, up[0], up[1], up[2], up[3]) -
                                   ModelOutput(c.topology, down[0], down[1], down[2], down[3])) /
                                  (2 * step);
        const long double towardsLower = slope * (slope > 0 ? below[i] : -above[i]);
        const long double towardsHigher = slope * (slope > 0 ? above[i] : -below[i]);
        lower += towardsLower * towardsLower;
        higher += towardsHigher * towardsHigher;
    }
    const long double vout = ModelOutput(c.topology, r1, r2, c.vref, c.ipin);
    const Interval corners = BruteForceCorners(r1, r2, t, c);
    return {std::max(static_cast<double>(vout - std::sqrt(lower)), corners.min),
            std::min(static_cast<double>(vout + std::sqrt(higher)), corners.max)};
}

struct AsymmetricRssCase {
    const char *name;
    double r1;
    double r2;
    ResistorTolerances tolerances;
    DividerConditions conditions;
};

void PrintTo(const AsymmetricRssCase &c, std::ostream *out) {
    *out << c.name;
}

class AsymmetricRssTest : public testing::TestWithParam<AsymmetricRssCase> {};

TEST_P(AsymmetricRssTest, TakesEachSideFromItsOwnReachWithinTheWorstCase) {
    const AsymmetricRssCase &c = GetParam();
    const PairAnalysis analysis = AnalysePair(c.r1, c.r2, c.tolerances, c.conditions);
    EXPECT_GE(analysis.rss.min, analysis.worst.min);
    EXPECT_LE(analysis.rss.max, analysis.worst.max);
    EXPECT_LE(analysis.rss.min, analysis.vout);
    EXPECT_GE(analysis.rss.max, analysis.vout);
    const Interval model = ModelRss(c.r1, c.r2, c.tolerances, c.conditions);
    EXPECT_NEAR(analysis.rss.min, model.min, 1e-9 * std::fabs(analysis.vout));
    EXPECT_NEAR(analysis.rss.max, model.max, 1e-9 * std::fabs(analysis.vout));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, AsymmetricRssTest,
    testing::Values(
        // a pin current of 0 … 100 nA, typically 0: nothing reaches below 2 V
        AsymmetricRssCase{"PinCurrentOnlyUp",
                          10e3,
                          10e3,
                          {0, 0},
                          Conditions(Topology::Feedback, 1, {1, 1}, 0, {0, 100e-9})},
        AsymmetricRssCase{"ReferenceAndPinCurrentOffCentre",
                          4700,
                          1500,
                          {0.01, 0.01},
                          Conditions(Topology::Feedback, 0.8, {0.78, 0.84}, 1e-6, {0.5e-6, 2e-6})},
        AsymmetricRssCase{"ReferenceAtItsTop",
                          47e3,
                          10e3,
                          {0.005, 0.005},
                          Conditions(Topology::Feedback, 0.8, {0.76, 0.8}, 0, {0, 0})},
        AsymmetricRssCase{"SourcedPinCurrent",
                          100e3,
                          10e3,
                          {0.01, 0.01},
                          Conditions(Topology::Feedback, 1.2, {1.19, 1.23}, -1e-6, {-5e-6, 0})},
        AsymmetricRssCase{"Adjust",
                          240,
                          720,
                          {0.01, 0.01},
                          Conditions(Topology::Adjust, 1.25, {1.2, 1.26}, 50e-6, {20e-6, 100e-6})},
        // the load current lowers the output: its reach above the typical one counts below
        AsymmetricRssCase{"PlainDivider",
                          100e3,
                          22e3,
                          {0.01, 0.01},
                          Conditions(Topology::Divider, 12, {11.5, 12.1}, 1e-6, {0, 20e-6})},
        // one leg's tolerance alone: to first order the range would reach below the corners
        AsymmetricRssCase{"BeyondTheCornersToFirstOrder",
                          10e3,
                          1e3,
                          {0, 0.2},
                          Conditions(Topology::Feedback, 1, {1, 1}, 0, {0, 0})}),
    [](const testing::TestParamInfo<AsymmetricRssCase> &info) { return info.param.name; });

struct InvalidCase {
    const char *name;
    ResistorTolerances tolerances;
    DividerConditions conditions;
    const char *message;
};

class DividerValidationTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(DividerValidationTest, RefusesWithAMessageNamingTheInput) {
    const InvalidCase &c = GetParam();
    EXPECT_EQ(ErrorMessageOf([&c] { AnalysePair(1000, 1000, c.tolerances, c.conditions); }),
              c.message);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Inputs, DividerValidationTest,
    testing::Values(InvalidCase{"InvertedReference",
                                {0.01, 0.01},
                                Conditions(Topology::Feedback, 0.8, {0.9, 0.7}, 0, {0, 0}),
                                "the reference range must not end below its start"},
                    InvalidCase{"TypicalOutsideReference",
                                {0.01, 0.01},
                                Conditions(Topology::Feedback, 0.8, {0.81, 0.9}, 0, {0, 0}),
                                "the reference range must contain the typical reference"},
                    InvalidCase{"NegativeReference",
                                {0.01, 0.01},
                                Conditions(Topology::Feedback, -0.8, {-0.9, -0.7}, 0, {0, 0}),
                                "the reference must not be negative"},
                    InvalidCase{"NaNReference",
                                {0.01, 0.01},
                                Conditions(Topology::Feedback, NaN, {0.7, 0.9}, 0, {0, 0}),
                                "the reference and its range must be finite"},
                    InvalidCase{"TypicalOutsidePinRange",
                                {0.01, 0.01},
                                Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 1e-6, {0, 0}),
                                "the pin current range must contain the typical pin current"},
                    InvalidCase{"NegativeTolerance",
                                {-0.01, 0.01},
                                Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0}),
                                "the tolerance of R1 must be at least 0 and below 1"},
                    InvalidCase{"NegativeInputVoltage",
                                {0.01, 0.01},
                                Conditions(Topology::Divider, 5, {-1, 6}, 0, {0, 0}),
                                "the input voltage range must not reach below zero"},
                    InvalidCase{"TypicalOutsideLoadRange",
                                {0.01, 0.01},
                                Conditions(Topology::Divider, 5, {5, 5}, 1e-6, {2e-6, 3e-6}),
                                "the load current range must contain the typical load current"},
                    InvalidCase{"WholeTolerance",
                                {0.01, 1.0},
                                Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0}),
                                "the tolerance of R2 must be at least 0 and below 1"}),
    [](const testing::TestParamInfo<InvalidCase> &info) { return info.param.name; });

TEST(DividerValidation, RefusesASigmaKThatIsNotPositive) {
    DividerConditions conditions = Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0});
    conditions.sigmaK = 0;
    EXPECT_EQ(ErrorMessageOf([&] { ValidateConditions(conditions); }),
              "sigma, the standard deviations a tolerance is, must be a positive number");
}

struct ArithmeticCase {
    const char *name;
    double r1;
    double r2;
    const char *message;
};

class DividerArithmeticTest : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(DividerArithmeticTest, RaisesTheCalculationErrorInsteadOfANonFiniteResult) {
    const ArithmeticCase &c = GetParam();
    const DividerConditions conditions = Conditions(Topology::Feedback, 1.0, {1, 1}, 0, {0, 0});
    EXPECT_EQ(ErrorMessageOf([&] { NominalVout(c.r1, c.r2, conditions); }), c.message);
    EXPECT_EQ(ErrorMessageOf([&] {
                  AnalysePair(c.r1, c.r2, {0.01, 0.01}, conditions);
              }),
              c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DividerArithmeticTest,
    testing::Values(ArithmeticCase{"ZeroR2", 5, 0, "Floating point division by zero"},
                    ArithmeticCase{"BothZero", 0, 0, "Invalid floating point operation"},
                    ArithmeticCase{"Overflow", 1e300, 1e-300, "Floating point overflow"}),
    [](const testing::TestParamInfo<ArithmeticCase> &info) { return info.param.name; });

// A current anywhere in the pin's range makes the resistances' unit matter (the lines listing
// hands kilo-ohms to the engine only when it does not).
TEST(HasNoPinCurrent, HoldsOnlyWhenTheTypicalCurrentAndBothEndsAreZero) {
    EXPECT_TRUE(HasNoPinCurrent(Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0})));
    EXPECT_TRUE(HasNoPinCurrent(Conditions(Topology::Adjust, 0.8, {0.8, 0.8}, -0.0, {-0.0, 0})));
    EXPECT_FALSE(HasNoPinCurrent(Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 1e-9, {0, 0})));
    EXPECT_FALSE(HasNoPinCurrent(Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {-1e-9, 0})));
    EXPECT_FALSE(HasNoPinCurrent(Conditions(Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 1e-9})));
}

struct ToleranceRangeCase {
    double typical;
    double fraction;
    Interval range;
};

class ToleranceRangeTest : public testing::TestWithParam<ToleranceRangeCase> {};

// Lower end first whatever the signs, each end the one product x × (1 ∓ p), rounded once.
TEST_P(ToleranceRangeTest, GivesBothEndsInOrder) {
    const ToleranceRangeCase &c = GetParam();
    const Interval range = ToleranceRange(c.typical, c.fraction);
    EXPECT_EQ(range.min, c.range.min);
    EXPECT_EQ(range.max, c.range.max);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ToleranceRangeTest,
                         testing::Values(ToleranceRangeCase{1.25, 0.01, {1.25 * 0.99, 1.25 * 1.01}},
                                         ToleranceRangeCase{-5, 0.03, {-5 * 1.03, -5 * 0.97}},
                                         ToleranceRangeCase{3.3, -0.1, {3.3 * 0.9, 3.3 * 1.1}},
                                         ToleranceRangeCase{0.8, 0, {0.8, 0.8}}));

TEST(ValidateReference, RefusesOnlyZero) {
    EXPECT_EQ(ErrorMessageOf([] { ValidateReference(0.0); }), "the reference must not be zero");
    EXPECT_EQ(ErrorMessageOf([] { ValidateReference(-0.0); }), "the reference must not be zero");
    EXPECT_NO_THROW(ValidateReference(0.8));
    EXPECT_NO_THROW(ValidateReference(-0.8));
}

} // namespace
} // namespace resivo
