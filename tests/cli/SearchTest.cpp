// search through the real program: every format read back and compared with the engine's
// records for the same inputs; the listing lines against the main window's own search; streaming.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "calc/calc.h"
#include "design/design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace resivo::test {
namespace {

DesignSearchInputs Inputs(ESeries series, double tolerance, double target, Interval window,
                          double vref) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(series, 1000, 97600);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {tolerance, tolerance};
    inputs.conditions = {Topology::Feedback, vref, {vref, vref}, 0, {0, 0}, 3.0};
    inputs.target = target;
    inputs.window = window;
    return inputs;
}

struct SearchCase {
    const char *name;
    std::vector<std::string> arguments; // after "search"
    DesignSearchInputs inputs;
    std::vector<std::string> columns;
};

void PrintTo(const SearchCase &search, std::ostream *out) {
    *out << search.name;
}

const std::vector<std::string> Columns{"r1",       "r2",    "vout",   "vout_min",
                                       "vout_max", "error", "current"};

// The legs' parts, last in every format but the table.
const std::vector<std::string> PartsColumns{"r1_parts", "r2_parts", "parts"};

// The criterion's own columns come before the legs' impedance and total, and then the parts.
std::vector<std::string> ColumnsWith(std::vector<std::string> extra) {
    std::vector<std::string> columns = Columns;
    columns.insert(columns.end(), extra.begin(), extra.end());
    columns.insert(columns.end(), {"impedance", "total"});
    columns.insert(columns.end(), PartsColumns.begin(), PartsColumns.end());
    return columns;
}

