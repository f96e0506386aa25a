// Decisions on the exact decimal inputs: a design whose figure meets an edge exactly is accepted
// even where the doubles round it to the wrong side, for every limit, the window of every
// criterion and the yield's window test; one a hair beyond the edge is refused.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace resivo {
namespace {

using Pair = std::pair<double, double>;

std::vector<Pair> PairsOf(const std::vector<DesignRecord> &records) {
    std::vector<Pair> pairs;
    for (const DesignRecord &record : records) {
        pairs.emplace_back(record.r1, record.r2);
    }
    return pairs;
}

DesignSearchInputs Inputs(std::vector<double> r1, std::vector<double> r2, double tolerance,
                          double vref, Interval vrefRange, Interval window) {
    DesignSearchInputs inputs;
    inputs.r1Values = std::move(r1);
    inputs.r2Values = std::move(r2);
    inputs.tolerances = {tolerance, tolerance};
    inputs.conditions.vref = vref;
    inputs.conditions.vrefRange = vrefRange;
    inputs.window = window;
    inputs.target = window.min + (window.max - window.min) / 2;
    return inputs;
}

struct EdgeCase {
    const char *name;
    DesignSearchInputs inputs;
    std::vector<Pair> expected;
};

void PrintTo(const EdgeCase &c, std::ostream *out) {
    *out << c.name;
}

class ExactEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ExactEdgeTest, AcceptsExactlyThePairsTheDecimalsAccept) {
    const EdgeCase &c = GetParam();
    EXPECT_EQ(PairsOf(FindDesigns(c.inputs)), c.expected);
    std::vector<Pair> streamed;
    DesignSearchInputs inOrder = c.inputs;
    inOrder.ranking = Ranking::Order;
    StreamDesigns(inOrder, [&streamed](const DesignRecord &record) {
        streamed.emplace_back(record.r1, record.r2);
        return true;
    });
    EXPECT_EQ(streamed, c.expected);
}

// 0.6 V across 6 kΩ is exactly 100 µA, which the doubles make 1 ulp less.
DesignSearchInputs CurrentLimit(Interval current, double r2) {
    DesignSearchInputs inputs = Inputs({6000, 10000}, {r2}, 0.01, 0.6, {0.6, 0.6}, {0.0, 100.0});
    inputs.limits.current = current;
    return inputs;
}

// 100 µA against a pin current of up to 10 µA: a ratio of exactly 10.
DesignSearchInputs CurrentRatio(double ratio) {
    DesignSearchInputs inputs = Inputs({6000, 10000}, {6000}, 0.01, 0.6, {0.6, 0.6}, {0.0, 100.0});
    inputs.conditions.ipinRange = {0.0, 10e-6};
    inputs.limits.minCurrentRatio = ratio;
    return inputs;
}

DesignSearchInputs Total(Interval total) {
    // 0.1 + 0.2 is not 0.3 in doubles
    DesignSearchInputs inputs = Inputs({0.1, 1.0}, {0.2}, 0.0, 1.0, {1.0, 1.0}, {0.0, 100.0});
    inputs.limits.total = total;
    return inputs;
}

// 20k/10k without tolerance from 0.09 V … 0.1 V: exactly 0.27 V … 0.3 V, which the doubles
// make 0.27 … 0.30000000000000004.
DesignSearchInputs Window(Interval window, Criterion criterion) {
    DesignSearchInputs inputs = Inputs({20e3}, {10e3}, 0.0, 0.1, {0.09, 0.1}, window);
    inputs.criterion = criterion;
    return inputs;
}

DesignSearchInputs WindowWithPinCurrent(Interval window) {
    DesignSearchInputs inputs = Window(window, Criterion::WorstCase);
    inputs.conditions.ipin = 1e-6;
    inputs.conditions.ipinRange = {1e-6, 1e-6};
    return inputs;
}

// The reference's reach 3 × 0.01 V and the pin current's 20 kΩ × 2 µA, 0.03 V and 0.04 V: an
// RSS range of exactly 0.3 V ∓ 0.05 V inside a worst case of 0.3 V ∓ 0.07 V.
DesignSearchInputs RssOfTwoReaches(Interval window) {
    DesignSearchInputs inputs = Inputs({20e3}, {10e3}, 0.0, 0.1, {0.09, 0.11}, window);
    inputs.conditions.ipinRange = {-2e-6, 2e-6};
    inputs.criterion = Criterion::Rss;
    return inputs;
}

// 0.3 V over 20k/10k is exactly 0.1 V, which the doubles make 0.09999999999999999.
DesignSearchInputs PlainDivider(Interval window) {
    DesignSearchInputs inputs = Inputs({20e3}, {10e3}, 0.0, 0.3, {0.3, 0.3}, window);
    inputs.conditions.topology = Topology::Divider;
    return inputs;
}

// The adjust topology: R2 the gain leg, 0.1 V × (1 + 20k ÷ 10k) exactly 0.3 V.
DesignSearchInputs Adjust(Interval window) {
    DesignSearchInputs inputs = Inputs({10e3}, {20e3}, 0.0, 0.1, {0.1, 0.1}, window);
    inputs.conditions.topology = Topology::Adjust;
    inputs.conditions.ipin = 0;
    return inputs;
}

