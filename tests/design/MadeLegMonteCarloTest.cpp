// The Monte Carlo run of a design whose legs are made of one or two parts, each of its own
// tolerance: the figures of the plain run for single parts, and for legs of two the very draws
// the yield search made for the same records.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace resivo {
namespace {

const RunCancelled NeverCancelled = [] {
    return false;
};

MadeLeg SinglePart(double ohms, double tolerance) {
    MadeLeg leg;
    leg.parts.values[0] = ohms;
    leg.parts.count = 1;
    leg.parts.joint = Joint::Single;
    leg.tolerances[0] = tolerance;
    return leg;
}

struct SingleCase {
    const char *name;
    DividerConditions conditions;
    ResistorTolerances tolerances;
    Distribution distribution;
};

void PrintTo(const SingleCase &c, std::ostream *out) {
    *out << c.name;
}

class MadeLegSingleTest : public testing::TestWithParam<SingleCase> {};

TEST_P(MadeLegSingleTest, GivesTheFiguresOfThePlainRun) {
    const SingleCase &c = GetParam();
    MonteCarloSettings settings{70000, 7, c.distribution, 16};
    const Interval window{3.2, 3.4};
    const MonteCarloResult plain =
        RunMonteCarlo(4700, 1500, c.tolerances, c.conditions, settings, window);
    const std::optional<MonteCarloResult> made =
        RunMonteCarlo(SinglePart(4700, c.tolerances.r1), SinglePart(1500, c.tolerances.r2),
                      c.tolerances, c.conditions, settings, window, NeverCancelled);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->low, plain.low);
    EXPECT_EQ(made->median, plain.median);
    EXPECT_EQ(made->high, plain.high);
    EXPECT_EQ(made->yield, plain.yield);
    EXPECT_EQ(made->mean, plain.mean);
    EXPECT_EQ(made->sigma, plain.sigma);
    ASSERT_TRUE(made->histogram && plain.histogram);
    EXPECT_EQ(made->histogram->counts, plain.histogram->counts);
}

ResistorTolerances Drifting() {
    ResistorTolerances t{0.01, 0.005};
    t.tcr1 = 100e-6;
    t.tcr2 = 25e-6;
    t.temperature = {-40.0, 85.0};
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MadeLegSingleTest,
    testing::Values(SingleCase{"FeedbackUniform",
                               {Topology::Feedback, 0.8, {0.792, 0.808}, 0.0, {0.0, 0.0}, 3.0},
                               {0.01, 0.01},
                               Distribution::Uniform},
                    SingleCase{"FeedbackNormalWithDrift",
                               {Topology::Feedback, 0.8, {0.79, 0.806}, 1e-7, {0.0, 3e-7}, 3.0},
                               Drifting(),
                               Distribution::Normal},
                    SingleCase{"AdjustNormal",
                               {Topology::Adjust, 0.8, {0.792, 0.808}, 5e-6, {0.0, 1e-5}, 3.0},
                               {0.01, 0.02},
                               Distribution::Normal},
                    SingleCase{"PlainDivider",
                               {Topology::Divider, 4.4, {4.3, 4.5}, 1e-6, {0.0, 2e-6}, 3.0},
                               {0.01, 0.01},
                               Distribution::Uniform}),
    [](const testing::TestParamInfo<SingleCase> &info) { return std::string(info.param.name); });

MadeLeg LegOf(const LegParts &parts, const DesignSearchInputs &search, bool r1) {
    const std::vector<double> &values = r1 ? search.r1Values : search.r2Values;
    const std::vector<double> &own = r1 ? search.r1Tolerances : search.r2Tolerances;
    MadeLeg leg{parts, {0.0, 0.0}};
    for (std::size_t k = 0; k < parts.count; ++k) {
        leg.tolerances[k] = r1 ? search.tolerances.r1 : search.tolerances.r2;
        for (std::size_t i = 0; i < values.size() && !own.empty(); ++i) {
            if (values[i] == parts.values[k]) {
                leg.tolerances[k] = own[i];
            }
        }
    }
    return leg;
}

