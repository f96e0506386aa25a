#include "design/design.h"
#include "design/detail/DividerSampler.h"
#include "design/detail/MersenneTwister64.h"
#include "design/detail/RandomDraws.h"

#include "../calc/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace resivo {
namespace {

using namespace detail; // the engine's internals under test

using test::ErrorMessageOf;

DividerConditions Reference(double vref, Interval range) {
    DividerConditions conditions;
    conditions.vref = vref;
    conditions.vrefRange = range;
    return conditions;
}

struct FixedCase {
    const char *name;
    Distribution distribution;
    std::uint64_t seed;
    // the figures this seed gives, on every platform
    double low;
    double median;
    double high;
    double yield;
};

class MonteCarloFixedSeedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(MonteCarloFixedSeedTest, GivesTheSameFiguresEveryTime) {
    const FixedCase &c = GetParam();
    DividerConditions conditions = Reference(0.8, {0.784, 0.816});
    conditions.ipin = 1e-6;
    conditions.ipinRange = {0.5e-6, 2e-6};
    const MonteCarloResult result =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, {10000, c.seed, c.distribution},
                      Interval{3.25, 3.35});
    EXPECT_EQ(result.draws, 10000U);
    EXPECT_EQ(result.low, c.low);
    EXPECT_EQ(result.median, c.median);
    EXPECT_EQ(result.high, c.high);
    EXPECT_EQ(*result.yield, c.yield);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, MonteCarloFixedSeedTest,
    testing::Values(FixedCase{"Uniform", Distribution::Uniform, 1, 0x1.9b42f5178c83cp+1,
                              0x1.a7f3b84421e9ep+1, 0x1.b538e8c6d4cd8p+1, 0.7094},
                    // the pin current's range lies off its typical value: these two figures
                    // moved when the normal draws came to centre on the typical value, and
                    // again when each side came to be taken in proportion to its σ
                    FixedCase{"Normal", Distribution::Normal, 1, 0x1.9ebf08bb46342p+1,
                              0x1.a7e407f944a1cp+1, 0x1.b15029d36e55fp+1, 0.9322},
                    FixedCase{"NormalOtherSeed", Distribution::Normal, 20261222,
                              0x1.9f3651205020ap+1, 0x1.a7f44bf351a97p+1, 0x1.b1742c2f1b7f8p+1,
                              0.9295}),
    [](const testing::TestParamInfo<FixedCase> &info) { return info.param.name; });

// Every range symmetric about its typical value: the figures the draws gave before each side of
// a normal input had a σ of its own, bit for bit.
class MonteCarloSymmetricSeedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(MonteCarloSymmetricSeedTest, GivesTheFiguresOfTheSymmetricNormal) {
    const FixedCase &c = GetParam();
    DividerConditions conditions = Reference(0.8, {0.784, 0.816});
    conditions.ipin = 1e-6;
    conditions.ipinRange = {0.5e-6, 1.5e-6};
    const MonteCarloResult result =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, {10000, c.seed, c.distribution},
                      Interval{3.25, 3.35});
    EXPECT_EQ(result.low, c.low);
    EXPECT_EQ(result.median, c.median);
    EXPECT_EQ(result.high, c.high);
    EXPECT_EQ(*result.yield, c.yield);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, MonteCarloSymmetricSeedTest,
    testing::Values(FixedCase{"Uniform", Distribution::Uniform, 1, 0x1.9b207a70291a8p+1,
                              0x1.a7ce9087c8fb6p+1, 0x1.b5014e39f2518p+1, 0.7112},
                    FixedCase{"Normal", Distribution::Normal, 1, 0x1.9e9bfac54ed4fp+1,
                              0x1.a7cd304eef24ap+1, 0x1.b10d73596032cp+1, 0.9372},
                    FixedCase{"UniformOtherSeed", Distribution::Uniform, 20261222,
                              0x1.9ab1ada82a6bcp+1, 0x1.a7d36ee0b5f99p+1, 0x1.b53a6bdb8ef35p+1,
                              0.6994},
                    FixedCase{"NormalOtherSeed", Distribution::Normal, 20261222,
                              0x1.9ef73e80398e8p+1, 0x1.a7dd452645a42p+1, 0x1.b0f16bb7b1fep+1,
                              0.9338}),
    [](const testing::TestParamInfo<FixedCase> &info) { return info.param.name; });

