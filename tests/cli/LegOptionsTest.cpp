// search with its values from stock lists and legs of two resistors, through the real program:
// the records against the engine's for the same inputs, and every refusal with its status and
// the line it names.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace resivo::test {
namespace {

// A stock list in the test's own directory.
std::string StockFile(const std::string &name, const std::string &text) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string Lines = "# on the shelf\n"
                          "4K7, 1%\n"
                          "\n"
                          "1k5   # no tolerance: takes --tol\n"
                          "10k, 0.1%\n"
                          "4700, 5%\n" // the same value: the tighter 1% is kept
                          "2.2 kΩ, 2%\n"
                          "15k\n"
                          "470R, 5%\n";

const std::string Csv = "Value,Part #,Tolerance\r\n"
                        "4K7,R-1,1%\r\n"
                        "1k5,R-2,\r\n"
                        "10k,R-3,0.1%\r\n"
                        "2k2,R-4,2%\r\n"
                        "15k,R-5,\r\n"
                        "470R,R-6,5%\r\n";

// What both lists hold, with --tol 0.5% for the values without their own.
DesignSearchInputs ListInputs() {
    DesignSearchInputs in;
    in.r1Values = {470, 1500, 2200, 4700, 10000, 15000};
    in.r1Tolerances = {0.05, 0.005, 0.02, 0.01, 0.001, 0.005};
    in.r2Values = in.r1Values;
    in.r2Tolerances = in.r1Tolerances;
    in.tolerances = {0.005, 0.005};
    in.conditions = {Topology::Feedback, 0.8, {0.8, 0.8}, 0.0, {0.0, 0.0}, 3.0};
    in.target = 3.3;
    in.window = {3.3 * 0.9, 3.3 * 1.1};
    return in;
}

const std::vector<std::string> Search{"search", "--vout", "3.3", "--vout-tol",
                                      "10%",    "--vref", "0.8"};

// With a window of its own, when `more` gives one.
std::vector<std::string> SearchWith(std::vector<std::string> more) {
    std::vector<std::string> arguments = Search;
    if (std::find(more.begin(), more.end(), "--window") != more.end()) {
        arguments.erase(arguments.begin() + 3, arguments.begin() + 5);
    }
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

void ExpectEnginesRecords(const ProgramResult &result, const DesignSearchInputs &in) {
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<DesignRecord> expected = FindDesigns(in);
    const auto records = ReadCsv(result.out).Records();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ExactNumber(records[i].at("r1")), expected[i].r1) << i;
        EXPECT_EQ(ExactNumber(records[i].at("r2")), expected[i].r2) << i;
        EXPECT_EQ(ExactNumber(records[i].at("vout_min")), expected[i].voutMin) << i;
        EXPECT_EQ(ExactNumber(records[i].at("vout_max")), expected[i].voutMax) << i;
        EXPECT_EQ(ExactNumber(records[i].at("parts")),
                  expected[i].r1Parts.count + expected[i].r2Parts.count)
            << i;
    }
}

struct ListCase {
    const char *name;
    const std::string *text;
};

class StockListOptionTest : public testing::TestWithParam<ListCase> {};

TEST_P(StockListOptionTest, BothLegsSearchTheListWithEachValuesTolerance) {
    const std::string file = StockFile(std::string(GetParam().name) + ".txt", *GetParam().text);
    ExpectEnginesRecords(RunCli(SearchWith({"--values", file, "--tol", "0.5%", "--format", "csv"})),
                         ListInputs());
}

TEST_P(StockListOptionTest, ATypedRangeCutsTheList) {
    const std::string file = StockFile(std::string(GetParam().name) + ".txt", *GetParam().text);
    DesignSearchInputs in = ListInputs();
    in.r1Values = {1500, 2200, 4700};
    in.r1Tolerances = {0.005, 0.02, 0.01};
    in.r2Values = in.r1Values;
    in.r2Tolerances = in.r1Tolerances;
    ExpectEnginesRecords(RunCli(SearchWith({"--values", file, "--tol", "0.5%", "--range", "1k..4k7",
                                            "--format", "csv"})),
                         in);
}

INSTANTIATE_TEST_SUITE_P(Cli, StockListOptionTest,
                         testing::Values(ListCase{"Lines", &Lines}, ListCase{"Csv", &Csv}),
                         [](const testing::TestParamInfo<ListCase> &info) {
                             return std::string(info.param.name);
                         });