DesignSearchInputs Yield(Interval window, double minYield) {
    DesignSearchInputs inputs = Window(window, Criterion::Yield);
    inputs.minYield = minYield;
    inputs.monteCarlo = {2000, 1, Distribution::Normal};
    return inputs;
}

const std::vector<Pair> Both{{6000, 6000}, {10000, 6000}};
const std::vector<Pair> None{};
const std::vector<Pair> Divider{{20e3, 10e3}};

INSTANTIATE_TEST_SUITE_P(
    Limits, ExactEdgeTest,
    testing::Values(EdgeCase{"CurrentAtItsLeast", CurrentLimit({100e-6, 1e-3}, 6000), Both},
                    EdgeCase{"CurrentAtItsMost", CurrentLimit({1e-6, 100e-6}, 6000), Both},
                    EdgeCase{"CurrentJustBelow", CurrentLimit({100e-6, 1e-3}, 6000.000001), None},
                    EdgeCase{"RatioExactlyMet", CurrentRatio(10), Both},
                    EdgeCase{"RatioJustMissed", CurrentRatio(10.000000001), None},
                    EdgeCase{"TotalAtItsMost", Total({0.0, 0.3}), {{0.1, 0.2}}},
                    EdgeCase{"TotalAtItsLeast", Total({0.3, 2.0}), {{0.1, 0.2}, {1.0, 0.2}}}),
    [](const testing::TestParamInfo<EdgeCase> &info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Windows, ExactEdgeTest,
    testing::Values(
        EdgeCase{"WorstCaseAtBothEnds", Window({0.27, 0.3}, Criterion::WorstCase), Divider},
        EdgeCase{"WorstCaseOneUlpShort", Window({0.27, 0.29999999999999993}, Criterion::WorstCase),
                 None},
        EdgeCase{"WorstCaseJustAboveTheLeast",
                 Window({0.27000000000000007, 0.3}, Criterion::WorstCase), None},
        EdgeCase{"WorstCaseWithAPinCurrent", WindowWithPinCurrent({0.29, 0.32}), Divider},
        EdgeCase{"RssAtBothEnds", Window({0.27, 0.3}, Criterion::Rss), Divider},
        EdgeCase{"RssOfTwoReachesAtBothEnds", RssOfTwoReaches({0.25, 0.35}), Divider},
        EdgeCase{"RssOfTwoReachesJustOutside", RssOfTwoReaches({0.25000000000000006, 0.35}), None},
        EdgeCase{"PlainDividerAtItsLeast", PlainDivider({0.1, 0.2}), Divider},
        EdgeCase{"AdjustAtItsMost", Adjust({0.2, 0.3}), {{10e3, 20e3}}},
        EdgeCase{"YieldOfTheWorstCaseInside", Yield({0.27, 0.3}, 1.0), Divider}),
    [](const testing::TestParamInfo<EdgeCase> &info) { return info.param.name; });

// The reference drawn from 0.8 V up to 0.804 V over 240/1500: the outputs lie in exactly
// 0.928 V … 0.93264 V, so every draw lies in that window.
TEST(ExactYield, CountsTheDrawsAtTheWindowsEndsAsInside) {
    DividerConditions conditions;
    conditions.vref = 0.8;
    conditions.vrefRange = {0.8, 0.804};
    const MonteCarloResult result = RunMonteCarlo(
        240, 1500, {0, 0}, conditions, {200000, 1, Distribution::Normal}, Interval{0.928, 0.93264});
    EXPECT_EQ(*result.yield, 1.0);
}

// A pin current of 0 … 1e-18 A over 240 Ω moves the output of 0.8 V over 240/1500 (exactly
// 0.928 V, 0.9279999999999999 in doubles) by at most 2.4e-16 V, a few units in its last place.
// Inside 0.928 … 0.9280000000000002 lie exactly the draws below 2e-16 ÷ 240 A, 2.5 of the pin
// current's σ: of a normal truncated at 3 σ, erf(2.5 ÷ √2) ÷ erf(3 ÷ √2) = 0.99025.
TEST(ExactYield, DecidesEachDrawNearAnEndOnItsDecimals) {
    DividerConditions conditions;
    conditions.vref = 0.8;
    conditions.vrefRange = {0.8, 0.8};
    conditions.ipinRange = {0, 1e-18};
    constexpr std::uint64_t Draws = 20000;
    const MonteCarloResult result =
        RunMonteCarlo(240, 1500, {0, 0}, conditions, {Draws, 7, Distribution::Normal},
                      Interval{0.928, 0.9280000000000002});
    const double expected = std::erf(2.5 / std::sqrt(2.0)) / std::erf(3.0 / std::sqrt(2.0));
    EXPECT_NEAR(*result.yield, expected, 5 * std::sqrt(expected * (1 - expected) / Draws));
}

} // namespace
} // namespace resivo