// The yield search draws every part of a candidate over its own band from the search's seed;
// a run of a record's legs with that seed makes the same draws, so its yield is the record's.
TEST(MadeLegMonteCarlo, GivesTheYieldSearchsYieldForLegsOfTwo) {
    DesignSearchInputs search;
    search.r1Values = SeriesValues(ESeries::E12, 1000, 100000);
    search.r2Values = {1000, 1500, 2200, 3300, 4700, 6800, 10000};
    search.r2Tolerances = {0.05, 0.001, 0.02, 0.01, 0.005, 0.01, 0.02};
    search.tolerances = {0.01, 0.01};
    search.tolerances.tcr1 = 50e-6;
    search.tolerances.temperature = {0.0, 70.0};
    search.conditions = {Topology::Feedback, 0.8, {0.796, 0.804}, 0.0, {0.0, 0.0}, 3.0};
    search.target = 3.3;
    search.window = {3.25, 3.35};
    search.criterion = Criterion::Yield;
    search.minYield = 0.0;
    search.monteCarlo = {3000, 11, Distribution::Normal};
    search.r2Making = {2, Combination::Both};
    const std::vector<DesignRecord> records = FindDesigns(search);
    std::size_t compound = 0;
    for (const DesignRecord &record : records) {
        if (record.r2Parts.count < 2 || record.yield == 0.0 || record.yield == 1.0) {
            continue; // no draws: the search knew the yield from the worst case
        }
        ++compound;
        const std::optional<MonteCarloResult> run = RunMonteCarlo(
            LegOf(record.r1Parts, search, true), LegOf(record.r2Parts, search, false),
            search.tolerances, search.conditions, search.monteCarlo, search.window, NeverCancelled);
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->yield, record.yield) << record.r1 << " " << record.r2;
        EXPECT_GE(run->low, record.voutMin);
        EXPECT_LE(run->high, record.voutMax);
    }
    EXPECT_GT(compound, 10U) << "too few legs of two with draws to compare";
}

struct MadeLegRefusal {
    const char *name;
    MadeLeg r2;
    DesignInput input;
};

void PrintTo(const MadeLegRefusal &c, std::ostream *out) {
    *out << c.name;
}

class MadeLegRefusalTest : public testing::TestWithParam<MadeLegRefusal> {};

TEST_P(MadeLegRefusalTest, RefusesALegThatIsNoLeg) {
    const DividerConditions conditions{Topology::Feedback, 0.8, {0.8, 0.8}, 0.0, {0.0, 0.0}, 3.0};
    try {
        RunMonteCarlo(SinglePart(4700, 0.01), GetParam().r2, ResistorTolerances{0.0, 0.0},
                      conditions, MonteCarloSettings{}, std::nullopt, NeverCancelled);
        FAIL() << "accepted";
    } catch (const DesignInputError &error) {
        EXPECT_EQ(error.Input(), GetParam().input);
    }
}

MadeLeg Made(std::uint8_t count, Joint joint, double first, double second, double tolerance) {
    MadeLeg leg{{{first, second}, count, joint}, {tolerance, tolerance}};
    return leg;
}

INSTANTIATE_TEST_SUITE_P(
    Legs, MadeLegRefusalTest,
    testing::Values(
        MadeLegRefusal{"NoParts", Made(0, Joint::Single, 1500, 0, 0.01), DesignInput::R2},
        MadeLegRefusal{"TwoPartsWithoutAJoint", Made(2, Joint::Single, 1500, 10, 0.01),
                       DesignInput::R2},
        MadeLegRefusal{"OnePartJoined", Made(1, Joint::Series, 1500, 0, 0.01), DesignInput::R2},
        MadeLegRefusal{"ThreeParts", Made(3, Joint::Series, 1500, 10, 0.01), DesignInput::R2},
        MadeLegRefusal{"APartOfZero", Made(2, Joint::Parallel, 1500, 0, 0.01), DesignInput::R2},
        MadeLegRefusal{"ATolerancesOfAHundredPercent", Made(2, Joint::Series, 1500, 10, 1.0),
                       DesignInput::ToleranceR2}),
    [](const testing::TestParamInfo<MadeLegRefusal> &info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace resivo