std::vector<SearchCase> SearchCases() {
    std::vector<SearchCase> cases;
    cases.push_back({"MainWindowE24",
                     {"--vout", "3.3", "--window", "3.0..3.6", "--vref", "0.8", "--series", "E24"},
                     Inputs(ESeries::E24, 0.05, 3.3, {3.0, 3.6}, 0.8),
                     ColumnsWith({})});
    cases.push_back({"DefaultsAreE96AtOnePercent",
                     {"--vout", "3.3", "--window", "3.2..3.4", "--vref", "0.8"},
                     Inputs(ESeries::E96, 0.01, 3.3, {3.2, 3.4}, 0.8),
                     ColumnsWith({})});
    {
        DesignSearchInputs inputs =
            Inputs(ESeries::E48, 0.01, 5, {5 * (1 - 0.03), 5 * (1 + 0.03)}, 1.25);
        inputs.r1Values = SeriesValues(ESeries::E48, 10000, 200000);
        inputs.r2Values = SeriesValues(ESeries::E12, 1000, 100000);
        inputs.tolerances = {0.01, 0.02};
        inputs.conditions.vrefRange = {1.25 * (1 - 0.005), 1.25 * (1 + 0.005)};
        inputs.criterion = Criterion::Rss;
        inputs.ranking = Ranking::Error;
        inputs.top = 7;
        cases.push_back(
            {"RssRankedByErrorEachResistorItsSeries",
             {"--vout",     "5",         "--vout-tol",  "3%",       "--vref",      "1.25",
              "--vref-tol", "0.5",       "--r1-series", "E48",      "--r2-series", "e12",
              "--r1-range", "10k..200k", "--r2-range",  "1k..100k", "--tol1",      "1",
              "--tol2",     "2",         "--criterion", "rss",      "--sort",      "error",
              "--top",      "7"},
             inputs,
             ColumnsWith({"rss_min", "rss_max"})});
    }
    {
        DesignSearchInputs inputs = Inputs(ESeries::E24, 0.01, 1.8, {1.7, 1.9}, 0.6);
        inputs.conditions.ipin = 100e-9;
        inputs.conditions.ipinRange = {0, 200e-9};
        inputs.limits.current = Interval{50e-6, 1e-3};
        inputs.limits.total = Interval{5000, 60000};
        inputs.ranking = Ranking::Current;
        cases.push_back({"PinCurrentAndLimitsRankedByCurrent",
                         {"--vout",   "1.8",     "--window",   "1.7..1.9", "--vref",     "0.6",
                          "--ipin",   "100n",    "--ipin-min", "0",        "--ipin-max", "200n",
                          "--series", "E24",     "--tol",      "1",        "--current",  "50u..1m",
                          "--total",  "5k..60k", "--sort",     "current"},
                         inputs,
                         ColumnsWith({})});
    }
    {
        DesignSearchInputs inputs = Inputs(ESeries::E24, 0.05, 3.3, {3.1, 3.5}, 0.8);
        inputs.r1Values = SeriesValues(ESeries::E24, 1000, 10000);
        inputs.r2Values = inputs.r1Values;
        inputs.criterion = Criterion::Yield;
        inputs.minYield = 0.9;
        inputs.monteCarlo = {500, 5, Distribution::Normal};
        inputs.ranking = Ranking::Yield;
        inputs.top = 4;
        cases.push_back(
            {"YieldRankedByYield",
             {"--vout",         "3.3",    "--window", "3.1..3.5", "--vref",      "0.8",
              "--series",       "E24",    "--range",  "1k..10k",  "--criterion", "yield",
              "--min-yield",    "90%",    "--mc",     "500",      "--seed",      "5",
              "--distribution", "normal", "--sort",   "yield",    "--top",       "4"},
             inputs,
             ColumnsWith({"yield"})});
    }
    {
        DesignSearchInputs inputs = Inputs(ESeries::E96, 0.01, 2, {1.9, 2.1}, 1);
        inputs.conditions.topology = Topology::Adjust;
        inputs.top = 25;
        cases.push_back({"AdjustTopologyFirstInPairOrder",
                         {"--vout", "2", "--window", "1.9..2.1", "--vref", "1", "--topology",
                          "adjust", "--top", "25"},
                         inputs,
                         ColumnsWith({})});
    }
    {
        // no window: every pair ranked by error, the best ten
        DesignSearchInputs inputs = Inputs(ESeries::E96, 0.01, 3.3, {0, 0}, 0.8);
        inputs.criterion = Criterion::None;
        inputs.ranking = Ranking::Error;
        inputs.top = 10;
        cases.push_back({"NoWindowRankedByErrorTopTen",
                         {"--vout", "3.3", "--vref", "0.8"},
                         inputs,
                         ColumnsWith({})});
    }
    {
        DesignSearchInputs inputs = Inputs(ESeries::E192, 0.005, 5, {0, 0}, 1.25);
        inputs.r1Values = SeriesValues(ESeries::E192, 1, 10e6);
        inputs.r2Values = inputs.r1Values;
        inputs.criterion = Criterion::None;
        inputs.ranking = Ranking::Score;
        inputs.targetCurrent = 0.0001;
        inputs.top = 6;
        cases.push_back({"NoWindowByScore",
                         {"--vout", "5", "--vref", "1.25", "--series", "E192", "--range", "1..10M",
                          "--target-current", "0.0001", "--sort", "score", "--top", "6"},
                         inputs,
                         ColumnsWith({})});
    }
    {
        // 7.5k/2.4k and 75k/24k are both exact: the one nearer 300 µA first
        DesignSearchInputs inputs = Inputs(ESeries::E24, 0.05, 3.3, {3.0, 3.6}, 0.8);
        inputs.targetCurrent = 0.0003;
        inputs.ranking = Ranking::Error;
        inputs.top = 4;
        cases.push_back({"TiesNearestTheTargetCurrent",
                         {"--vout", "3.3", "--window", "3.0..3.6", "--vref", "0.8", "--series",
                          "E24", "--target-current", "0.0003", "--sort", "error", "--top", "4"},
                         inputs,
                         ColumnsWith({})});
    }
    {
        // fewest parts: the two-resistor pairs before legs of two, though some of those are exact
        DesignSearchInputs inputs = Inputs(ESeries::E24, 0.01, 3.3, {3.3 * 0.97, 3.3 * 1.03}, 0.8);
        inputs.r1Values = SeriesValues(ESeries::E24, 1e3, 100e3);
        inputs.r2Values = inputs.r1Values;
        inputs.r1Making = {2, Combination::Both};
        inputs.r2Making = {2, Combination::Both};
        inputs.ranking = Ranking::Parts;
        inputs.top = 5;
        cases.push_back(
            {"FewestParts",
             {"--vout",     "3.3",     "--vout-tol", "3%",    "--vref", "0.8",        "--series",
              "E24",        "--range", "1k..100k",   "--tol", "1%",     "--r1-parts", "2",
              "--r2-parts", "2",       "--sort",     "parts", "--top",  "5"},
             inputs,
             ColumnsWith({})});
    }
    {
        // the plain divider: 12 V ± 0.5% with a load of 0 … 2 µA, the input voltage and the
        // load in the reference's and the pin current's places
        DesignSearchInputs inputs = Inputs(ESeries::E96, 0.001, 2.5, ToleranceRange(2.5, 0.02), 12);
        inputs.conditions = {Topology::Divider, 12, ToleranceRange(12, 0.005), 1e-6,
                             {0, 2e-6},         3.0};
        inputs.ranking = Ranking::Error;
        inputs.top = 5;
        cases.push_back(
            {"PlainDivider",
             {"--vout",      "2.5",       "--vout-tol",  "2%",   "--topology", "divider",
              "--vin",       "12",        "--vin-tol",   "0.5%", "--iload",    "1u",
              "--iload-min", "0",         "--iload-max", "2u",   "--series",   "E96",
              "--range",     "1k..97.6k", "--tol",       "0.1%", "--sort",     "error",
              "--top",       "5"},
             inputs,
             ColumnsWith({})});
    }
    return cases;
}

