// The plain divider (Topology::Divider): Vin across R1 + R2, the output at their junction and a
// load drawing Iload from it. The conditions' reference is Vin, their pin current Iload.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace resivo {
namespace {

DividerConditions Plain(double vin, Interval vinRange, double iload, Interval iloadRange) {
    DividerConditions conditions;
    conditions.topology = Topology::Divider;
    conditions.vref = vin;
    conditions.vrefRange = vinRange;
    conditions.ipin = iload;
    conditions.ipinRange = iloadRange;
    return conditions;
}

// 12 V ±2% into 100k/22k, both 1%, with a 1 µA load. The output falls with R1 and rises with R2
// here (12 V − 1 µA × 101k > 0), so the lowest is at 11.76 V, R1 = 101k, R2 = 21.78k:
// (11.76 − 0.101) × 21780 ÷ 122780 = 12696651/6139000 = 2.0681953086821956 V; the highest at
// 12.24 V, R1 = 99k, R2 = 22.22k: (12.24 − 0.099) × 22220 ÷ 121220 = 64539/29000 =
// 2.2254827586206896 V.
TEST(PlainDividerWorstCase, GivesTheHandWorkedCorners) {
    const Interval worst =
        WorstCaseOf(100e3, 22e3, {0.01, 0.01}, Plain(12, {11.76, 12.24}, 1e-6, {1e-6, 1e-6}));
    EXPECT_NEAR(worst.min, 2.0681953086821956, 1e-14);
    EXPECT_NEAR(worst.max, 2.2254827586206896, 1e-14);
}

// Equal legs halve the input voltage as the double it is; without a load the output is the
// input voltage's share alone, whatever the unit of the resistances.
TEST(PlainDividerNominal, HalvesExactlyOverEqualLegs) {
    EXPECT_EQ(NominalVout(10e3, 10e3, Plain(12, {12, 12}, 0, {0, 0})), 6.0);
    EXPECT_EQ(NominalVout(10, 10, Plain(3.3, {3.3, 3.3}, 0, {0, 0})), 1.65);
    EXPECT_EQ(NominalVout(0, 10e3, Plain(5, {5, 5}, 0, {0, 0})), 5.0);
}

struct SpreadCase {
    const char *name;
    Distribution distribution;
    Interval iloadRange; // about the typical 1 µA
    // σ(Vout) over the RSS half-width: 1/√3 for uniform draws, for the normal ones 1/3 times
    // the σ of a standard normal truncated at ∓3, √(1 − 6 φ(3) ÷ (2 Φ(3) − 1)) = 0.98658
    double sigmaPerHalfWidth;
};

class PlainDividerSpreadTest : public testing::TestWithParam<SpreadCase> {};

// A Monte Carlo run centres on the nominal output and spreads as the first-order RSS says (the
// tolerances are small, so the output is all but linear over them), inside the worst case.
TEST_P(PlainDividerSpreadTest, CentresOnTheNominalAndSpreadsAsTheRss) {
    const SpreadCase &c = GetParam();
    const DividerConditions conditions = Plain(12, {11.76, 12.24}, 1e-6, c.iloadRange);
    const ResistorTolerances tolerances{0.01, 0.01};
    const PairAnalysis analysis = AnalysePair(100e3, 22e3, tolerances, conditions);
    MonteCarloSettings settings;
    settings.draws = 200000;
    settings.seed = 7;
    settings.distribution = c.distribution;
    const MonteCarloResult run = RunMonteCarlo(100e3, 22e3, tolerances, conditions, settings);
    const double halfWidth = analysis.rss.max - analysis.vout;
    const double sigma = halfWidth * c.sigmaPerHalfWidth;
    EXPECT_NEAR(run.mean, analysis.vout, 5 * sigma / std::sqrt(200000.0));
    EXPECT_NEAR(run.median, analysis.vout, 0.02 * sigma);
    EXPECT_NEAR(run.sigma, sigma, 0.015 * sigma);
    EXPECT_GE(run.low, analysis.worst.min);
    EXPECT_LE(run.high, analysis.worst.max);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, PlainDividerSpreadTest,
    testing::Values(SpreadCase{"UniformFixedLoad", Distribution::Uniform, {1e-6, 1e-6}, 0.57735},
                    SpreadCase{"NormalFixedLoad", Distribution::Normal, {1e-6, 1e-6}, 0.32886},
                    SpreadCase{"UniformLoadRange", Distribution::Uniform, {-9e-6, 11e-6}, 0.57735},
                    SpreadCase{"NormalLoadRange", Distribution::Normal, {-9e-6, 11e-6}, 0.32886}),
    [](const testing::TestParamInfo<SpreadCase> &info) { return info.param.name; });

// A preset is a regulator, never a plain divider: neither its entry nor an override makes one.
TEST(PlainDividerPreset, IsRefusedAsARegulatorsTopology) {
    Regulator regulator;
    regulator.name = "X";
    regulator.vref = {std::nullopt, 0.8, std::nullopt};
    ConditionOverrides overrides;
    overrides.topology = Topology::Divider;
    try {
        ConditionsOf(regulator, overrides);
        ADD_FAILURE() << "no refusal";
    } catch (const DesignInputError &error) {
        EXPECT_EQ(error.Input(), DesignInput::Topology);
        EXPECT_STREQ(error.what(), "a regulator's preset has a reference: it is no plain divider");
    }
    regulator.topology = Topology::Divider;
    EXPECT_THROW(ConditionsOf(regulator), DesignInputError);
}

} // namespace
} // namespace resivo
