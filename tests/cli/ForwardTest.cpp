// forward through the real program: each format read back and compared with the engine's own
// figures for the same inputs, bit for bit.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "design/design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace resivo::test {
namespace {

struct ForwardCase {
    const char *name;
    std::vector<std::string> arguments; // after "forward"
    double r1;
    double r2;
    ResistorTolerances tolerances;
    DividerConditions conditions;
};

void PrintTo(const ForwardCase &forward, std::ostream *out) {
    *out << forward.name;
}

DividerConditions Feedback(double vref, Interval range, double ipin = 0,
                           Interval ipinRange = {0, 0}) {
    return {Topology::Feedback, vref, range, ipin, ipinRange, 3.0};
}

const ForwardCase ForwardCases[] = {
    {"MainWindowPair",
     {"4K7", "1K5", "--vref", "0.8"},
     4700,
     1500,
     {0.01, 0.01},
     Feedback(0.8, {0.8, 0.8})},
    {"SiTextsAndReferenceRange",
     {"4.7 kΩ", "1.5e3", "--vref", "0.8 V", "--vref-min", "0.78", "--vref-max", "820m", "--tol",
      "5%"},
     4700,
     1500,
     {0.05, 0.05},
     Feedback(0.8, {0.78, 0.82})},
    {"EachResistorItsTolerance",
     {"10k", "4.99k", "--vref", "1.25", "--vref-tol", "1", "--tol1", "0.1", "--tol2", "0.5%"},
     10000,
     4990,
     {0.001, 0.005},
     Feedback(1.25, {1.25 * (1 - 0.01), 1.25 * (1 + 0.01)})},
    {"PinCurrentAndSigma",
     {"100k", "20k", "--vref", "0.6", "--ipin", "50n", "--ipin-min", "0", "--ipin-max", "100n",
      "--sigma", "2"},
     100000,
     20000,
     {0.01, 0.01},
     {Topology::Feedback, 0.6, {0.6, 0.6}, 50e-9, {0, 100e-9}, 2.0}},
    {"AdjustTopology",
     {"240", "720", "--vref", "1.25", "--topology", "adjust", "--ipin", "50u", "--tol", "1"},
     240,
     720,
     {0.01, 0.01},
     {Topology::Adjust, 1.25, {1.25, 1.25}, 50e-6, {50e-6, 50e-6}, 3.0}},
    {"PlainDivider",
     {"100k", "22k", "--topology", "divider", "--vin", "12", "--vin-tol", "2%", "--iload", "1u",
      "--iload-min", "0", "--iload-max", "2u"},
     100000,
     22000,
     {0.01, 0.01},
     {Topology::Divider, 12, ToleranceRange(12, 0.02), 1e-6, {0, 2e-6}, 3.0}},
};

class ForwardTest : public testing::TestWithParam<ForwardCase> {
protected:
    ProgramResult Forward(const std::string &format) const {
        std::vector<std::string> arguments{"forward"};
        arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
        arguments.insert(arguments.end(), {"--format", format});
        return RunCli(arguments);
    }

    std::vector<std::pair<std::string, double>> Expected() const {
        const ForwardCase &forward = GetParam();
        const PairAnalysis pair =
            AnalysePair(forward.r1, forward.r2, forward.tolerances, forward.conditions);
        return {{"r1", forward.r1},
                {"r2", forward.r2},
                {"vout", pair.vout},
                {"vout_min", pair.worst.min},
                {"vout_max", pair.worst.max},
                {"current", pair.currentR2},
                {"rss_min", pair.rss.min},
                {"rss_max", pair.rss.max},
                {"r1_power", pair.powerR1},
                {"r2_power", pair.powerR2},
                // R1's current carries the pin current and its sign; the sense pin sees R1 ∥ R2
                {"r1_current", pair.currentR1},
                {"impedance", forward.r1 * forward.r2 / (forward.r1 + forward.r2)},
                {"total", forward.r1 + forward.r2}};
    }
};

TEST_P(ForwardTest, CsvIsOneRecordOfTheEnginesFigures) {
    const ProgramResult result = Forward("csv");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const CsvTable table = ReadCsv(result.out);
    const auto expected = Expected();
    ASSERT_EQ(table.header.size(), expected.size());
    ASSERT_EQ(table.rows.size(), 1u);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(table.header[index], expected[index].first);
        EXPECT_EQ(ExactNumber(table.rows[0][index]), expected[index].second)
            << expected[index].first;
    }
}

