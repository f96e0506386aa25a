// Ties that only exact arithmetic sees: figures equal as fractions of the inputs' decimals,
// whose doubles differ in the last place, and legs of two parts whose values are no decimals.
#include "design/DesignSearch.h"
#include "design/StandardSeries.h"
#include "design/detail/ExactFigures.h"
#include "design/detail/LegCandidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace resivo {
namespace {

DesignSearchInputs SearchOf(double vout, double tolerance, double vref, ESeries series, double low,
                            double high) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(series, low, high);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions = {Topology::Feedback, vref, {vref, vref}, 0, {0, 0}, 3.0};
    inputs.target = vout;
    inputs.window = {vout * (1 - tolerance), vout * (1 + tolerance)};
    return inputs;
}

unsigned PartsOf(const DesignRecord &r) {
    return (r.r1Parts.count == 2 ? 2U : 1U) + (r.r2Parts.count == 2 ? 2U : 1U);
}

bool IsPair(const DesignRecord &r, double r1, double r2) {
    return r.r1 == r1 && r.r2 == r2;
}

// 680/220 and its decades have one spread, R1 ÷ R2 = 34/11 exactly; the doubles of the four
// differ in the last place, and the lowest current must come first.
TEST(ExactTies, EqualSpreadsOfOneRatioRankLowestCurrentFirst) {
    DesignSearchInputs inputs = SearchOf(3.3, 0.03, 0.8, ESeries::E24, 100, 1e6);
    inputs.ranking = Ranking::Spread;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    const auto first = std::find_if(records.begin(), records.end(), [](const DesignRecord &r) {
        return r.r2 / r.r1 == 220.0 / 680.0;
    });
    ASSERT_LE(first + 4, records.end());
    const double expected[][2] = {{680e3, 220e3}, {68e3, 22e3}, {6.8e3, 2.2e3}, {680, 220}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(IsPair(first[static_cast<long>(i)], expected[i][0], expected[i][1]))
            << i << ": " << first[static_cast<long>(i)].r1 << "/" << first[static_cast<long>(i)].r2;
    }
}

// 10K over 10K ∥ 10K is 3.6 V from 1.2 V exactly: an error of exactly 0, among the exact hits.
TEST(ExactTies, ParallelLegOfAnExactOutputHasAnErrorOfZero) {
    DesignSearchInputs inputs = SearchOf(3.6, 0.03, 1.2, ESeries::E24, 1e3, 10e3);
    inputs.r2Making = {2, Combination::Both};
    inputs.ranking = Ranking::Error;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    const auto parallel = std::find_if(records.begin(), records.end(), [](const DesignRecord &r) {
        return r.r1 == 10e3 && r.r2Parts.joint == Joint::Parallel && r.r2Parts.values[0] == 10e3 &&
               r.r2Parts.values[1] == 10e3;
    });
    ASSERT_NE(parallel, records.end());
    EXPECT_EQ(parallel->error, 0.0);
    EXPECT_TRUE(std::all_of(records.begin(), parallel,
                            [](const DesignRecord &r) { return r.error == 0.0; }));
}

// 15K ∥ 33K over 3K3 is exactly 3.3 V from 0.8 V at 242.42 µA: the nearest to the target
// current among the exact outputs, before designs of fewer parts further from it.
TEST(ExactTies, TargetCurrentPicksTheExactParallelDesignNearestIt) {
    DesignSearchInputs inputs = SearchOf(3.3, 0.03, 0.8, ESeries::E24, 1e3, 100e3);
    inputs.r1Making = {2, Combination::Both};
    inputs.r2Making = {2, Combination::Both};
    inputs.ranking = Ranking::Error;
    inputs.targetCurrent = 242.4e-6;
    inputs.top = 1;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_EQ(records.size(), 1U);
    const DesignRecord &best = records.front();
    EXPECT_EQ(best.error, 0.0);
    EXPECT_EQ(best.r1Parts.joint, Joint::Parallel);
    EXPECT_EQ(best.r1Parts.values[0], 15e3);
    EXPECT_EQ(best.r1Parts.values[1], 33e3);
    EXPECT_EQ(best.r2, 3.3e3);
    EXPECT_EQ(best.r2Parts.count, 1);
}

// Fewest parts first, then |error|; and in a ranking by error, the exact two-resistor answers
// come before the exact answers of more parts.
TEST(ExactTies, FewestPartsComeFirst) {
    DesignSearchInputs inputs = SearchOf(3.3, 0.03, 0.8, ESeries::E24, 1e3, 100e3);
    inputs.r1Making = {2, Combination::Both};
    inputs.r2Making = {2, Combination::Both};
    for (const Ranking ranking : {Ranking::Parts, Ranking::Error}) {
        inputs.ranking = ranking;
        inputs.top = 3;
        const std::vector<DesignRecord> records = FindDesigns(inputs);
        ASSERT_EQ(records.size(), 3U);
        EXPECT_TRUE(IsPair(records[0], 75e3, 24e3)) << records[0].r1 << "/" << records[0].r2;
        EXPECT_TRUE(IsPair(records[1], 7.5e3, 2.4e3)) << records[1].r1 << "/" << records[1].r2;
        EXPECT_EQ(PartsOf(records[0]), 2U);
        EXPECT_EQ(PartsOf(records[1]), 2U);
        // the next is a two-resistor pair by parts, an exact one of more parts by error
        EXPECT_EQ(PartsOf(records[2]) == 2U, ranking == Ranking::Parts);
    }
}