// A two-piece normal: centred on the typical value, each side's σ its own limit's distance
// over sigmaK; a symmetric range (within rounding) keeps its middle and one σ.
struct SpreadCase {
    const char *name;
    Interval range;
    double typical;
    double sigmaK;
    double centre;
    double sigmaLow;
    double sigmaHigh;
};

class TwoPieceSpreadTest : public testing::TestWithParam<SpreadCase> {};

TEST_P(TwoPieceSpreadTest, CentresOnTheTypicalValueWithEachSidesSigma) {
    const SpreadCase &c = GetParam();
    const auto spread = DividerSampler::SpreadOf(c.range, c.typical, c.sigmaK);
    EXPECT_EQ(spread.low, c.range.min);
    EXPECT_EQ(spread.high, c.range.max);
    EXPECT_EQ(spread.centre, c.centre);
    EXPECT_NEAR(spread.sigmaLow, c.sigmaLow, 1e-12 * c.sigmaHigh);
    EXPECT_NEAR(spread.sigmaHigh, c.sigmaHigh, 1e-12 * c.sigmaHigh);
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, TwoPieceSpreadTest,
    testing::Values(SpreadCase{"HighSide", {0.78, 0.84}, 0.8, 3, 0.8, 0.02 / 3, 0.04 / 3},
                    SpreadCase{"LowSide", {0.5e-6, 2e-6}, 1.5e-6, 2, 1.5e-6, 0.5e-6, 0.25e-6},
                    SpreadCase{"AtTheLowEnd", {1.0, 1.3}, 1.0, 3, 1.0, 0.0, 0.1},
                    SpreadCase{"Symmetric", {0.784, 0.816}, 0.8, 3, 0.8, 0.016 / 3, 0.016 / 3},
                    SpreadCase{
                        "Band", {4700 * 0.99, 4700 * 1.01}, 4700, 3, 4700, 47.0 / 3, 47.0 / 3}),
    [](const testing::TestParamInfo<SpreadCase> &info) { return info.param.name; });

// The reference alone varies (a follower: Vout = Vref), so the output's draws are its draws:
// a side is taken in proportion to its σ and spread by that σ, so the mean lies
// (σH − σL) E|Z| above the typical value, E|Z| that of a standard normal truncated at ∓ 3.
TEST(TwoPieceNormal, HasTheMeanOfEachSideTakenInProportionToItsSigma) {
    const DividerConditions conditions = Reference(0.8, {0.78, 0.84});
    const MonteCarloSettings settings{200000, 3, Distribution::Normal};
    const MonteCarloResult result = RunMonteCarlo(0, 1000, {0, 0}, conditions, settings);
    const double sigmaLow = 0.02 / 3;
    const double sigmaHigh = 0.04 / 3;
    const double phi0 = 1 / std::sqrt(2 * 3.141592653589793);
    const double phi3 = phi0 * std::exp(-4.5);
    const double halfMass = 0.49865010196837;
    const double mean = 0.8 + (sigmaHigh - sigmaLow) * (phi0 - phi3) / halfMass;
    EXPECT_NEAR(result.mean, mean, 4 * sigmaHigh / std::sqrt(200000.0));
    EXPECT_GE(result.low, 0.78);
    EXPECT_LE(result.high, 0.84);
}

// The two-piece normal's exact distribution, truncated at ∓ k σ on each side: below the
// typical value t, P(X ≤ x) = pL (1 − H((t − x) ÷ σL)); above it pL + (1 − pL) H((x − t) ÷ σH),
// with pL = σL ÷ (σL + σH) and H(a) = erf(a ÷ √2) ÷ erf(k ÷ √2) a truncated half normal's.
double TwoPieceCdf(double x, double typical, double sigmaLow, double sigmaHigh, double k) {
    const double lowShare = sigmaLow / (sigmaLow + sigmaHigh);
    const auto half = [k](double a) {
        return std::erf(a / std::sqrt(2.0)) / std::erf(k / std::sqrt(2.0));
    };
    if (x < typical) {
        return sigmaLow == 0.0 ? 0.0
                               : lowShare * (1.0 - half(std::min((typical - x) / sigmaLow, k)));
    }
    return lowShare + (1.0 - lowShare) *
                          (sigmaHigh == 0.0 ? 1.0 : half(std::min((x - typical) / sigmaHigh, k)));
}

