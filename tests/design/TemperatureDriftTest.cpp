// The drift over temperature: each resistor's band widens by |TCR| × the range's largest distance
// from 25 °C, and worst case, RSS, Monte Carlo and the search all take that one widened band.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace resivo {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// 1% parts of 100 ppm/°C over −40 … 85 °C: 65 °C from the reference, ±(1% + 0.65%) = ±1.65%.
constexpr ResistorTolerances Drifting{0.01, 0.01, 100e-6, 100e-6, {-40.0, 85.0}};
constexpr double Widened = 0.0165;

DividerConditions UnitReference() {
    return {Topology::Feedback, 1.0, {1.0, 1.0}, 0.0, {0.0, 0.0}, 3.0};
}

struct DriftCase {
    const char *name;
    ResistorTolerances tolerances;
    double r1; // the effective tolerances
    double r2;
};

void PrintTo(const DriftCase &drift, std::ostream *out) {
    *out << drift.name;
}

class EffectiveToleranceTest : public testing::TestWithParam<DriftCase> {};

TEST_P(EffectiveToleranceTest, AddsTheDriftAtTheRangesFarEnd) {
    const ResistorTolerances effective = EffectiveTolerances(GetParam().tolerances);
    EXPECT_NEAR(effective.r1, GetParam().r1, 1e-15);
    EXPECT_NEAR(effective.r2, GetParam().r2, 1e-15);
}