std::vector<double> Figures(const DesignRecord &record, const std::vector<std::string> &columns) {
    std::vector<double> figures{record.r1,      record.r2,    record.vout,   record.voutMin,
                                record.voutMax, record.error, record.current};
    if (std::find(columns.begin(), columns.end(), "rss_min") != columns.end()) {
        figures.insert(figures.end(), {record.rssMin, record.rssMax});
    } else if (std::find(columns.begin(), columns.end(), "yield") != columns.end()) {
        figures.push_back(record.yield);
    }
    figures.insert(figures.end(),
                   {record.r1 * record.r2 / (record.r1 + record.r2), record.r1 + record.r2});
    return figures;
}

class SearchTest : public testing::TestWithParam<SearchCase> {
protected:
    ProgramResult Search(const std::string &format) const {
        std::vector<std::string> arguments{"search"};
        arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
        arguments.insert(arguments.end(), {"--format", format});
        return RunCli(arguments);
    }

    std::vector<DesignRecord> Expected() const { return FindDesigns(GetParam().inputs); }
};

TEST_P(SearchTest, CsvHoldsTheEnginesRecords) {
    const ProgramResult result = Search("csv");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const CsvTable table = ReadCsv(result.out);
    EXPECT_EQ(table.header, GetParam().columns);
    const auto expected = Expected();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(table.rows.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto figures = Figures(expected[row], GetParam().columns);
        for (std::size_t column = 0; column < figures.size(); ++column) {
            ASSERT_EQ(ExactNumber(table.rows[row][column]), figures[column])
                << "record " << row << ", " << table.header[column];
        }
    }
}

void ExpectRecords(const nlohmann::json &records, const std::vector<DesignRecord> &expected,
                   const std::vector<std::string> &columns) {
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto figures = Figures(expected[row], columns);
        ASSERT_EQ(records[row].size(), columns.size());
        for (std::size_t column = 0; column < figures.size(); ++column) {
            ASSERT_EQ(records[row].at(columns[column]).get<double>(), figures[column])
                << "record " << row << ", " << columns[column];
        }
    }
}