TEST(ExactTies, PartsRankingListsPartsThenErrorAscending) {
    DesignSearchInputs inputs = SearchOf(3.3, 0.03, 0.8, ESeries::E12, 1e3, 100e3);
    inputs.r2Making = {2, Combination::Both};
    inputs.ranking = Ranking::Parts;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_GT(records.size(), 10U);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const DesignRecord &a = records[i - 1];
        const DesignRecord &b = records[i];
        ASSERT_LE(PartsOf(a), PartsOf(b)) << i;
        if (PartsOf(a) == PartsOf(b)) {
            ASSERT_LE(std::fabs(a.error), std::fabs(b.error) + 1e-12) << i;
        }
    }
}

// The error is the double nearest the exact fraction: 120 Ω over 470 Ω from 2.5 V against
// 5 V is −175/94, which one IEEE division of the exact doubles rounds rightly.
TEST(ExactTies, ErrorIsTheDoubleNearestTheExactFraction) {
    DesignSearchInputs inputs = SearchOf(5, 0.99, 2.5, ESeries::E12, 100, 470);
    inputs.criterion = Criterion::None;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    const auto pair = std::find_if(records.begin(), records.end(),
                                   [](const DesignRecord &r) { return IsPair(r, 120, 470); });
    ASSERT_NE(pair, records.end());
    EXPECT_EQ(pair->error, -175.0 / 94.0);
}

// A plain divider's current is Vin ÷ (R1 + R2): every pair of one total, mirrored pairs among
// them, draws exactly the same, so by current they rank as one tie, in pair order.
TEST(ExactTies, PlainDividerPairsOfOneTotalTieByCurrent) {
    DesignSearchInputs inputs = SearchOf(6, 0.99, 12, ESeries::E24, 1e3, 10e3);
    inputs.conditions.topology = Topology::Divider;
    inputs.criterion = Criterion::None;
    inputs.ranking = Ranking::Current;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_GT(records.size(), 100U);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const DesignRecord &a = records[i - 1];
        const DesignRecord &b = records[i];
        // whole ohms: the totals are exact, and a higher total draws less
        ASSERT_GE(a.r1 + a.r2, b.r1 + b.r2) << i;
        if (a.r1 + a.r2 == b.r1 + b.r2) {
            ASSERT_LT(a.r1, b.r1) << i << ": " << a.r1 << "/" << a.r2 << ", " << b.r1 << "/"
                                  << b.r2;
        }
    }
}

// 1.1 + 2.2 is 3.3 exactly, so its leg has the nominal of a single 3.3 and follows it by the
// order of equal nominals (a single before a series), not by the rounding of an addition.
TEST(ExactTies, SumsOfDecimalPartsHaveTheNominalOfTheirExactValue) {
    const std::vector<double> values{1.1, 2.2, 3.3};
    const std::vector<double> tolerances(values.size(), 0.01);
    const std::vector<detail::LegCandidate> legs =
        detail::LegCandidatesOf(values, tolerances, {2, Combination::Series});
    const auto single = std::find_if(legs.begin(), legs.end(), [](const auto &leg) {
        return leg.made.parts.count == 1 && leg.made.parts.values[0] == 3.3;
    });
    ASSERT_NE(single, legs.end());
    ASSERT_NE(single + 1, legs.end());
    const detail::LegCandidate &sum = single[1];
    EXPECT_EQ(sum.made.parts.count, 2);
    EXPECT_EQ(sum.made.parts.values[0], 1.1);
    EXPECT_EQ(sum.made.parts.values[1], 2.2);
    EXPECT_EQ(sum.nominal, 3.3);
    EXPECT_EQ(sum.band.min, single->band.min);
    EXPECT_EQ(sum.band.max, single->band.max);
}

struct QuotientCase {
    const char *name;
    long long numerator;
    long long denominator;
};

class NearestDoubleTest : public testing::TestWithParam<QuotientCase> {};

// Both parts are doubles exactly, so one IEEE division is the correctly rounded model.
TEST_P(NearestDoubleTest, RoundsOnceLikeAnIeeeDivision) {
    const QuotientCase &c = GetParam();
    EXPECT_EQ(detail::NearestDouble(c.numerator, c.denominator),
              static_cast<double>(c.numerator) / static_cast<double>(c.denominator));
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, NearestDoubleTest,
    testing::Values(QuotientCase{"OneThird", 1, 3}, QuotientCase{"Negative", -175, 94},
                    QuotientCase{"OneOver150", 1, 150}, QuotientCase{"Whole", 1000, 8},
                    QuotientCase{"Large", 9007199254740991LL, 7},
                    QuotientCase{"Small", 1, 9007199254740991LL},
                    QuotientCase{"NegativeDenominator", 5, -3}),
    [](const testing::TestParamInfo<QuotientCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