struct TwoPieceCase {
    const char *name;
    Interval range;
    double typical;
    double sigmaK;
};

void PrintTo(const TwoPieceCase &c, std::ostream *out) {
    *out << c.name;
}

class TwoPieceDistributionTest : public testing::TestWithParam<TwoPieceCase> {};

// A follower's output is its reference, so the draws' counts below a few points follow the
// exact distribution, within five binomial standard errors; nothing is drawn on a side without
// spread, and next to nothing exactly at the typical value.
TEST_P(TwoPieceDistributionTest, FollowsTheExactDistributionOfEachSide) {
    const TwoPieceCase &c = GetParam();
    DividerConditions conditions = Reference(c.typical, c.range);
    conditions.sigmaK = c.sigmaK;
    const double sigmaLow = (c.typical - c.range.min) / c.sigmaK;
    const double sigmaHigh = (c.range.max - c.typical) / c.sigmaK;
    const std::vector<double> points{c.typical - 2 * sigmaLow, c.typical - 0.5 * sigmaLow,
                                     c.typical, c.typical + 0.5 * sigmaHigh,
                                     c.typical + 1.5 * sigmaHigh};
    constexpr std::uint64_t Draws = 100000;
    std::vector<std::uint64_t> below(points.size(), 0);
    std::uint64_t atTypical = 0;
    std::uint64_t outside = 0;
    const DividerSampler sampler(0, 1000, {0, 0}, conditions, Distribution::Normal);
    sampler.ForEachOutput(17, Draws, [&](double output) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            below[i] += output <= points[i] ? 1 : 0;
        }
        atTypical += output == c.typical ? 1 : 0;
        outside += output < c.range.min || output > c.range.max ? 1 : 0;
        return true;
    });
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double p = TwoPieceCdf(points[i], c.typical, sigmaLow, sigmaHigh, c.sigmaK);
        const double bound = 5 * std::sqrt(Draws * p * (1 - p)) + 1;
        EXPECT_NEAR(static_cast<double>(below[i]), Draws * p, bound) << "at " << points[i];
    }
    EXPECT_LE(atTypical, 1U);
    EXPECT_EQ(outside, 0U);
}

INSTANTIATE_TEST_SUITE_P(Ranges, TwoPieceDistributionTest,
                         testing::Values(TwoPieceCase{"HighSideWider", {0.78, 0.84}, 0.8, 3},
                                         TwoPieceCase{"LowSideWider", {0.7, 0.8}, 0.79, 2},
                                         TwoPieceCase{"NothingBelow", {1.0, 1.3}, 1.0, 3},
                                         TwoPieceCase{"NothingAbove", {0.5, 1.25}, 1.25, 2.5},
                                         TwoPieceCase{"Symmetric", {0.784, 0.816}, 0.8, 3}),
                         [](const testing::TestParamInfo<TwoPieceCase> &info) {
                             return info.param.name;
                         });

// The mean and σ against the uniform's, and exactly the output when nothing varies.
TEST(MonteCarloMoments, AreTheUniformsMeanAndSigma) {
    const DividerConditions conditions = Reference(0.8, {0.78, 0.82});
    const MonteCarloResult result = RunMonteCarlo(0, 1000, {0, 0}, conditions, {100000, 9});
    const double sigma = 0.04 / std::sqrt(12.0);
    EXPECT_NEAR(result.mean, 0.8, 4 * sigma / std::sqrt(100000.0));
    EXPECT_NEAR(result.sigma, sigma, 0.01 * sigma);
}