TEST_P(SearchTest, JsonHoldsTheInputsAndTheEnginesRecords) {
    const ProgramResult result = Search("json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::ordered_json::parse(result.out);
    const DesignSearchInputs &inputs = GetParam().inputs;
    const auto &given = document.at("inputs");
    EXPECT_EQ(given.at("vout").get<double>(), inputs.target);
    if (inputs.criterion == Criterion::None) {
        EXPECT_FALSE(given.contains("window"));
        EXPECT_EQ(given.at("criterion"), "none");
    } else {
        EXPECT_EQ(given.at("window").at("min").get<double>(), inputs.window.min);
        EXPECT_EQ(given.at("window").at("max").get<double>(), inputs.window.max);
    }
    EXPECT_EQ(given.contains("target_current"), inputs.targetCurrent.has_value());
    if (inputs.targetCurrent) {
        EXPECT_EQ(given.at("target_current").get<double>(), *inputs.targetCurrent);
    }
    // the plain divider's input voltage under a name of its own
    const bool plain = inputs.conditions.topology == Topology::Divider;
    EXPECT_EQ(given.at(plain ? "vin_range" : "vref_range").at("min").get<double>(),
              inputs.conditions.vrefRange.min);
    EXPECT_EQ(given.at(plain ? "iload" : "ipin").get<double>(), inputs.conditions.ipin);
    EXPECT_FALSE(given.contains(plain ? "vref" : "vin"));
    EXPECT_EQ(given.at("tol1").get<double>(), inputs.tolerances.r1);
    EXPECT_EQ(given.at("tol2").get<double>(), inputs.tolerances.r2);
    EXPECT_EQ(given.contains("top"), inputs.top.has_value());
    ExpectRecords(document.at("records"), Expected(), GetParam().columns);
    for (const auto &record : document.at("records")) {
        auto key = record.begin();
        for (const std::string &column : GetParam().columns) {
            ASSERT_EQ(key.key(), column);
            ++key;
        }
    }
}

TEST_P(SearchTest, NdjsonIsOneRecordALine) {
    const ProgramResult result = Search("ndjson");
    ASSERT_EQ(result.status, 0) << result.err;
    nlohmann::json records = nlohmann::json::array();
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    ExpectRecords(records, Expected(), GetParam().columns);
}

TEST_P(SearchTest, TableHasAHeadingAndARowARecordWithin100Columns) {
    const ProgramResult result = Search("table");
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string heading;
    std::getline(lines, heading);
    EXPECT_NE(heading.find("vout_min"), std::string::npos);
    std::size_t rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
        const auto columns = std::count_if(line.begin(), line.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 100) << line;
        EXPECT_NE(line.find(" kΩ"), std::string::npos) << line;
        EXPECT_NE(line.find(" V"), std::string::npos) << line;
    }
    EXPECT_EQ(rows, Expected().size());
}