// One leg from a list, the other from its series at the series' usual tolerance.
TEST(StockListOptionTest, OneLegOfAListTheOtherOfASeries) {
    const std::string file = StockFile("r2.txt", Lines);
    DesignSearchInputs in = ListInputs();
    in.r1Values = SeriesValues(ESeries::E24, 1000, 97600);
    in.r1Tolerances.clear();
    in.tolerances = {0.05, 0.05};
    in.r2Tolerances = {0.05, 0.05, 0.02, 0.01, 0.001, 0.05};
    ExpectEnginesRecords(RunCli(SearchWith({"--series", "E24", "--r2-values", file, "--tol", "5",
                                            "--format", "csv"})),
                         in);
}

// Legs of two parts: the parts' texts name every resistor, and the engine's records are written.
TEST(LegPartsOptionTest, TwoPartsInSeriesNameEachResistor) {
    DesignSearchInputs in = ListInputs();
    in.r1Values = SeriesValues(ESeries::E24, 1000, 97600);
    in.r2Values = SeriesValues(ESeries::E6, 1000, 97600);
    in.r1Tolerances.clear();
    in.r2Tolerances.clear();
    in.tolerances = {0.01, 0.01};
    in.window = {3.2, 3.4};
    in.r2Making = {2, Combination::Series};
    const ProgramResult result = RunCli(
        SearchWith({"--r1-series", "E24", "--r2-series", "E6", "--window", "3.2..3.4", "--tol", "1",
                    "--r2-parts", "2", "--combine", "series", "--format", "csv"}));
    ExpectEnginesRecords(result, in);
    bool compound = false;
    for (const auto &record : ReadCsv(result.out).Records()) {
        const std::string &r2 = record.at("r2_parts");
        EXPECT_EQ(r2.find("||"), std::string::npos) << r2;
        EXPECT_EQ(record.at("parts"), r2.find('+') == std::string::npos ? "2" : "3") << r2;
        compound = compound || r2.find('+') != std::string::npos;
    }
    EXPECT_TRUE(compound) << result.out;
}