TEST(MonteCarloMoments, AreTheOutputAndZeroWhenNothingVaries) {
    const DividerConditions conditions = Reference(0.8, {0.8, 0.8});
    for (const std::uint64_t draws : {1ULL, 2ULL, 1000ULL}) {
        const MonteCarloResult result = RunMonteCarlo(4700, 1500, {0, 0}, conditions, {draws, 1});
        EXPECT_EQ(result.mean, NominalVout(4700, 1500, conditions)) << draws;
        EXPECT_EQ(result.sigma, 0.0) << draws;
    }
}

// Welford's mean stays exact where a sum of the outputs would lose the spread: outputs close
// together far from zero.
TEST(MonteCarloMoments, KeepTheirDigitsFarFromZero) {
    DividerConditions conditions = Reference(1e6, {1e6 - 1e-3, 1e6 + 1e-3});
    const MonteCarloResult result = RunMonteCarlo(0, 1000, {0, 0}, conditions, {100000, 4});
    const double sigma = 2e-3 / std::sqrt(12.0);
    EXPECT_NEAR(result.sigma, sigma, 0.01 * sigma);
    EXPECT_NEAR(result.mean, 1e6, 4 * sigma / std::sqrt(100000.0));
}

struct HistogramCase {
    const char *name;
    std::uint64_t draws;
    std::size_t bins;
    Interval vrefRange;
};

class MonteCarloHistogramTest : public testing::TestWithParam<HistogramCase> {};

// The bins span the lowest to the highest output and hold every draw; a uniform output fills
// them evenly, a constant one fills the first.
TEST_P(MonteCarloHistogramTest, CountsEveryDrawIntoItsBin) {
    const HistogramCase &c = GetParam();
    const DividerConditions conditions = Reference(0.8, c.vrefRange);
    MonteCarloSettings settings{c.draws, 11};
    settings.histogramBins = c.bins;
    const MonteCarloResult result = RunMonteCarlo(0, 1000, {0, 0}, conditions, settings);
    ASSERT_TRUE(result.histogram.has_value());
    const MonteCarloHistogram &histogram = *result.histogram;
    ASSERT_EQ(histogram.counts.size(), c.bins);
    std::uint64_t total = 0;
    for (const std::uint64_t count : histogram.counts) {
        total += count;
    }
    EXPECT_EQ(total, c.draws);
    EXPECT_LE(histogram.low, result.low);
    EXPECT_GE(histogram.high, result.high);
    EXPECT_GE(histogram.low, c.vrefRange.min);
    EXPECT_LE(histogram.high, c.vrefRange.max);
    if (c.vrefRange.min == c.vrefRange.max) {
        EXPECT_EQ(histogram.counts[0], c.draws);
        return;
    }
    const double expected = static_cast<double>(c.draws) / static_cast<double>(c.bins);
    for (const std::uint64_t count : histogram.counts) {
        EXPECT_NEAR(static_cast<double>(count), expected, 5 * std::sqrt(expected));
    }
    // the same histogram again without it: the points and moments do not depend on it
    const MonteCarloResult plain = RunMonteCarlo(0, 1000, {0, 0}, conditions, {c.draws, 11});
    EXPECT_FALSE(plain.histogram.has_value());
    EXPECT_EQ(plain.median, result.median);
    EXPECT_EQ(plain.mean, result.mean);
    EXPECT_EQ(plain.sigma, result.sigma);
}

INSTANTIATE_TEST_SUITE_P(Runs, MonteCarloHistogramTest,
                         testing::Values(HistogramCase{"KeptWhole", 1000, 4, {0.78, 0.82}},
                                         HistogramCase{"TwoPasses", 200000, 20, {0.78, 0.82}},
                                         HistogramCase{"OneBin", 5000, 1, {0.78, 0.82}},
                                         HistogramCase{"NothingVaries", 300, 7, {0.8, 0.8}}),
                         [](const testing::TestParamInfo<HistogramCase> &info) {
                             return info.param.name;
                         });

