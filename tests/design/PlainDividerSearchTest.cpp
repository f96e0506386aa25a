// The search of the plain divider (Topology::Divider) against a plain loop over every pair:
// loads that keep the run walk on and loads that turn it off (a load feeding the junction, or
// one whose drop across R1 exceeds Vin on part of the rows).

#include "design/design.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace resivo {
namespace {

struct PlainSearchCase {
    const char *name;
    double vin;
    Interval vinRange;
    Interval iloadRange; // the typical load is its middle
    Criterion criterion;
    double target;
    double windowHalfWidth;
    double r1Max;
};

DesignSearchInputs InputsOf(const PlainSearchCase &c) {
    DesignSearchInputs in;
    in.r1Values = SeriesValues(ESeries::E24, 100, c.r1Max);
    in.r2Values = SeriesValues(ESeries::E24, 100, 100e3);
    in.tolerances = {0.01, 0.01};
    in.conditions.topology = Topology::Divider;
    in.conditions.vref = c.vin;
    in.conditions.vrefRange = c.vinRange;
    in.conditions.ipin = c.iloadRange.min + (c.iloadRange.max - c.iloadRange.min) / 2;
    in.conditions.ipinRange = c.iloadRange;
    in.criterion = c.criterion;
    in.target = c.target;
    in.window = {c.target - c.windowHalfWidth, c.target + c.windowHalfWidth};
    return in;
}

// Every pair analysed on its own, in pair order.
std::vector<std::pair<double, double>> EveryPairAccepted(const DesignSearchInputs &in) {
    std::vector<std::pair<double, double>> accepted;
    for (const double r1 : in.r1Values) {
        for (const double r2 : in.r2Values) {
            const PairAnalysis a = AnalysePair(r1, r2, in.tolerances, in.conditions);
            const Interval range = in.criterion == Criterion::Rss ? a.rss : a.worst;
            if (range.min >= in.window.min && range.max <= in.window.max) {
                accepted.emplace_back(r1, r2);
            }
        }
    }
    return accepted;
}

class PlainDividerSearchTest : public testing::TestWithParam<PlainSearchCase> {};

TEST_P(PlainDividerSearchTest, AcceptsExactlyThePairsAPlainLoopAccepts) {
    const DesignSearchInputs in = InputsOf(GetParam());
    const std::vector<std::pair<double, double>> expected = EveryPairAccepted(in);
    ASSERT_FALSE(expected.empty());
    std::vector<std::pair<double, double>> found;
    for (const DesignRecord &record : FindDesigns(in)) {
        found.emplace_back(record.r1, record.r2);
        const PairAnalysis a = AnalysePair(record.r1, record.r2, in.tolerances, in.conditions);
        EXPECT_EQ(record.voutMin, a.worst.min);
        EXPECT_EQ(record.voutMax, a.worst.max);
        EXPECT_EQ(record.current, a.currentR2);
        EXPECT_EQ(record.currentR1, a.currentR1);
        EXPECT_NEAR(record.error, a.vout - in.target, 1e-12);
    }
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, PlainDividerSearchTest,
    testing::Values(
        PlainSearchCase{"NoLoad", 12, {11.76, 12.24}, {0, 0}, Criterion::WorstCase, 2.5, 0.1, 1e6},
        PlainSearchCase{
            "DrawnLoad", 12, {11.76, 12.24}, {1e-6, 2e-6}, Criterion::WorstCase, 2.5, 0.1, 1e6},
        // a load feeding the junction: the output may rise with R1, every pair is tested
        PlainSearchCase{
            "SourcedLoad", 5, {5, 5}, {-50e-6, -10e-6}, Criterion::WorstCase, 2.5, 0.1, 100e3},
        // 100 µA across R1 above 50k drops more than the 5 V in: the output then falls as R2
        // rises, every pair is tested
        PlainSearchCase{
            "LoadBeyondVin", 5, {4.9, 5.1}, {90e-6, 100e-6}, Criterion::WorstCase, 1, 0.1, 1e6},
        // and below zero the output falls as R2 rises in the rows that reach the window
        PlainSearchCase{
            "NegativeOutput", 5, {4.9, 5.1}, {90e-6, 100e-6}, Criterion::WorstCase, -2, 0.5, 1e6},
        // 50 µA fed in across R2 above 20k outweighs 1 V in: the output rises with R1 there
        PlainSearchCase{
            "FedBeyondVin", 1, {1, 1}, {-50e-6, -45e-6}, Criterion::WorstCase, 2, 0.3, 100e3},
        PlainSearchCase{
            "RssEitherSign", 3.3, {3.2, 3.4}, {-20e-6, 30e-6}, Criterion::Rss, 1.2, 0.05, 100e3}),
    [](const testing::TestParamInfo<PlainSearchCase> &info) { return info.param.name; });

// 12 V over equal legs is 6 V exactly: the error is exactly 0 as a decimal, whatever the
// legs.
TEST(PlainDividerSearchError, IsExactlyZeroForAnExactOutput) {
    DesignSearchInputs in =
        InputsOf({"Exact", 12, {12, 12}, {0, 0}, Criterion::WorstCase, 6, 0.5, 100e3});
    in.tolerances = {0.001, 0.001};
    int exact = 0;
    for (const DesignRecord &record : FindDesigns(in)) {
        if (record.r1 == record.r2) {
            EXPECT_EQ(record.error, 0.0) << record.r1;
            EXPECT_EQ(record.vout, 6.0);
            ++exact;
        } else {
            EXPECT_NE(record.error, 0.0) << record.r1 << ", " << record.r2;
        }
    }
    EXPECT_GT(exact, 10);
}

// 12 V × 15k ÷ (10k + 15k) is 7.2 V, which the doubles miss by an ulp (7.200000000000001): the
// decimal error is 0 all the same, and the record's output the target.
TEST(PlainDividerSearchError, IsExactlyZeroWhereTheDoublesMissTheOutput) {
    DesignSearchInputs in =
        InputsOf({"Exact", 12, {12, 12}, {0, 0}, Criterion::WorstCase, 7.2, 0.5, 100e3});
    in.r1Values = {10e3};
    in.r2Values = {15e3};
    ASSERT_NE(NominalVout(10e3, 15e3, in.conditions), 7.2);
    const std::vector<DesignRecord> records = FindDesigns(in);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].error, 0.0);
    EXPECT_EQ(records[0].vout, 7.2);
}

} // namespace
} // namespace resivo