TEST(LegPartsOptionTest, ParallelPartsInTheListing) {
    const ProgramResult result =
        RunCli(SearchWith({"--window", "3.29..3.31", "--tol", "0.1", "--r2-parts", "2", "--combine",
                           "parallel", "--sort", "error", "--top", "3", "--format", "lines"}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("||"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("   R1: "), std::string::npos) << result.out;
}

#ifndef _WIN32
// What a shell pipes in: its bytes are there once, so both legs must take them from one reading.
TEST(StockListOptionTest, AListFromAPipeServesBothLegs) {
    const std::string file = StockFile("piped.txt", Lines);
    const ProgramResult fromFile =
        RunCli(SearchWith({"--values", file, "--tol", "0.5%", "--format", "csv"}));
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    std::string command = "cat '" + file + "' | '" + CliPath() + "'";
    for (const std::string &argument :
         SearchWith({"--values", "/dev/stdin", "--tol", "0.5%", "--format", "csv"})) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        out.append(buffer.data(), got);
    }
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_EQ(out, fromFile.out);
}
#endif

// --one-way-per-value: the engine's filtered records, no nominal pair twice, and the JSON inputs
// name it so that they make the same records again; without it the same value comes more ways.
TEST(LegPartsOptionTest, OneWayPerValueKeepsEachNominalPairOnce) {
    DesignSearchInputs in = ListInputs();
    in.r1Values = SeriesValues(ESeries::E12, 1000, 97600);
    in.r2Values = in.r1Values;
    in.r1Tolerances.clear();
    in.r2Tolerances.clear();
    in.tolerances = {0.01, 0.01};
    in.window = {3.2, 3.4};
    in.ranking = Ranking::Error;
    in.top = 40;
    in.r1Making = {2, Combination::Both};
    in.r2Making = {2, Combination::Both};
    const std::vector<std::string> options{
        "--series", "E12",        "--window", "3.2..3.4", "--tol", "1",     "--r1-parts",
        "2",        "--r2-parts", "2",        "--sort",   "error", "--top", "40"};
    const auto pairsOf = [](const ProgramResult &result) {
        std::vector<std::pair<double, double>> pairs;
        for (const auto &record : ReadCsv(result.out).Records()) {
            pairs.emplace_back(ExactNumber(record.at("r1")), ExactNumber(record.at("r2")));
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    const auto with = [&options](std::vector<std::string> more) {
        more.insert(more.begin(), options.begin(), options.end());
        return SearchWith(more);
    };
    const std::vector<std::pair<double, double>> every = pairsOf(RunCli(with({"--format", "csv"})));
    EXPECT_NE(std::adjacent_find(every.begin(), every.end()), every.end());

    in.oneWayPerValue = true;
    const ProgramResult result = RunCli(with({"--one-way-per-value", "--format", "csv"}));
    ExpectEnginesRecords(result, in);
    const std::vector<std::pair<double, double>> distinct = pairsOf(result);
    EXPECT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), 40U);

    const ProgramResult json = RunCli(with({"--one-way-per-value", "--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"one_way_per_value\":true"), std::string::npos) << json.out;
    const ProgramResult plain = RunCli(with({"--format", "json"}));
    EXPECT_EQ(plain.out.find("one_way_per_value"), std::string::npos);
}

struct Refusal {
    const char *name;
    std::vector<std::string> arguments; // after the search; "LIST" is the list's path
    std::string list;                   // the list's text; none for a file that is not there
    int status;
    std::vector<std::string> messageParts; // "LIST" is the list's path
};

void PrintTo(const Refusal &refusal, std::ostream *out) {
    *out << refusal.name;
}

const Refusal Refusals[] = {
    {"NoSuchFile", {"--values", "LIST", "--tol", "1"}, "", 66, {"LIST: cannot be read"}},
    {"BadLine",
     {"--values", "LIST", "--tol", "1"},
     "4K7\n1k5\nfour k seven\n",
     65,
     {"LIST:3: 'four k seven'"}},
    {"NulInALine",
     {"--values", "LIST", "--tol", "1"},
     std::string("4K7\n4k\0x7\n", 10),
     65,
     {"LIST:2: '4k\\x00x7' is not a resistance: expected"}},
    {"BadTolerance", {"--values", "LIST", "--tol", "1"}, "4K7, 1\n", 65, {"LIST:1: '1'"}},
    {"OnlyComments", {"--values", "LIST", "--tol", "1"}, "# nothing\n\n", 65, {"LIST: "}},
    {"EmptyFile", {"--r1-values", "LIST", "--tol", "1"}, "\n", 65, {"LIST: "}},
    {"NoToleranceAndNoneTyped",
     {"--values", "LIST"},
     "4K7, 1%\n1k5\n",
     65,
     {"LIST:2: '1k5' has no tolerance", "--tol"}},
    {"RangeLeavesNothing",
     {"--values", "LIST", "--tol", "1", "--range", "1M..2M"},
     "4K7\n1k5\n",
     65,
     {"--range: no value of"}},
    {"ValuesAndSeries",
     {"--values", "LIST", "--series", "E24", "--tol", "1"},
     "4K7\n",
     64,
     {"--series"}},
    {"ValuesOfALegAndItsSeries",
     {"--r1-values", "LIST", "--r1-series", "E24", "--r2-series", "E24", "--tol", "1"},
     "4K7\n",
     64,
     {"--r1-series"}},
    {"ThreeParts", {"--r2-parts", "3"}, "", 64, {"--r2-parts"}},
    {"UnknownJoint", {"--r2-parts", "2", "--combine", "star"}, "", 64, {"--combine"}},
    {"JointWithoutTwoParts",
     {"--combine", "series"},
     "",
     64,
     {"--combine requires --r1-parts 2 or --r2-parts 2"}},
    // a flag: "=false" would otherwise turn it on
    {"OneWayPerValueTakesNoValue",
     {"--r2-parts", "2", "--one-way-per-value=false"},
     "",
     64,
     {"one-way-per-value"}},
};

class LegOptionsRefusalTest : public testing::TestWithParam<Refusal> {};

std::string WithPath(std::string text, const std::string &path) {
    const std::size_t at = text.find("LIST");
    return at == std::string::npos ? text : text.replace(at, 4, path);
}

TEST_P(LegOptionsRefusalTest, EndsWithItsStatusAndNamesTheLine) {
    const Refusal &refusal = GetParam();
    std::string path = (std::filesystem::path(testing::TempDir()) /
                        (std::string("refused-") + refusal.name + ".txt"))
                           .string();
    if (!refusal.list.empty()) {
        path = StockFile(std::string("refused-") + refusal.name + ".txt", refusal.list);
    }
    std::vector<std::string> arguments = Search;
    for (const std::string &argument : refusal.arguments) {
        arguments.push_back(WithPath(argument, path));
    }
    const ProgramResult result = RunCli(arguments);
    EXPECT_EQ(result.status, refusal.status) << result.err;
    EXPECT_EQ(result.out, "");
    for (const std::string &part : refusal.messageParts) {
        EXPECT_NE(result.err.find(WithPath(part, path)), std::string::npos)
            << "'" << WithPath(part, path) << "' is not in: " << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, LegOptionsRefusalTest, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace resivo::test
