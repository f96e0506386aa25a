// Each command's columns and JSON inputs as the records library gives them to every program:
// the keys in order, and cells read from the engine's own records.

#include "design/design.h"
#include "inputs/ChoiceNames.h"
#include "inputs/InputsJson.h"
#include "records/CsvWriter.h"
#include "records/PairColumns.h"
#include "records/SearchColumns.h"
#include "records/StringOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resivo::test {
namespace {

std::vector<std::string> KeysOf(const std::vector<Column> &columns) {
    std::vector<std::string> keys;
    for (const Column &column : columns) {
        keys.emplace_back(column.key);
    }
    return keys;
}

struct SearchColumnsCase {
    Criterion criterion;
    bool power;
    std::vector<std::string> keys;
};

class SearchColumnsTest : public testing::TestWithParam<SearchColumnsCase> {};

TEST_P(SearchColumnsTest, KeysAndCellsFollowTheCriterion) {
    RecordColumns<DesignRecord> columns = SearchColumns(GetParam().criterion, GetParam().power);
    EXPECT_EQ(KeysOf(columns.Columns()), GetParam().keys);
    const DesignRecord record{4700, 1500, 3.3,   3.1,    3.5,  0.0067, 5e-4,
                              3.2,  3.4,  0.995, 6.5e-4, 2e-3, 3.75e-4};
    StringOutput out;
    CsvWriter writer(columns.Columns(), out);
    columns.Write(writer, record);
    const std::vector<std::string> all{"4700", "1500", "3.3", "3.1", "3.5", "0.0067", "5e-04"};
    std::string expected;
    for (const std::string &cell : all) {
        expected += cell + ",";
    }
    if (GetParam().criterion == Criterion::Rss) {
        expected += "3.2,3.4,";
    } else if (GetParam().criterion == Criterion::Yield) {
        expected += "0.995,";
    }
    // R1 ∥ R2 and R1 + R2
    expected += "1137.0967741935483,6200,";
    if (GetParam().power) {
        expected += "0.002,0.000375,";
    }
    // a record without its parts: each leg is its nominal resistance
    expected += "4K7,1K5,2,";
    expected.back() = '\r';
    EXPECT_EQ(out.Text(), expected + "\n");
}

const std::vector<std::string> EveryCriterion{"r1",       "r2",    "vout",   "vout_min",
                                              "vout_max", "error", "current"};

std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string> &more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Records, SearchColumnsTest,
    testing::Values(
        SearchColumnsCase{
            Criterion::WorstCase, false,
            With(EveryCriterion, {"impedance", "total", "r1_parts", "r2_parts", "parts"})},
        SearchColumnsCase{Criterion::Rss, false,
                          With(EveryCriterion, {"rss_min", "rss_max", "impedance", "total",
                                                "r1_parts", "r2_parts", "parts"})},
        SearchColumnsCase{
            Criterion::Yield, false,
            With(EveryCriterion, {"yield", "impedance", "total", "r1_parts", "r2_parts", "parts"})},
        SearchColumnsCase{Criterion::WorstCase, true,
                          With(EveryCriterion, {"impedance", "total", "r1_power", "r2_power",
                                                "r1_parts", "r2_parts", "parts"})},
        SearchColumnsCase{Criterion::Yield, true,
                          With(EveryCriterion, {"yield", "impedance", "total", "r1_power",
                                                "r2_power", "r1_parts", "r2_parts", "parts"})}));

TEST(PairColumnsTest, MonteCarloPointsWithARunAndTheYieldWithItsWindow) {
    const std::vector<std::string> plain{"r1",      "r2",      "vout",    "vout_min", "vout_max",
                                         "current", "rss_min", "rss_max", "r1_power", "r2_power"};
    const std::vector<std::string> legs{"r1_current", "impedance", "total"};
    EXPECT_EQ(KeysOf(PairColumns(false, false).Columns()), With(plain, legs));
    EXPECT_EQ(
        KeysOf(PairColumns(true, false).Columns()),
        With(With(With(plain, {"mc_low", "mc_median", "mc_high"}), legs), {"mc_mean", "mc_sigma"}));
    EXPECT_EQ(KeysOf(PairColumns(true, true).Columns()),
              With(With(With(plain, {"mc_low", "mc_median", "mc_high", "yield"}), legs),
                   {"mc_mean", "mc_sigma"}));
}

// The legs' figures come from the record's own resistances; a follower's R1 of 0 leaves the
// sense pin no impedance.
TEST(PairColumnsTest, LegFiguresOfTheRecord) {
    struct Case {
        double r1;
        double r2;
        const char *cells; // r1_current, impedance, total
    };
    const std::vector<Case> cases{{4700, 1500, "-0.002,1137.0967741935483,6200"},
                                  {0, 1500, "-0.002,0,1500"},
                                  {1000, 1000, "-0.002,500,2000"}};
    for (const Case &c : cases) {
        PairAnalysis analysis{};
        analysis.currentR1 = -0.002;
        const PairRecord record{c.r1, c.r2, analysis, std::nullopt};
        RecordColumns<PairRecord> columns = PairColumns(false, false);
        StringOutput out;
        CsvWriter writer(columns.Columns(), out);
        columns.Write(writer, record);
        const std::string text = out.Text();
        EXPECT_NE(text.find(std::string(c.cells) + "\r\n"), std::string::npos) << text;
    }
}

TEST(InputsJsonTest, SearchInputsInTheirOrderWithTheChoicesByName) {
    DesignSearchInputs search;
    search.r1Values = {1000};
    search.r2Values = {1000};
    search.conditions = {Topology::Adjust, 1.25, {1.2, 1.3}, 5e-5, {4e-5, 6e-5}, 3};
    search.target = 5;
    search.window = {4.9, 5.1};
    search.criterion = Criterion::Yield;
    search.monteCarlo = {100, 7, Distribution::Normal};
    search.limits.total = Interval{1e3, 1e5};
    search.ranking = Ranking::Yield;
    search.top = 3;
    const auto inputs =
        SearchInputsJson(search, {ESeries::E24, {1e3, 1e4}}, {ESeries::E96, {100, 1e4}});
    std::vector<std::string> keys;
    for (auto item = inputs.begin(); item != inputs.end(); ++item) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"vout",       "window",    "topology",   "vref",
                                              "vref_range", "ipin",      "ipin_range", "sigma",
                                              "r1_series",  "r2_series", "r1_range",   "r2_range",
                                              "tol1",       "tol2",      "criterion",  "min_yield",
                                              "mc",         "total",     "sort",       "top"}));
    EXPECT_EQ(inputs.at("topology"), "adjust");
    EXPECT_EQ(inputs.at("criterion"), "yield");
    EXPECT_EQ(inputs.at("sort"), "yield");
    EXPECT_EQ(inputs.at("mc").at("distribution"), "normal");
    EXPECT_EQ(inputs.at("r2_series"), "E96");
}

TEST(ChoiceNamesTest, EveryChoiceHasItsOwnName) {
    EXPECT_EQ(NameOf(Topology::Feedback), "feedback");
    EXPECT_EQ(NameOf(Distribution::Uniform), "uniform");
    EXPECT_EQ(NameOf(Criterion::WorstCase), "worst");
    EXPECT_EQ(NameOf(Criterion::Rss), "rss");
    EXPECT_EQ(NameOf(Ranking::Order), "order");
    EXPECT_EQ(NameOf(Ranking::Current), "current");
}

} // namespace
} // namespace resivo::test