TEST(MonteCarloHistogram, RefusesMoreBinsThanTheLimit) {
    MonteCarloSettings settings{10, 1};
    settings.histogramBins = MaxHistogramBins + 1;
    try {
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, Reference(0.8, {0.8, 0.8}), settings);
        FAIL() << "no refusal";
    } catch (const DesignInputError &error) {
        EXPECT_EQ(error.Input(), DesignInput::HistogramBins);
    }
    settings.histogramBins = MaxHistogramBins;
    EXPECT_EQ(RunMonteCarlo(4700, 1500, {0.01, 0.01}, Reference(0.8, {0.8, 0.8}), settings)
                  .histogram->counts.size(),
              MaxHistogramBins);
}

TEST(MonteCarloSeed, AnotherSeedGivesOtherDraws) {
    const DividerConditions conditions = Reference(0.8, {0.784, 0.816});
    const MonteCarloResult first = RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, {1000, 1});
    const MonteCarloResult again = RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, {1000, 1});
    const MonteCarloResult other = RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, {1000, 2});
    EXPECT_EQ(first.median, again.median);
    EXPECT_NE(first.median, other.median);
    EXPECT_FALSE(first.yield.has_value());
}

// Only R1 varies and Vout is linear in it, so the yield inside a window has a closed form:
// the window's share of the output band (uniform), or of the truncated normal's mass.
struct ConvergenceCase {
    const char *name;
    Distribution distribution;
    double sigmaK;
    double windowLow; // in units of the band's half-width around nominal
    double windowHigh;
};

double StandardNormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

double ExactYield(const ConvergenceCase &c) {
    const double low = std::max(c.windowLow, -1.0);
    const double high = std::min(c.windowHigh, 1.0);
    if (c.distribution == Distribution::Uniform) {
        return (high - low) / 2.0;
    }
    const double mass = StandardNormalCdf(c.sigmaK) - StandardNormalCdf(-c.sigmaK);
    return (StandardNormalCdf(high * c.sigmaK) - StandardNormalCdf(low * c.sigmaK)) / mass;
}

class MonteCarloConvergenceTest : public testing::TestWithParam<ConvergenceCase> {};

TEST_P(MonteCarloConvergenceTest, YieldLiesWithinThreeStandardErrorsOfTheExactValue) {
    const ConvergenceCase &c = GetParam();
    DividerConditions conditions = Reference(1.0, {1.0, 1.0});
    conditions.sigmaK = c.sigmaK;
    // Vout = 1 + R1 ÷ 1000 with R1 = 1000 ± 5%: 2 ± 0.05
    const double halfWidth = 0.05;
    const Interval window{2.0 + c.windowLow * halfWidth, 2.0 + c.windowHigh * halfWidth};
    constexpr std::uint64_t Draws = 200000;
    const double exact = ExactYield(c);
    const double standardError = std::sqrt(exact * (1.0 - exact) / Draws);
    const double yield =
        MonteCarloYield(1000, 1000, {0.05, 0.0}, conditions, {Draws, 7, c.distribution}, window);
    EXPECT_NEAR(yield, exact, 3.0 * standardError);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MonteCarloConvergenceTest,
    testing::Values(ConvergenceCase{"UniformHalf", Distribution::Uniform, 3.0, -0.5, 0.5},
                    ConvergenceCase{"UniformUpperPart", Distribution::Uniform, 3.0, 0.2, 2.0},
                    ConvergenceCase{"NormalOneSigma", Distribution::Normal, 3.0, -1.0 / 3, 1.0 / 3},
                    ConvergenceCase{"NormalLowTail", Distribution::Normal, 3.0, -2.0, -0.5},
                    ConvergenceCase{"NormalTwoSigmaBand", Distribution::Normal, 2.0, -0.5, 0.5}),
    [](const testing::TestParamInfo<ConvergenceCase> &info) { return info.param.name; });

TEST(MonteCarloPoints, MarkTheUniformOutputBandAtItsQuantiles) {
    // Vout = 2 ± 0.05, uniform: the p point is 1.95 + 0.1 p
    const MonteCarloResult result =
        RunMonteCarlo(1000, 1000, {0.05, 0.0}, Reference(1.0, {1.0, 1.0}), {400000, 3});
    EXPECT_NEAR(result.low, 1.95 + 0.1 * 0.00135, 2e-4);
    EXPECT_NEAR(result.median, 2.0, 5e-4);
    EXPECT_NEAR(result.high, 1.95 + 0.1 * 0.99865, 2e-4);
}

