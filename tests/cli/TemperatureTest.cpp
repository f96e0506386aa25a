// --tcr, --tcr1/--tcr2 and --temperature through the real program: every form of the options
// gives the engine's figures for the same drift, bit for bit, the JSON inputs name them, and
// each refusal names its option.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "design/design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace resivo::test {
namespace {

DividerConditions UnitReference() {
    return {Topology::Feedback, 1.0, {1.0, 1.0}, 0.0, {0.0, 0.0}, 3.0};
}

std::vector<std::string> Joined(std::vector<std::string> front,
                                const std::vector<std::string> &back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

struct DriftCase {
    const char *name;
    std::vector<std::string> arguments; // after "forward 10k 10k --vref 1"
    ResistorTolerances tolerances;
};

void PrintTo(const DriftCase &drift, std::ostream *out) {
    *out << drift.name;
}

class ForwardDriftTest : public testing::TestWithParam<DriftCase> {
protected:
    static ProgramResult Forward(const std::vector<std::string> &more) {
        return RunCli(
            Joined(Joined({"forward", "10k", "10k", "--vref", "1"}, GetParam().arguments), more));
    }
};

TEST_P(ForwardDriftTest, GivesTheEnginesFiguresForTheDrift) {
    const ProgramResult result = Forward({"--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto records = ReadCsv(result.out).Records();
    ASSERT_EQ(records.size(), 1u);
    const PairAnalysis pair = AnalysePair(10e3, 10e3, GetParam().tolerances, UnitReference());
    EXPECT_EQ(ExactNumber(records[0].at("vout_min")), pair.worst.min);
    EXPECT_EQ(ExactNumber(records[0].at("vout_max")), pair.worst.max);
    EXPECT_EQ(ExactNumber(records[0].at("rss_min")), pair.rss.min);
    EXPECT_EQ(ExactNumber(records[0].at("rss_max")), pair.rss.max);
}

TEST_P(ForwardDriftTest, DrawsTheMonteCarloOverTheSameBand) {
    const ProgramResult result = Forward({"--mc", "3000", "--window", "1.98..2.02"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto record = ReadCsv(result.out).Records().at(0);
    const MonteCarloResult expected = RunMonteCarlo(10e3, 10e3, GetParam().tolerances,
                                                    UnitReference(), {3000, 1, {}}, {{1.98, 2.02}});
    EXPECT_EQ(ExactNumber(record.at("mc_low")), expected.low);
    EXPECT_EQ(ExactNumber(record.at("mc_high")), expected.high);
    EXPECT_EQ(ExactNumber(record.at("yield")), *expected.yield);
}

TEST_P(ForwardDriftTest, NamesTheDriftInTheJsonInputs) {
    const ProgramResult result = Forward({"--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto inputs = nlohmann::ordered_json::parse(result.out).at("inputs");
    const ResistorTolerances &tolerances = GetParam().tolerances;
    EXPECT_EQ(inputs.at("tcr1").get<double>(), tolerances.tcr1);
    EXPECT_EQ(inputs.at("tcr2").get<double>(), tolerances.tcr2);
    EXPECT_EQ(inputs.at("temperature").at("min").get<double>(), tolerances.temperature.min);
    EXPECT_EQ(inputs.at("temperature").at("max").get<double>(), tolerances.temperature.max);
    EXPECT_EQ(inputs.at("tol1").get<double>(), tolerances.r1); // the tolerance as given
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ForwardDriftTest,
    testing::Values(DriftCase{"PlainPpm",
                              {"--tcr", "100", "--temperature", "-40..85"},
                              {0.01, 0.01, 100e-6, 100e-6, {-40, 85}}},
                    DriftCase{"PpmWithItsUnit",
                              {"--tcr", "100ppm", "--temperature=-40..85"},
                              {0.01, 0.01, 100e-6, 100e-6, {-40, 85}}},
                    DriftCase{"UnitAfterASpace",
                              {"--tcr", "25 ppm", "--temperature", "0..70", "--tol", "0.1%"},
                              {0.001, 0.001, 25e-6, 25e-6, {0, 70}}},
                    DriftCase{"Exponent",
                              {"--tcr", "1e2", "--temperature", "-55..125"},
                              {0.01, 0.01, 100e-6, 100e-6, {-55, 125}}},
                    DriftCase{"EachLeg",
                              {"--tcr1", "50", "--tcr2", "0.5", "--temperature", "20.5..60",
                               "--tol1", "1", "--tol2", "0.5"},
                              {0.01, 0.005, 50e-6, 0.5e-6, {20.5, 60}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ForwardDrift, MatchesTheHandWorkedBand) {
    // 1% and 100 ppm/°C over −40 … 85 °C: ±1.65% on each resistor of an exact 1 V, 2 V divider.
    const ProgramResult result = RunCli({"forward", "10k", "10k", "--vref", "1", "--tcr", "100",
                                         "--temperature", "-40..85", "--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto record = ReadCsv(result.out).Records().at(0);
    EXPECT_NEAR(ExactNumber(record.at("vout_min")), 1 + 0.9835 / 1.0165, 1e-12);
    EXPECT_NEAR(ExactNumber(record.at("vout_max")), 1 + 1.0165 / 0.9835, 1e-12);
    EXPECT_NEAR(ExactNumber(record.at("rss_max")) - 2, 0.0165 * std::sqrt(2.0), 1e-12);
}

TEST(ForwardDrift, LeavesTheJsonInputsWithoutDriftAsTheyWere) {
    const ProgramResult result =
        RunCli({"forward", "10k", "10k", "--vref", "1", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto inputs = nlohmann::ordered_json::parse(result.out).at("inputs");
    EXPECT_FALSE(inputs.contains("tcr1"));
    EXPECT_FALSE(inputs.contains("tcr2"));
    EXPECT_FALSE(inputs.contains("temperature"));
}

TEST(SearchDrift, ListsTheEnginesRecordsForTheDrift) {
    const ProgramResult result = RunCli(
        {"search",   "--vout",        "5",       "--window", "4.5..5.5", "--vref",   "1.25",
         "--series", "E24",           "--tol",   "1",        "--tcr1",   "100",      "--tcr2",
         "250",      "--temperature", "-40..85", "--sort",   "spread",   "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(document.at("inputs").at("tcr2").get<double>(), 250e-6);

    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E24, 1000, 97600);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01, 100e-6, 250e-6, {-40, 85}};
    inputs.conditions = {Topology::Feedback, 1.25, {1.25, 1.25}, 0, {0, 0}, 3.0};
    inputs.target = 5;
    inputs.window = {4.5, 5.5};
    inputs.ranking = Ranking::Spread;
    const std::vector<DesignRecord> expected = FindDesigns(inputs);
    const auto &records = document.at("records");
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(records[index].at("r1").get<double>(), expected[index].r1);
        EXPECT_EQ(records[index].at("r2").get<double>(), expected[index].r2);
        EXPECT_EQ(records[index].at("vout_min").get<double>(), expected[index].voutMin);
        EXPECT_EQ(records[index].at("vout_max").get<double>(), expected[index].voutMax);
    }
}

struct RefusalCase {
    const char *name;
    std::vector<std::string> arguments; // after "forward 10k 10k --vref 1"
    int status;
    std::string message;
};

void PrintTo(const RefusalCase &refusal, std::ostream *out) {
    *out << refusal.name;
}

class DriftRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(DriftRefusalTest, NamesTheOptionAndWritesNoRecord) {
    for (const char *command : {"forward", "search"}) {
        const std::vector<std::string> front =
            std::string(command) == "forward"
                ? std::vector<std::string>{"forward", "10k", "10k", "--vref", "1"}
                : std::vector<std::string>{"search", "--vout", "2", "--vout-tol",
                                           "10%",    "--vref", "1"};
        const ProgramResult result = RunCli(Joined(front, GetParam().arguments));
        EXPECT_EQ(result.status, GetParam().status) << command << ": " << result.err;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_NE(result.err.find(GetParam().message), std::string::npos)
            << command << ": " << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, DriftRefusalTest,
    testing::Values(
        RefusalCase{"NegativeCoefficient",
                    {"--tcr", "-5", "--temperature", "0..70"},
                    65,
                    "--tcr: '-5': the temperature coefficient of R1 must not be negative"},
        RefusalCase{"NegativeCoefficientOfR2",
                    {"--tcr1", "5", "--tcr2", "-5", "--temperature", "0..70"},
                    65,
                    "--tcr2: '-5': the temperature coefficient of R2 must not be negative"},
        RefusalCase{"NoNumber",
                    {"--tcr", "100ppb", "--temperature", "0..70"},
                    65,
                    "--tcr: '100ppb' is not a number"},
        RefusalCase{"InvertedRange",
                    {"--tcr", "100", "--temperature", "85..-40"},
                    65,
                    "--temperature: '85..-40': the temperature range must not end below its start"},
        RefusalCase{"BelowAbsoluteZero",
                    {"--tcr", "100", "--temperature", "-300..25"},
                    65,
                    "--temperature: '-300..25': the temperature range must lie between"},
        RefusalCase{"NoRange",
                    {"--tcr", "100", "--temperature", "85"},
                    65,
                    "--temperature: '85' is not a range"},
        RefusalCase{"DriftPastAWholeBand",
                    {"--tcr", "20000", "--temperature", "-40..85"},
                    65,
                    "--tcr: '20000': the tolerance of R1 with its drift"},
        RefusalCase{
            "CoefficientWithoutRange", {"--tcr", "100"}, 64, "--tcr requires --temperature"},
        RefusalCase{"RangeWithoutCoefficient",
                    {"--temperature", "0..70"},
                    64,
                    "--temperature widens the bands by the resistors' drift: give --tcr"},
        RefusalCase{"OneLegsCoefficient",
                    {"--tcr1", "100", "--temperature", "0..70"},
                    64,
                    "--tcr1 requires --tcr2"},
        RefusalCase{"BothForms",
                    {"--tcr", "100", "--tcr1", "1", "--tcr2", "1", "--temperature", "0..70"},
                    64,
                    "excludes"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo::test