TEST_P(EffectiveToleranceTest, LeavesATolerangeWithoutDriftTheVeryDouble) {
    const DriftCase &drift = GetParam();
    const ResistorTolerances effective = EffectiveTolerances(drift.tolerances);
    if (drift.tolerances.tcr1 == 0.0) {
        EXPECT_EQ(effective.r1, drift.tolerances.r1);
    }
    if (drift.tolerances.tcr2 == 0.0) {
        EXPECT_EQ(effective.r2, drift.tolerances.r2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drift, EffectiveToleranceTest,
    testing::Values(
        DriftCase{"NoneAsked", {0.01, 0.05}, 0.01, 0.05},
        DriftCase{"RangeWithoutCoefficient", {0.001, 0.1, 0, 0, {-55, 125}}, 0.001, 0.1},
        DriftCase{"CoefficientAtTheReference", {0.01, 0.01, 1e-3, 1e-3, {25, 25}}, 0.01, 0.01},
        DriftCase{"IndustrialRangeBothLegs", Drifting, Widened, Widened},
        DriftCase{"OneLegOnly", {0.01, 0.01, 50e-6, 0, {0, 70}}, 0.01225, 0.01},
        DriftCase{"RangeAboveTheReference", {0.01, 0.001, 100e-6, 25e-6, {50, 85}}, 0.016, 0.0025},
        DriftCase{
            "RangeBelowTheReference", {0.005, 0.005, 200e-6, 200e-6, {-40, 0}}, 0.018, 0.018}),
    [](const auto &info) { return std::string(info.param.name); });

// R1 = R2 = 10 kΩ from an exact 1 V reference: Vout = 1 + R1 ÷ R2 = 2 V nominal, and by hand
// the worst case is 1 + (1 ∓ 1.65%) ÷ (1 ± 1.65%) and the RSS half-width 1.65% × √2 V.
TEST(TemperatureDrift, WidensWorstCaseAndRssToTheHandWorkedBand) {
    const PairAnalysis pair = AnalysePair(10e3, 10e3, Drifting, UnitReference());
    EXPECT_EQ(pair.vout, 2.0);
    EXPECT_NEAR(pair.worst.min, 1.0 + (1 - Widened) / (1 + Widened), 1e-12);
    EXPECT_NEAR(pair.worst.max, 1.0 + (1 + Widened) / (1 - Widened), 1e-12);
    EXPECT_NEAR(pair.rss.min, 2.0 - Widened * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(pair.rss.max, 2.0 + Widened * std::sqrt(2.0), 1e-12);
    const Interval worst = WorstCaseOf(10e3, 10e3, Drifting, UnitReference());
    EXPECT_EQ(worst.min, pair.worst.min);
    EXPECT_EQ(worst.max, pair.worst.max);
}

TEST(TemperatureDrift, WidensTheAdjustTopologyAlike) {
    DividerConditions adjust = UnitReference();
    adjust.topology = Topology::Adjust;
    const PairAnalysis pair = AnalysePair(10e3, 10e3, Drifting, adjust);
    EXPECT_NEAR(pair.worst.min, 1.0 + (1 - Widened) / (1 + Widened), 1e-12);
    EXPECT_NEAR(pair.worst.max, 1.0 + (1 + Widened) / (1 - Widened), 1e-12);
}

class MonteCarloDriftTest : public testing::TestWithParam<Distribution> {};

TEST_P(MonteCarloDriftTest, DrawsOverTheWidenedBand) {
    const MonteCarloSettings settings{20000, 5, GetParam()};
    const DividerConditions conditions = UnitReference();
    const Interval window{1.98, 2.02};
    const MonteCarloResult drifting =
        RunMonteCarlo(10e3, 10e3, Drifting, conditions, settings, window);
    const MonteCarloResult still =
        RunMonteCarlo(10e3, 10e3, {0.01, 0.01}, conditions, settings, window);
    const Interval widenedWorst = WorstCaseOf(10e3, 10e3, Drifting, conditions);
    EXPECT_GE(drifting.low, widenedWorst.min);
    EXPECT_LE(drifting.high, widenedWorst.max);
    EXPECT_LT(drifting.low, still.low);
    EXPECT_GT(drifting.high, still.high);
    EXPECT_LT(*drifting.yield, *still.yield);
    // the same draws as for parts whose tolerance is the widened band
    const MonteCarloResult widened =
        RunMonteCarlo(10e3, 10e3, EffectiveTolerances(Drifting), conditions, settings, window);
    EXPECT_EQ(drifting.low, widened.low);
    EXPECT_EQ(drifting.median, widened.median);
    EXPECT_EQ(drifting.high, widened.high);
    EXPECT_EQ(drifting.yield, widened.yield);
    EXPECT_EQ(MonteCarloYield(10e3, 10e3, Drifting, conditions, settings, window), *drifting.yield);
}

INSTANTIATE_TEST_SUITE_P(Drift, MonteCarloDriftTest,
                         testing::Values(Distribution::Uniform, Distribution::Normal));

bool SameRecords(const std::vector<DesignRecord> &a, const std::vector<DesignRecord> &b) {
    const auto same = [](const DesignRecord &x, const DesignRecord &y) {
        return x.r1 == y.r1 && x.r2 == y.r2 && x.vout == y.vout && x.voutMin == y.voutMin &&
               x.voutMax == y.voutMax && x.rssMin == y.rssMin && x.rssMax == y.rssMax &&
               x.yield == y.yield && x.current == y.current;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

struct SearchDriftCase {
    const char *name;
    Criterion criterion;
    Ranking ranking;
    Topology topology;
    double ipin;
};

void PrintTo(const SearchDriftCase &search, std::ostream *out) {
    *out << search.name;
}

class SearchDriftTest : public testing::TestWithParam<SearchDriftCase> {
protected:
    static DesignSearchInputs Inputs() {
        DesignSearchInputs inputs;
        inputs.r1Values = SeriesValues(ESeries::E24, 1e3, 100e3);
        inputs.r2Values = inputs.r1Values;
        inputs.conditions = {GetParam().topology,          1.25, {1.225, 1.275}, GetParam().ipin,
                             {0.0, 2.0 * GetParam().ipin}, 3.0};
        inputs.target = 5.0;
        inputs.window = {4.5, 5.5};
        inputs.criterion = GetParam().criterion;
        inputs.minYield = 0.99;
        inputs.monteCarlo = {500, 3, Distribution::Normal};
        inputs.ranking = GetParam().ranking;
        return inputs;
    }
};

// The search's run walk, its tests and every record take the same band as a part whose
// tolerance already holds the drift; and the drift does narrow what is accepted.
TEST_P(SearchDriftTest, AcceptsWhatTheWidenedBandAccepts) {
    DesignSearchInputs drifting = Inputs();
    drifting.tolerances = {0.01, 0.02, 100e-6, 250e-6, {-40.0, 85.0}};
    DesignSearchInputs widened = Inputs();
    widened.tolerances = EffectiveTolerances(drifting.tolerances);
    DesignSearchInputs still = Inputs();
    still.tolerances = {0.01, 0.02};

    const std::vector<DesignRecord> records = FindDesigns(drifting);
    EXPECT_TRUE(SameRecords(records, FindDesigns(widened)));
    const std::vector<DesignRecord> without = FindDesigns(still);
    EXPECT_FALSE(records.empty());
    EXPECT_LT(records.size(), without.size());
    for (const DesignRecord &record : records) {
        const PairAnalysis pair =
            AnalysePair(record.r1, record.r2, drifting.tolerances, drifting.conditions);
        EXPECT_EQ(record.voutMin, pair.worst.min);
        EXPECT_EQ(record.voutMax, pair.worst.max);
        EXPECT_EQ(record.rssMin, pair.rss.min);
        EXPECT_EQ(record.rssMax, pair.rss.max);
    }
}

INSTANTIATE_TEST_SUITE_P(Drift, SearchDriftTest,
                         testing::Values(SearchDriftCase{"WorstCaseByRatio", Criterion::WorstCase,
                                                         Ranking::Order, Topology::Feedback, 0.0},
                                         SearchDriftCase{"WorstCaseWithPinCurrent",
                                                         Criterion::WorstCase, Ranking::Error,
                                                         Topology::Adjust, 1e-6},
                                         SearchDriftCase{"Rss", Criterion::Rss, Ranking::Spread,
                                                         Topology::Feedback, 0.0},
                                         SearchDriftCase{"Yield", Criterion::Yield, Ranking::Yield,
                                                         Topology::Feedback, 0.0}),
                         [](const auto &info) { return std::string(info.param.name); });

struct Refusal {
    DesignInput input;
    InputFault fault;

    bool operator==(const Refusal &) const = default;
};

void PrintTo(const Refusal &refusal, std::ostream *out) {
    *out << "input " << static_cast<int>(refusal.input) << ", fault "
         << static_cast<int>(refusal.fault);
}

struct RefusalCase {
    const char *name;
    std::function<void(ResistorTolerances &)> change;
    std::optional<Refusal> refusal; // nothing: accepted
};

void PrintTo(const RefusalCase &refusal, std::ostream *out) {
    *out << refusal.name;
}

class DriftRefusalTest : public testing::TestWithParam<RefusalCase> {
protected:
    static std::optional<Refusal> RefusalOf(const std::function<void()> &call) {
        try {
            call();
        } catch (const DesignInputError &error) {
            return Refusal{error.Input(), error.Fault()};
        }
        return std::nullopt;
    }
};

// Every entry point that takes tolerances refuses alike before any work.
TEST_P(DriftRefusalTest, NamesTheInputAndItsFault) {
    ResistorTolerances tolerances = Drifting;
    GetParam().change(tolerances);
    EXPECT_EQ(RefusalOf([&] { ValidateTolerances(tolerances); }), GetParam().refusal);
    EXPECT_EQ(RefusalOf([&] { AnalysePair(10e3, 10e3, tolerances, UnitReference()); }),
              GetParam().refusal);
    EXPECT_EQ(RefusalOf([&] {
                  RunMonteCarlo(10e3, 10e3, tolerances, UnitReference(), {100, 1, {}});
              }),
              GetParam().refusal);
    DesignSearchInputs search;
    search.r1Values = {10e3};
    search.r2Values = {10e3};
    search.tolerances = tolerances;
    search.conditions = UnitReference();
    search.target = 2.0;
    search.window = {1.5, 2.5};
    EXPECT_EQ(RefusalOf([&] { FindDesigns(search); }), GetParam().refusal);
}

using enum InputFault;

INSTANTIATE_TEST_SUITE_P(
    Drift, DriftRefusalTest,
    testing::Values(
        RefusalCase{"Accepted", [](ResistorTolerances &) {}, std::nullopt},
        RefusalCase{"AbsoluteZeroTo1000",
                    [](ResistorTolerances &t) {
                        t.temperature = {-273.15, 1000};
                    },
                    std::nullopt},
        RefusalCase{"NegativeTcr1", [](ResistorTolerances &t) { t.tcr1 = -100e-6; },
                    Refusal{DesignInput::TcrR1, Negative}},
        RefusalCase{"NegativeTcr2", [](ResistorTolerances &t) { t.tcr2 = -1e-9; },
                    Refusal{DesignInput::TcrR2, Negative}},
        RefusalCase{"NanTcr1", [](ResistorTolerances &t) { t.tcr1 = NaN; },
                    Refusal{DesignInput::TcrR1, NotFinite}},
        RefusalCase{"InfiniteTcr2", [](ResistorTolerances &t) { t.tcr2 = Infinity; },
                    Refusal{DesignInput::TcrR2, NotFinite}},
        RefusalCase{"InvertedRange",
                    [](ResistorTolerances &t) {
                        t.temperature = {85, -40};
                    },
                    Refusal{DesignInput::TemperatureRange, Inverted}},
        RefusalCase{"NanRange",
                    [](ResistorTolerances &t) {
                        t.temperature = {NaN, 85};
                    },
                    Refusal{DesignInput::TemperatureRange, NotFinite}},
        RefusalCase{"InfiniteRange", [](ResistorTolerances &t) { t.temperature.max = Infinity; },
                    Refusal{DesignInput::TemperatureRange, NotFinite}},
        RefusalCase{"BelowAbsoluteZero", [](ResistorTolerances &t) { t.temperature.min = -274; },
                    Refusal{DesignInput::TemperatureRange, OutOfBounds}},
        RefusalCase{"Above1000", [](ResistorTolerances &t) { t.temperature.max = 1000.5; },
                    Refusal{DesignInput::TemperatureRange, OutOfBounds}},
        RefusalCase{"DriftBeyondAWholeBand",
                    [](ResistorTolerances &t) {
                        t.r1 = 0.5;
                        t.tcr1 = 0.01;
                        t.tcr2 = 0;
                    },
                    Refusal{DesignInput::TcrR1, OutOfBounds}},
        RefusalCase{"DriftOfAWholeBand", [](ResistorTolerances &t) { t.tcr2 = 0.99 / 65; },
                    Refusal{DesignInput::TcrR2, OutOfBounds}},
        RefusalCase{"ToleranceFirst",
                    [](ResistorTolerances &t) {
                        t.r2 = 1.5;
                        t.tcr2 = -1;
                    },
                    Refusal{DesignInput::ToleranceR2, OutOfBounds}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