TEST(MonteCarloPoints, StayInsideTheWorstCase) {
    DividerConditions conditions = Reference(1.25, {1.2, 1.3});
    conditions.topology = Topology::Adjust;
    conditions.ipin = 50e-6;
    conditions.ipinRange = {20e-6, 100e-6};
    const Interval worst = WorstCaseOf(240, 720, {0.01, 0.01}, conditions);
    for (const Distribution distribution : {Distribution::Uniform, Distribution::Normal}) {
        const MonteCarloResult result =
            RunMonteCarlo(240, 720, {0.01, 0.01}, conditions, {2000, 5, distribution});
        EXPECT_GE(result.low, worst.min);
        EXPECT_LE(result.low, result.median);
        EXPECT_LE(result.median, result.high);
        EXPECT_LE(result.high, worst.max);
    }
}

TEST(MonteCarloPoints, EndAndStayInsideTheWorstCaseAtEitherEndOfSigmaK) {
    for (const double sigmaK : {MinSigmaK, MaxSigmaK}) {
        DividerConditions conditions = Reference(0.8, {0.784, 0.816});
        conditions.sigmaK = sigmaK;
        const Interval worst = WorstCaseOf(1e4, 1e4, {0.01, 0.01}, conditions);
        const MonteCarloResult result = RunMonteCarlo(1e4, 1e4, {0.01, 0.01}, conditions,
                                                      {20000, 3, Distribution::Normal}, worst);
        EXPECT_GE(result.low, worst.min) << sigmaK;
        EXPECT_LE(result.low, result.median) << sigmaK;
        EXPECT_LE(result.median, result.high) << sigmaK;
        EXPECT_LE(result.high, worst.max) << sigmaK;
        EXPECT_EQ(result.yield, 1.0) << sigmaK;
    }
}

struct YieldCase {
    const char *name;
    Interval window;
};

class MonteCarloYieldTest : public testing::TestWithParam<YieldCase> {};

TEST_P(MonteCarloYieldTest, EqualsTheYieldOfTheFullRun) {
    const DividerConditions conditions = Reference(0.8, {0.784, 0.816});
    for (const Distribution distribution : {Distribution::Uniform, Distribution::Normal}) {
        const MonteCarloSettings settings{3000, 11, distribution};
        const MonteCarloResult result =
            RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, settings, GetParam().window);
        EXPECT_EQ(
            MonteCarloYield(4700, 1500, {0.01, 0.01}, conditions, settings, GetParam().window),
            *result.yield);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MonteCarloYieldTest,
                         testing::Values(YieldCase{"AroundTheWorstCase", {3.0, 3.6}},
                                         YieldCase{"InsideTheWorstCase", {3.25, 3.35}},
                                         YieldCase{"OverTheLowerEnd", {3.1, 3.25}},
                                         YieldCase{"BelowTheWorstCase", {2.0, 3.1}},
                                         YieldCase{"AboveTheWorstCase", {3.5, 4.0}}),
                         [](const testing::TestParamInfo<YieldCase> &info) {
                             return info.param.name;
                         });

// A cancellable run that is never given up gives the plain run's figures, for runs kept whole,
// counted into buckets and passed over again, with a histogram.
struct UncancelledCase {
    const char *name;
    std::uint64_t draws;
    Distribution distribution;
};

class MonteCarloUncancelledTest : public testing::TestWithParam<UncancelledCase> {};