INSTANTIATE_TEST_SUITE_P(Cli, SearchTest, testing::ValuesIn(SearchCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The main window's inputs: Vout with its window, the reference with its spread, 5% (E24) or 1%
// (E96).
struct MainWindowCase {
    const char *name;
    SearchInputs inputs;
    double vout;
    Precision precision;
};

void PrintTo(const MainWindowCase &mainWindow, std::ostream *out) {
    *out << mainWindow.name;
}

std::string Text(double value) {
    return ShortestText(value);
}

class LinesTest : public testing::TestWithParam<MainWindowCase> {};

TEST_P(LinesTest, AreTheMainWindowsListingLineForLine) {
    const MainWindowCase &mainWindow = GetParam();
    ResistorCombinationList list;
    SearchCombinations(mainWindow.inputs, mainWindow.precision, list);
    std::string expected;
    for (std::uint32_t index = 0; index < list.count; ++index) {
        const ResistorCombination &record = list.records[index];
        expected += "R1 = " + NumberToText(record.R1) + "K,  R2 = " + NumberToText(record.R2) +
                    "K;    Vout = " + FormatVolts(record.Vout) + " V   ( " +
                    FormatVolts(record.VoutMin) + " ~ " + FormatVolts(record.VoutMax) + ")\n";
    }
    const SearchInputs &inputs = mainWindow.inputs;
    const ProgramResult result = RunCli(
        {"search", "--vout", Text(mainWindow.vout), "--window",
         Text(inputs.VoutMin) + ".." + Text(inputs.VoutMax), "--vref", Text(inputs.Vsense),
         "--vref-min", Text(inputs.VsenseMin), "--vref-max", Text(inputs.VsenseMax), "--series",
         mainWindow.precision == Precision::Percent5 ? "E24" : "E96", "--format", "lines"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, LinesTest,
    testing::Values(
        MainWindowCase{"ThirteenE24Pairs", {3.0, 3.6, 0.8, 0.8, 0.8}, 3.3, Precision::Percent5},
        MainWindowCase{"EqualPairsE24", {1.9, 2.11, 1, 1, 1}, 2, Precision::Percent5},
        MainWindowCase{"E96TwoVolts", {1.9, 2.1, 1, 1, 1}, 2, Precision::Percent1},
        MainWindowCase{"E96NarrowWindow", {3.2, 3.4, 0.8, 0.8, 0.8}, 3.3, Precision::Percent1},
        MainWindowCase{"E96ReferenceSpread", {4.8, 5.2, 1.25, 1.23, 1.27}, 5, Precision::Percent1},
        MainWindowCase{"E24ReferenceSpread", {11, 13, 2.5, 2.45, 2.55}, 12, Precision::Percent5},
        MainWindowCase{"E96EveryPair", {0, 1e9, 1, 1, 1}, 1, Precision::Percent1},
        MainWindowCase{"NoPair", {3.2, 3.4, 0.8, 0.8, 0.8}, 3.3, Precision::Percent5}),
    [](const auto &info) { return std::string(info.param.name); });

// What the lines format relies on: a series value in ohms divided by 1000 is the very double the
// main window holds for its kilo-ohm decimal.
TEST(LinesTest, KiloOhmCandidatesAreTheMainWindowsSeriesValues) {
    for (const auto &[series, mainWindow] :
         {std::pair{ESeries::E24, SeriesOf(Precision::Percent5)},
          std::pair{ESeries::E96, SeriesOf(Precision::Percent1)}}) {
        const std::vector<double> ohms = SeriesValues(series, 1000, 97600);
        ASSERT_EQ(ohms.size(), mainWindow.size());
        for (std::size_t index = 0; index < ohms.size(); ++index) {
            EXPECT_EQ(ohms[index] / 1000, mainWindow[index]) << ohms[index];
        }
    }
}

TEST(LinesTest, WithAPinCurrentShowTheSameRecordsAsCsv) {
    const std::vector<std::string> search{"search",   "--vout",   "3.3", "--window",
                                          "3.0..3.6", "--vref",   "0.8", "--ipin",
                                          "20n",      "--series", "E24", "--format"};
    std::vector<std::string> lines = search;
    lines.push_back("lines");
    std::vector<std::string> csv = search;
    csv.push_back("csv");
    const ProgramResult listed = RunCli(lines);
    const ProgramResult table = RunCli(csv);
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::string expected;
    for (const auto &record : ReadCsv(table.out).Records()) {
        expected += "R1 = " + NumberToText(ExactNumber(record.at("r1")) / 1000) +
                    "K,  R2 = " + NumberToText(ExactNumber(record.at("r2")) / 1000) +
                    "K;    Vout = " + FormatVolts(ExactNumber(record.at("vout"))) + " V   ( " +
                    FormatVolts(ExactNumber(record.at("vout_min"))) + " ~ " +
                    FormatVolts(ExactNumber(record.at("vout_max"))) + ")\n";
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(listed.out, expected);
}

// --power adds both dissipations after the legs' figures, as the pair's own analysis has them.
TEST(PowerTest, AddsEachResistorsDissipation) {
    const ProgramResult result =
        RunCli({"search",     "--vout", "2.5",    "--window", "2.3..2.7", "--vref", "1.25",
                "--topology", "adjust", "--ipin", "50u",      "--series", "E12",    "--range",
                "100..1k",    "--tol",  "1",      "--power",  "--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    std::vector<std::string> columns = ColumnsWith({});
    columns.insert(columns.end() - static_cast<std::ptrdiff_t>(PartsColumns.size()),
                   {"r1_power", "r2_power"});
    EXPECT_EQ(table.header, columns);
    ASSERT_FALSE(table.rows.empty());
    DividerConditions conditions;
    conditions.topology = Topology::Adjust;
    conditions.vref = 1.25;
    conditions.vrefRange = {1.25, 1.25};
    conditions.ipin = 50e-6;
    conditions.ipinRange = {50e-6, 50e-6};
    for (const auto &row : table.rows) {
        const PairAnalysis pair =
            AnalysePair(ExactNumber(row[0]), ExactNumber(row[1]), {0.1, 0.1}, conditions);
        EXPECT_EQ(ExactNumber(row[9]), pair.powerR1);
        EXPECT_EQ(ExactNumber(row[10]), pair.powerR2);
    }
}

TEST(LinesTest, FirstLineIsTheMainWindowsExample) {
    const ProgramResult result = RunCli({"search", "--vout", "3.3", "--window", "3.0..3.6",
                                         "--vref", "0.8", "--series", "E24", "--format", "lines"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "R1 = 4.7K,  R2 = 1.5K;    Vout = 3.3067 V   ( 3.0679 ~ 3.5705)");
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 13);
}

#ifndef _WIN32

// 1344 values of E192 over seven decades: 1.8 million pairs, far more output than a pipe holds.
const std::vector<std::string> LongSearch{"search",   "--series", "E192",   "--range", "1..10M",
                                          "--window", "0..1e9",   "--vout", "1",       "--vref",
                                          "1",        "--format", "csv"};

TEST(StreamingTest, FirstRecordsArriveWhileTheSearchRuns) {
    RunningCli program(LongSearch);
    EXPECT_EQ(program.ReadLine(),
              "r1,r2,vout,vout_min,vout_max,error,current,impedance,total,r1_parts,r2_parts,parts");
    const auto first = program.ReadLine();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->substr(0, first->find(',', first->find(',') + 1)), "1,1");
    // The program cannot have ended: the rest of its output does not fit into the pipe, which
    // the test has not read yet.
    EXPECT_FALSE(program.HasEnded());
    program.CloseOutput();
    const ProgramResult result = program.Wait();
    // Like a program ended by SIGPIPE, and without a word: "resivo-cli search ... | head".
    EXPECT_EQ(result.status, 141);
    EXPECT_EQ(result.err, "");
}

TEST(ProgressBarTest, NothingOnStandardErrorWhenItIsAPipe) {
    const ProgramResult result =
        RunCli({"search", "--vout", "3.3", "--window", "3.1..3.5", "--vref", "0.8", "--series",
                "E24", "--criterion", "yield", "--min-yield", "0.5", "--mc", "5000", "--sort",
                "yield", "--format", "csv"});
    ASSERT_EQ(result.status, 0);
    EXPECT_GT(ReadCsv(result.out).rows.size(), 0u);
    EXPECT_EQ(result.err, "");
}

#endif

struct EmptyCase {
    const char *name;
    std::vector<std::string> options; // after a search that E3 at 20 % cannot meet
    std::string criterionWords;
};

void PrintTo(const EmptyCase &empty, std::ostream *out) {
    *out << empty.name;
}

class EmptySearchTest : public testing::TestWithParam<EmptyCase> {};

// An empty result is no failure, but says so where a reader of the data looks for trouble.
TEST_P(EmptySearchTest, SaysSoOnStandardErrorAndChangesNothingElse) {
    std::vector<std::string> arguments{"search",     "--vout", "3.3", "--window",
                                       "3.29..3.31", "--vref", "0.8", "--series",
                                       "E3",         "--tol",  "20"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    for (const char *format : {"csv", "json", "ndjson"}) {
        std::vector<std::string> withFormat = arguments;
        withFormat.insert(withFormat.end(), {"--format", format});
        const ProgramResult result = RunCli(withFormat);
        EXPECT_EQ(result.status, 0);
        // One line, whatever the system ends it with.
        std::string message = result.err;
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
            message.pop_back();
        }
        EXPECT_EQ(message, "resivo-cli: search: no pair found: none of the candidates " +
                               GetParam().criterionWords);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        if (std::string(format) == "csv") {
            EXPECT_TRUE(ReadCsv(result.out).rows.empty()) << result.out;
            EXPECT_EQ(result.out.rfind("r1,r2,vout,vout_min,vout_max,error,current", 0), 0u);
        } else if (std::string(format) == "json") {
            EXPECT_TRUE(nlohmann::json::parse(result.out).at("records").empty()) << result.out;
        } else {
            EXPECT_EQ(result.out, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, EmptySearchTest,
    testing::Values(
        EmptyCase{"WorstCase", {}, "keeps its worst-case output range in the window"},
        EmptyCase{"Ranked",
                  {"--sort", "error", "--top", "3"},
                  "keeps its worst-case output range in the window"},
        EmptyCase{"Rss", {"--criterion", "rss"}, "keeps its RSS output range in the window"},
        EmptyCase{
            "Yield", {"--criterion", "yield", "--mc", "100"}, "reaches --min-yield in the window"},
        EmptyCase{"Limited",
                  {"--total", "1k..2k"},
                  "keeps its worst-case output range in the window within the limits"},
        // the inputs alone rule every pair out, and the remark says why
        EmptyCase{"BelowTheReference",
                  {"--vref", "4"},
                  "keeps its worst-case output range in the window: the window lies below the "
                  "lowest reference, and a regulator's output is at least its reference"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmptySearchTest, AFoundPairWritesNothingOnStandardError) {
    const ProgramResult result = RunCli({"search", "--vout", "3.3", "--window", "3.0..3.6",
                                         "--vref", "0.8", "--series", "E24", "--format", "csv"});
    ASSERT_EQ(result.status, 0);
    EXPECT_GT(ReadCsv(result.out).rows.size(), 0u);
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace resivo::test
