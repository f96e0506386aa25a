// A ranked top looks at each row only near the target where the row's outputs are monotone. The
// brute force here is the same search with no top: every accepted pair collected and sorted,
// then cut to the top's size, which no gate or bisection touches.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace resivo {
namespace {

struct NearestCase {
    const char *name;
    Topology topology;
    double vref; // Vin for the plain divider
    double ipin; // the load current for the plain divider
    double target;
    unsigned parts; // of both legs
    Combination combine;
    std::vector<double> values;
    std::size_t top;
    std::optional<Interval> window; // none: no window
};

// Small values whose sums and parallel joints repeat (1+4 = 2+3, 2 ∥ 2 = 1), so that many pairs
// tie on every key and only the pair order separates them.
const std::vector<double> Repeating{1e3, 2e3, 3e3, 4e3, 6e3, 12e3};

std::vector<double> E12Decade() {
    return SeriesValues(ESeries::E12, 1e3, 10e3);
}

DesignSearchInputs InputsOf(const NearestCase &c, Ranking ranking) {
    DesignSearchInputs in;
    in.r1Values = c.values;
    in.r2Values = c.values;
    in.conditions.topology = c.topology;
    in.conditions.vref = c.vref;
    in.conditions.vrefRange = {c.vref, c.vref};
    in.conditions.ipin = c.ipin;
    in.conditions.ipinRange = {c.ipin, c.ipin};
    in.target = c.target;
    in.criterion = c.window ? Criterion::WorstCase : Criterion::None;
    in.window = c.window.value_or(Interval{0.0, 0.0});
    in.r1Making = {c.parts, c.combine};
    in.r2Making = {c.parts, c.combine};
    in.ranking = ranking;
    if (ranking == Ranking::Score) {
        in.targetCurrent = 1e-4;
    }
    return in;
}

bool SameRecord(const DesignRecord &a, const DesignRecord &b) {
    const auto same = [](double x, double y) {
        return x == y || (x != x && y != y);
    };
    const auto sameParts = [](const LegParts &x, const LegParts &y) {
        return x.count == y.count && x.joint == y.joint && x.values[0] == y.values[0] &&
               x.values[1] == y.values[1];
    };
    return same(a.r1, b.r1) && same(a.r2, b.r2) && same(a.vout, b.vout) &&
           same(a.voutMin, b.voutMin) && same(a.voutMax, b.voutMax) && same(a.error, b.error) &&
           same(a.current, b.current) && same(a.rssMin, b.rssMin) && same(a.rssMax, b.rssMax) &&
           same(a.yield, b.yield) && same(a.currentR1, b.currentR1) && same(a.powerR1, b.powerR1) &&
           same(a.powerR2, b.powerR2) && sameParts(a.r1Parts, b.r1Parts) &&
           sameParts(a.r2Parts, b.r2Parts);
}

void PrintTo(const NearestCase &c, std::ostream *out) {
    *out << c.name;
}

class NearestTopTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestTopTest, KeepsThePrefixOfTheFullRankingOnEveryKey) {
    for (const Ranking ranking :
         {Ranking::Error, Ranking::Spread, Ranking::Current, Ranking::Score}) {
        DesignSearchInputs in = InputsOf(GetParam(), ranking);
        std::vector<DesignRecord> expected = FindDesigns(in);
        ASSERT_GT(expected.size(), GetParam().top);
        expected.resize(GetParam().top);
        in.top = GetParam().top;
        const std::vector<DesignRecord> found = FindDesigns(in);
        ASSERT_EQ(found.size(), expected.size()) << static_cast<int>(ranking);
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(SameRecord(found[i], expected[i]))
                << "ranking " << static_cast<int>(ranking) << ", record " << i << ": "
                << found[i].r1 << "/" << found[i].r2 << " against " << expected[i].r1 << "/"
                << expected[i].r2;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, NearestTopTest,
    testing::Values(
        NearestCase{"FeedbackSingle", Topology::Feedback, 0.8, 0.0, 3.3, 1, Combination::Both,
                    E12Decade(), 5, std::nullopt},
        NearestCase{"FeedbackSingleTopOne", Topology::Feedback, 0.8, 0.0, 3.3, 1, Combination::Both,
                    E12Decade(), 1, std::nullopt},
        NearestCase{"FeedbackTwoParts", Topology::Feedback, 0.8, 0.0, 3.3, 2, Combination::Both,
                    E12Decade(), 7, std::nullopt},
        NearestCase{"FeedbackPinCurrent", Topology::Feedback, 1.25, 50e-6, 5.0, 2,
                    Combination::Series, E12Decade(), 5, std::nullopt},
        NearestCase{"FeedbackNegativePinCurrent", Topology::Feedback, 1.25, -50e-6, 5.0, 2,
                    Combination::Parallel, E12Decade(), 5, std::nullopt},
        NearestCase{"FeedbackTiesOnEveryKey", Topology::Feedback, 1.0, 0.0, 2.0, 2,
                    Combination::Both, Repeating, 9, std::nullopt},
        NearestCase{"FeedbackTargetOutOfReach", Topology::Feedback, 0.8, 0.0, 1000.0, 2,
                    Combination::Both, E12Decade(), 6, std::nullopt},
        NearestCase{"FeedbackWindowed", Topology::Feedback, 0.8, 0.0, 3.3, 2, Combination::Both,
                    E12Decade(), 5, Interval{3.0, 3.6}},
        NearestCase{"AdjustSingle", Topology::Adjust, 1.25, 0.0, 3.3, 1, Combination::Both,
                    E12Decade(), 5, std::nullopt},
        NearestCase{"AdjustTwoPartsPinCurrent", Topology::Adjust, 1.25, 50e-6, 12.0, 2,
                    Combination::Both, E12Decade(), 5, std::nullopt},
        // Vref's and Ipin's terms move apart: the row is not monotone, every column is looked at
        NearestCase{"AdjustOppositeSigns", Topology::Adjust, 1.25, -2e-4, 3.0, 2, Combination::Both,
                    E12Decade(), 5, std::nullopt},
        NearestCase{"AdjustTies", Topology::Adjust, 1.0, 0.0, 3.0, 2, Combination::Both, Repeating,
                    9, std::nullopt},
        NearestCase{"PlainDividerWithLoad", Topology::Divider, 12.0, 1e-4, 5.0, 2,
                    Combination::Both, E12Decade(), 5, std::nullopt},
        NearestCase{"PlainDividerLoadBeyondVin", Topology::Divider, 5.0, 2e-3, -1.0, 2,
                    Combination::Both, E12Decade(), 5, std::nullopt},
        NearestCase{"PlainDividerTies", Topology::Divider, 12.0, 0.0, 6.0, 2, Combination::Both,
                    Repeating, 9, std::nullopt}),
    [](const testing::TestParamInfo<NearestCase> &info) { return std::string(info.param.name); });

// A yield search hands its pairs to threads, which gate a top by score by the error its bound
// allows but never by the errors of the pairs sure to be records, which bound only errors.
class NearestYieldTopTest : public testing::TestWithParam<unsigned> {};

TEST_P(NearestYieldTopTest, KeepsThePrefixOfTheFullRankingByScoreOnEveryThreadCount) {
    DesignSearchInputs in =
        // the current's distance outweighs the error: the best scores lie far from the best errors
        InputsOf(NearestCase{"Yield", Topology::Feedback, 0.8, 0.0, 3.3, 1, Combination::Both,
                             SeriesValues(ESeries::E24, 1e3, 100e3), 5, Interval{3.0, 3.6}},
                 Ranking::Score);
    in.criterion = Criterion::Yield;
    in.minYield = 0.5;
    in.monteCarlo.draws = 500;
    in.threads = GetParam();
    std::vector<DesignRecord> expected = FindDesigns(in);
    ASSERT_GT(expected.size(), 5U);
    expected.resize(5);
    in.top = 5;
    const std::vector<DesignRecord> found = FindDesigns(in);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(SameRecord(found[i], expected[i])) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, NearestYieldTopTest, testing::Values(1U, 4U));

} // namespace
} // namespace resivo