TEST_P(MonteCarloUncancelledTest, GivesThePlainRunsFigures) {
    const UncancelledCase &c = GetParam();
    const DividerConditions conditions = Reference(0.8, {0.792, 0.808});
    const MonteCarloSettings settings{c.draws, 3, c.distribution, 40};
    const Interval window{3.25, 3.35};
    const MonteCarloResult plain =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, settings, window);
    std::uint64_t asked = 0;
    const std::optional<MonteCarloResult> polled =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, settings, window, [&] {
            ++asked;
            return false;
        });
    ASSERT_TRUE(polled.has_value());
    EXPECT_EQ(polled->low, plain.low);
    EXPECT_EQ(polled->median, plain.median);
    EXPECT_EQ(polled->high, plain.high);
    EXPECT_EQ(polled->yield, plain.yield);
    EXPECT_EQ(polled->mean, plain.mean);
    EXPECT_EQ(polled->sigma, plain.sigma);
    EXPECT_EQ(polled->histogram->counts, plain.histogram->counts);
    // asked after every MonteCarloPollDraws draws of each pass, at least of the first
    EXPECT_GE(asked, c.draws / MonteCarloPollDraws);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MonteCarloUncancelledTest,
    testing::Values(UncancelledCase{"FewerDrawsThanOneQuestion", 100, Distribution::Uniform},
                    UncancelledCase{"KeptWhole", 50000, Distribution::Normal},
                    UncancelledCase{"CountedIntoBuckets", 300000, Distribution::Uniform}),
    [](const testing::TestParamInfo<UncancelledCase> &info) { return info.param.name; });

// Given up at the n-th question, a run ends there without a figure, however long it was to be:
// the last of the engine's draws is never reached.
class MonteCarloCancelledTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(MonteCarloCancelledTest, EndsAtTheQuestionAnsweredYes) {
    const std::uint64_t yesAt = GetParam();
    std::uint64_t asked = 0;
    const std::optional<MonteCarloResult> result =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, Reference(0.8, {0.792, 0.808}),
                      {MaxMonteCarloDraws, 1, Distribution::Normal, 40}, Interval{3.25, 3.35}, [&] {
                          ++asked;
                          return asked == yesAt;
                      });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(asked, yesAt);
}

INSTANTIATE_TEST_SUITE_P(Questions, MonteCarloCancelledTest, testing::Values(1U, 2U, 50U));

TEST(MonteCarloCancelled, RefusesItsInputsBeforeAnyQuestion) {
    std::uint64_t asked = 0;
    EXPECT_THROW(RunMonteCarlo(1e3, 1e3, {0.01, 0.01}, Reference(0.8, {0.8, 0.8}), {0, 1},
                               std::nullopt,
                               [&] {
                                   ++asked;
                                   return true;
                               }),
                 DesignInputError);
    EXPECT_EQ(asked, 0U);
}

TEST(MonteCarloValidation, RefusesNoDrawsAndAnInvertedWindow) {
    const DividerConditions conditions = Reference(0.8, {0.8, 0.8});
    EXPECT_EQ(ErrorMessageOf([&] {
                  RunMonteCarlo(1, 1, {0.01, 0.01}, conditions, {0, 1});
              }),
              "a Monte Carlo run needs at least one draw");
    EXPECT_EQ(ErrorMessageOf([&] {
                  MonteCarloYield(1, 1, {0.01, 0.01}, conditions, {10, 1}, {2.0, 1.0});
              }),
              "the window must not end below its start");
    EXPECT_EQ(ErrorMessageOf([&] {
                  RunMonteCarlo(1, 0, {0.01, 0.01}, conditions, {10, 1});
              }),
              "Floating point division by zero");
}