TEST_P(ForwardTest, JsonHoldsTheInputsAndTheSameRecord) {
    const ProgramResult result = Forward("json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::ordered_json::parse(result.out);
    const ForwardCase &forward = GetParam();
    const auto &inputs = document.at("inputs");
    EXPECT_EQ(inputs.at("r1").get<double>(), forward.r1);
    // the plain divider's input voltage and load current under names of their own
    const bool plain = forward.conditions.topology == Topology::Divider;
    const std::string vref = plain ? "vin" : "vref";
    const std::string ipin = plain ? "iload" : "ipin";
    EXPECT_EQ(inputs.at(vref).get<double>(), forward.conditions.vref);
    EXPECT_EQ(inputs.at(vref + "_range").at("min").get<double>(), forward.conditions.vrefRange.min);
    EXPECT_EQ(inputs.at(vref + "_range").at("max").get<double>(), forward.conditions.vrefRange.max);
    EXPECT_EQ(inputs.at(ipin).get<double>(), forward.conditions.ipin);
    EXPECT_EQ(inputs.at(ipin + "_range").at("max").get<double>(), forward.conditions.ipinRange.max);
    EXPECT_EQ(inputs.at("tol1").get<double>(), forward.tolerances.r1);
    EXPECT_EQ(inputs.at("tol2").get<double>(), forward.tolerances.r2);
    EXPECT_EQ(inputs.at("sigma").get<double>(), forward.conditions.sigmaK);
    constexpr std::array<const char *, 3> Topologies{"feedback", "adjust", "divider"};
    EXPECT_EQ(inputs.at("topology"),
              Topologies.at(static_cast<std::size_t>(forward.conditions.topology)));
    ASSERT_EQ(document.at("records").size(), 1u);
    const auto &record = document.at("records")[0];
    const auto expected = Expected();
    ASSERT_EQ(record.size(), expected.size());
    auto key = record.begin();
    for (const auto &[name, value] : expected) {
        EXPECT_EQ(key.key(), name);
        EXPECT_EQ(key.value().get<double>(), value) << name;
        ++key;
    }
}

TEST_P(ForwardTest, TableShowsEveryFieldWithItsUnit) {
    const ProgramResult result = Forward("table");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const auto &[name, value] : Expected()) {
        EXPECT_NE(result.out.find("\n" + name + " "), std::string::npos) << name;
    }
    EXPECT_NE(result.out.find("Ω\n"), std::string::npos);
    EXPECT_NE(result.out.find(" V\n"), std::string::npos);
    EXPECT_NE(result.out.find("A\n"), std::string::npos);
    EXPECT_NE(result.out.find("W\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cli, ForwardTest, testing::ValuesIn(ForwardCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The histogram follows the records as a member of the document: every draw in one of its
// bins, which span the draws' own range, and the run's figures are the engine's.
TEST(ForwardHistogramTest, FollowsTheRecordsWithEveryDrawInABin) {
    const ProgramResult result = RunCli(
        {"forward", "4K7", "1K5", "--vref", "0.8", "--vref-min", "0.79", "--vref-max", "0.82",
         "--mc", "3000", "--distribution", "normal", "--histogram", "8", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (auto member = document.begin(); member != document.end(); ++member) {
        keys.push_back(member.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"inputs", "records", "histogram"}));
    DividerConditions conditions;
    conditions.vref = 0.8;
    conditions.vrefRange = {0.79, 0.82};
    MonteCarloSettings settings{3000, 1, Distribution::Normal};
    settings.histogramBins = 8;
    const MonteCarloResult run = RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, settings);
    const auto &record = document.at("records").at(0);
    EXPECT_EQ(record.at("mc_mean").get<double>(), run.mean);
    EXPECT_EQ(record.at("mc_sigma").get<double>(), run.sigma);
    const auto &histogram = document.at("histogram");
    EXPECT_EQ(histogram.at("low").get<double>(), run.histogram->low);
    EXPECT_EQ(histogram.at("high").get<double>(), run.histogram->high);
    EXPECT_EQ(histogram.at("counts").get<std::vector<std::uint64_t>>(), run.histogram->counts);
}

TEST(ForwardTableTest, ShowsTheMainWindowsPairInSiTexts) {
    const ProgramResult result =
        RunCli({"forward", "4K7", "1K5", "--vref", "0.8", "--tol", "5", "--format", "table"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("field", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("r1          4.7 kΩ\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("vout        3.3067 V\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("vout_min    3.0679 V\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("vout_max    3.5705 V\n"), std::string::npos) << result.out;
}

struct MonteCarloCase {
    const char *name;
    std::vector<std::string> arguments;
    MonteCarloSettings settings;
    std::optional<Interval> window;
};

void PrintTo(const MonteCarloCase &monteCarlo, std::ostream *out) {
    *out << monteCarlo.name;
}

class ForwardMonteCarloTest : public testing::TestWithParam<MonteCarloCase> {};

TEST_P(ForwardMonteCarloTest, AddsTheEnginesPercentilesAndYield) {
    const MonteCarloCase &monteCarlo = GetParam();
    std::vector<std::string> arguments{"forward", "4K7", "1K5", "--vref", "0.8", "--format", "csv"};
    arguments.insert(arguments.end(), monteCarlo.arguments.begin(), monteCarlo.arguments.end());
    const ProgramResult result = RunCli(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto records = ReadCsv(result.out).Records();
    ASSERT_EQ(records.size(), 1u);
    const auto &record = records[0];
    const MonteCarloResult expected =
        RunMonteCarlo(4700, 1500, {0.01, 0.01}, {Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0}, 3},
                      monteCarlo.settings, monteCarlo.window);
    EXPECT_EQ(ExactNumber(record.at("mc_low")), expected.low);
    EXPECT_EQ(ExactNumber(record.at("mc_median")), expected.median);
    EXPECT_EQ(ExactNumber(record.at("mc_high")), expected.high);
    ASSERT_EQ(record.count("yield"), monteCarlo.window ? 1u : 0u);
    if (monteCarlo.window) {
        EXPECT_EQ(ExactNumber(record.at("yield")), *expected.yield);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, ForwardMonteCarloTest,
                         testing::Values(
                             MonteCarloCase{
                                 "Uniform", {"--mc", "2000"}, {2000, 1, Distribution::Uniform}, {}},
                             MonteCarloCase{"NormalWithWindow",
                                            {"--mc", "3000", "--seed", "7", "--distribution",
                                             "normal", "--window", "3.28..3.34"},
                                            {3000, 7, Distribution::Normal},
                                            Interval{3.28, 3.34}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo::test