// Our generator is std::mt19937_64 made a block at a time: the same outputs for any seed,
// including the 10,000th output of the default seed that the standard requires.
class GeneratorTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(GeneratorTest, GivesTheSequenceOfTheStandardEngine) {
    std::mt19937_64 standard(GetParam());
    MersenneTwister64 ours(GetParam());
    MersenneTwister64::Block block{};
    for (int b = 0; b < 40; ++b) {
        ours.NextBlock(block);
        for (const std::uint64_t output : block) {
            ASSERT_EQ(output, standard()) << "block " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratorTest,
                         testing::Values(0, 1, 7, std::mt19937_64::default_seed, 20261222,
                                         0x8000000000000000ULL, ~0ULL));

TEST(Generator, GivesTheTenThousandthOutputTheStandardRequires) {
    MersenneTwister64 ours(std::mt19937_64::default_seed);
    MersenneTwister64::Block block{};
    for (int b = 0; b < 10000 / 312 + 1; ++b) {
        ours.NextBlock(block);
    }
    EXPECT_EQ(block[10000 - 1 - 312 * (10000 / 312)], 9981545732273789042ULL);
}

double UnitInTheLastPlace(double x) {
    return std::nextafter(std::fabs(x), std::numeric_limits<double>::infinity()) - std::fabs(x);
}

// Our logarithm against the platform's over the range the normal transform feeds it, and over
// the whole exponent range.
TEST(PortableLogarithm, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
    std::mt19937_64 random(42);
    for (int i = 0; i < 100000; ++i) {
        const double s = static_cast<double>(random() >> 11) * 0x1.0p-53;
        const double x = i % 2 == 0 ? s : std::ldexp(s + 0.5, static_cast<int>(i % 2000) - 1000);
        if (x == 0.0) {
            continue;
        }
        const double expected = std::log(x);
        EXPECT_NEAR(PortableLog(x), expected, 4 * UnitInTheLastPlace(expected))
            << std::hexfloat << x;
    }
}

TEST(PortableExponential, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
    std::mt19937_64 random(43);
    for (int i = 0; i < 100000; ++i) {
        const double u = static_cast<double>(random() >> 11) * 0x1.0p-53;
        const double x = i % 2 == 0 ? -20.0 * u : 1400.0 * u - 700.0;
        const double expected = std::exp(x);
        EXPECT_NEAR(PortableExp(x), expected, 4 * UnitInTheLastPlace(expected)) << x;
    }
}

// The normal transform's moments and tail over many draws, each within about four standard
// errors.
TEST(NormalTransform, HasTheMomentsAndTailOfAStandardNormal) {
    RandomDraws draws(5);
    constexpr int Count = 400000;
    double sum = 0.0;
    double squares = 0.0;
    int beyondTwo = 0;
    for (int i = 0; i < Count; ++i) {
        const double z = draws.StandardNormal();
        sum += z;
        squares += z * z;
        beyondTwo += std::fabs(z) > 2.0 ? 1 : 0;
    }
    const double tail = std::erfc(2.0 / std::sqrt(2.0));
    EXPECT_NEAR(sum / Count, 0.0, 4.0 / std::sqrt(Count));
    EXPECT_NEAR(squares / Count, 1.0, 4.0 * std::sqrt(2.0 / Count));
    EXPECT_NEAR(static_cast<double>(beyondTwo) / Count, tail,
                4.0 * std::sqrt(tail * (1 - tail) / Count));
}

// The batches the sampler draws are the single draws in order: the uniforms are the words,
// the truncated normals the standard normals inside the limit, whatever the batch sizes.
TEST(BatchedDraws, AreTheSingleDrawsInOrder) {
    for (const std::size_t batch : {1, 7, 256, 1000}) {
        RandomDraws single(9);
        RandomDraws batched(9);
        std::vector<double> numbers(batch);
        for (int round = 0; round < 3000 / static_cast<int>(batch) + 2; ++round) {
            batched.Units(numbers);
            for (const double u : numbers) {
                ASSERT_EQ(u, single.Word() * 0x1.0p-32) << batch;
            }
            batched.TruncatedNormals(numbers, 2.5);
            for (const double z : numbers) {
                double expected = single.StandardNormal();
                while (std::fabs(expected) > 2.5) {
                    expected = single.StandardNormal();
                }
                ASSERT_EQ(z, expected) << batch;
            }
        }
    }
}

TEST(MonteCarloPoints, AreTheOutputWhenNothingVaries) {
    const MonteCarloResult result =
        RunMonteCarlo(4700, 1500, {0.0, 0.0}, Reference(0.8, {0.8, 0.8}), {100, 1});
    const double vout = NominalVout(4700, 1500, Reference(0.8, {0.8, 0.8}));
    EXPECT_EQ(result.low, vout);
    EXPECT_EQ(result.median, vout);
    EXPECT_EQ(result.high, vout);
}

} // namespace
} // namespace resivo
