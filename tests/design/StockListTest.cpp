// Stock lists: every form a value and a tolerance may take, both layouts, merged duplicates,
// every refusal with its line and text, the range cut, the default tolerance, and files.

#include "ErrorMessage.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace resivo {
namespace {

using test::ErrorMessageOf;

constexpr std::string_view Source = "stock.txt";

// The double nearest to a decimal text, read once.
double Nearest(std::string_view decimal) {
    double value = 0.0;
    const auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << decimal;
    return value;
}

// A text with its line ends and other control bytes visible, for test output.
std::string Visible(std::string_view text) {
    std::string visible;
    for (const char character : text) {
        if (character == '\n') {
            visible += "\\n";
        } else if (character == '\r') {
            visible += "\\r";
        } else if (character == '\t') {
            visible += "\\t";
        } else if (static_cast<unsigned char>(character) < 0x20) {
            visible += "\\x" + std::to_string(static_cast<unsigned char>(character));
        } else {
            visible += character;
        }
    }
    return visible;
}

// The message of the value texts' own refusal of a text.
std::string ValueTextWords(std::string_view text) {
    return ErrorMessageOf([&] { ParseValueText(text, Quantity::Resistance); });
}

// ---------------------------------------------------------------------------------------------

struct Expected {
    std::string ohms;      // decimal
    std::string tolerance; // decimal fraction; "" for none
};

struct ReadCase {
    std::string text;
    StockForm form;
    std::vector<Expected> values;
};

std::ostream &operator<<(std::ostream &out, const ReadCase &readCase) {
    return out << "'" << Visible(readCase.text) << "'";
}

class ReadStockListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadStockListTest, ReadsEveryValueWithItsToleranceAscending) {
    const ReadCase &readCase = GetParam();
    const StockList list = ReadStockList(readCase.text, Source);
    EXPECT_EQ(list.source, Source);
    EXPECT_EQ(list.form, readCase.form);
    ASSERT_EQ(list.values.size(), readCase.values.size());
    for (std::size_t i = 0; i < readCase.values.size(); ++i) {
        const Expected &expected = readCase.values[i];
        EXPECT_EQ(list.values[i].ohms, Nearest(expected.ohms)) << "value " << i;
        if (expected.tolerance.empty()) {
            EXPECT_FALSE(list.values[i].tolerance) << "value " << i;
        } else {
            EXPECT_EQ(list.values[i].tolerance, Nearest(expected.tolerance)) << "value " << i;
        }
    }
}

constexpr auto Lines = StockForm::Lines;
constexpr auto Csv = StockForm::Csv;

INSTANTIATE_TEST_SUITE_P(
    ValueForms, ReadStockListTest,
    testing::Values(
        // every form the options take, each the same double as the option would be
        ReadCase{"4K7\n", Lines, {{"4700", ""}}}, ReadCase{"4.7k\n", Lines, {{"4700", ""}}},
        ReadCase{"4700\n", Lines, {{"4700", ""}}}, ReadCase{"4.7 k\u03A9\n", Lines, {{"4700", ""}}},
        ReadCase{"4.7kohm\n", Lines, {{"4700", ""}}}, ReadCase{"4.7e3\n", Lines, {{"4700", ""}}},
        ReadCase{"R47\n", Lines, {{"0.47", ""}}}, ReadCase{"1L5\n", Lines, {{"0.0015", ""}}},
        ReadCase{"2M2\n", Lines, {{"2.2e6", ""}}}, ReadCase{"10K\n", Lines, {{"1e4", ""}}},
        ReadCase{"1.07\n", Lines, {{"1.07", ""}}},
        ReadCase{"4.99 k\u2126\n", Lines, {{"4990", ""}}},
        // "103" is 103 Ω as an option reads it, never a marking code
        ReadCase{"103\n", Lines, {{"103", ""}}},
        // the ends of the range a series may reach
        ReadCase{"1m\n1T\n", Lines, {{"1e-3", ""}, {"1e12", ""}}},
        // no line end at the end, spaces and tabs around
        ReadCase{"  4K7 \t", Lines, {{"4700", ""}}},
        ReadCase{"10K\n4K7\n1M\n", Lines, {{"4700", ""}, {"1e4", ""}, {"1e6", ""}}}));

INSTANTIATE_TEST_SUITE_P(
    Tolerances, ReadStockListTest,
    testing::Values(ReadCase{"4K7, 1%\n", Lines, {{"4700", "0.01"}}},
                    ReadCase{"4K7,1%\n", Lines, {{"4700", "0.01"}}},
                    ReadCase{"4K7 , 0.5 %\n", Lines, {{"4700", "0.005"}}},
                    ReadCase{"4K7\t,\t0.1%\n", Lines, {{"4700", "0.001"}}},
                    ReadCase{"4K7, \u00B11%\n", Lines, {{"4700", "0.01"}}},
                    ReadCase{"4K7, \u00B1 0.25%\n", Lines, {{"4700", "0.0025"}}},
                    ReadCase{"4K7, 0%\n", Lines, {{"4700", "0"}}},
                    ReadCase{"4K7, 99.9%\n", Lines, {{"4700", "0.999"}}},
                    ReadCase{"4K7, .5%\n", Lines, {{"4700", "0.005"}}},
                    ReadCase{"4K7, 20.%\n", Lines, {{"4700", "0.2"}}},
                    ReadCase{"4K7, 1%\n10K\n", Lines, {{"4700", "0.01"}, {"1e4", ""}}}));

INSTANTIATE_TEST_SUITE_P(
    CommentsAndLineEnds, ReadStockListTest,
    testing::Values(
        ReadCase{"# my drawer\n4K7 # drawer 3\n\n   \n\t\n# end", Lines, {{"4700", ""}}},
        ReadCase{"4K7, 1% # metal film\n", Lines, {{"4700", "0.01"}}},
        ReadCase{"4K7#no space\n", Lines, {{"4700", ""}}},
        ReadCase{"4K7\r\n10K, 1%\r\n\r\n", Lines, {{"4700", ""}, {"1e4", "0.01"}}},
        ReadCase{"\xEF\xBB\xBF"
                 "4K7\n",
                 Lines,
                 {{"4700", ""}}},
        ReadCase{"\xEF\xBB\xBF"
                 "value\r\n4K7\r\n",
                 Csv,
                 {{"4700", ""}}}));

INSTANTIATE_TEST_SUITE_P(
    Duplicates, ReadStockListTest,
    testing::Values(ReadCase{"4K7, 5%\n4.7k, 1%\n4700, 2%\n", Lines, {{"4700", "0.01"}}},
                    ReadCase{"4K7\n4.7k, 5%\n", Lines, {{"4700", "0.05"}}},
                    ReadCase{"4K7, 5%\n4700\n", Lines, {{"4700", "0.05"}}},
                    ReadCase{"4K7\n4700\n4.7 k\u03A9\n", Lines, {{"4700", ""}}},
                    ReadCase{"10K, 1%\n4K7\n10000, 0.1%\n4K7, 2%\n",
                             Lines,
                             {{"4700", "0.02"}, {"1e4", "0.001"}}},
                    ReadCase{"value,tolerance\n4K7,5%\n4.7k,1%\n", Csv, {{"4700", "0.01"}}}));

INSTANTIATE_TEST_SUITE_P(
    CsvTables, ReadStockListTest,
    testing::Values(
        ReadCase{"value\n4K7\n10K\n", Csv, {{"4700", ""}, {"1e4", ""}}},
        ReadCase{"value,tolerance\n4K7,1%\n10K,\n", Csv, {{"4700", "0.01"}, {"1e4", ""}}},
        ReadCase{"Value , TOLERANCE\n4K7 , 1 %\n", Csv, {{"4700", "0.01"}}},
        // other columns are left out whatever they hold, commas and quotes in quotes too
        ReadCase{"value,description,tolerance,qty\n"
                 "4K7,\"metal film, 0.25 W\",1%,lots\n",
                 Csv,
                 {{"4700", "0.01"}}},
        ReadCase{"value,note,tolerance\n"
                 "\"4K7\",\"a \"\"quoted\"\"\r\nnote, two lines\",\"1%\"\n"
                 "10K,,5%\n",
                 Csv,
                 {{"4700", "0.01"}, {"1e4", "0.05"}}},
        ReadCase{"\"value\",\"tolerance\"\r\n\"4K7\",\"1%\"\r\n", Csv, {{"4700", "0.01"}}},
        ReadCase{"value, tolerance\n4K7, \"1%\" \n", Csv, {{"4700", "0.01"}}},
        // a value and no tolerance column: tolerances are left to the default
        ReadCase{"value,qty\n4K7,5%\n", Csv, {{"4700", ""}}},
        // short records and blank rows
        ReadCase{"value,note,tolerance\n4K7\n10K,x\n", Csv, {{"4700", ""}, {"1e4", ""}}},
        ReadCase{"value,tolerance\n,,\n4K7,1%\n , \n", Csv, {{"4700", "0.01"}}},
        // comment lines around; "#" elsewhere is a table's text
        ReadCase{"# exported\nvalue,tolerance\n# drawer 3\n\n4K7,1%\n", Csv, {{"4700", "0.01"}}},
        ReadCase{"value,Part #\n4K7,#12\n", Csv, {{"4700", ""}}}));

// ---------------------------------------------------------------------------------------------

TEST(StockListLines, KeepTheLineAndTextOfTheKeptDuplicate) {
    const StockList list = ReadStockList("# stock\n4K7, 5%\n\n4.7 k, 1%\n10K\n", Source);
    ASSERT_EQ(list.values.size(), 2u);
    EXPECT_EQ(list.values[0].line, 4u);
    EXPECT_EQ(list.values[0].text, "4.7 k");
    EXPECT_EQ(list.values[1].line, 5u);
    EXPECT_EQ(list.values[1].text, "10K");

    const StockList tie = ReadStockList("4K7, 1%\n4.7k, 1%\n4700\n", Source);
    ASSERT_EQ(tie.values.size(), 1u);
    EXPECT_EQ(tie.values[0].text, "4K7");
    EXPECT_EQ(tie.values[0].line, 1u);
}

TEST(StockListLines, CountEveryPhysicalLineOfACsvRecord) {
    const StockList list = ReadStockList("value,note\r\n4K7,\"two\r\nlines\"\r\n10K\r\n", Source);
    ASSERT_EQ(list.values.size(), 2u);
    EXPECT_EQ(list.values[0].line, 2u);
    EXPECT_EQ(list.values[1].line, 4u);
    EXPECT_EQ(list.values[0].text, "4K7");
}

TEST(StockListLines, GiveStrictlyAscendingCandidatesTheSearchTakes) {
    const StockList list = ReadStockList("10K\n1K, 1%\n4K7\n4.7k\n2K2\n1000\n", Source);
    const std::vector<double> ohms = ResistancesOf(list);
    EXPECT_EQ(ohms, (std::vector<double>{1e3, 2.2e3, 4.7e3, 1e4}));
    DesignSearchInputs inputs;
    inputs.r1Values = ohms;
    inputs.r2Values = ohms;
    inputs.conditions.vref = 1.25;
    inputs.conditions.vrefRange = {1.25, 1.25};
    inputs.target = 3.3;
    inputs.window = {1.0, 20.0};
    EXPECT_NO_THROW(ValidateSearch(inputs));
}

// ---------------------------------------------------------------------------------------------

struct RefusalCase {
    std::string text;
    StockFault fault;
    std::size_t line;
    std::string refused; // the text the message quotes
    std::string words;   // after "stock.txt:LINE: "; "" for the value texts' words on `refused`
};

std::ostream &operator<<(std::ostream &out, const RefusalCase &refusal) {
    return out << "'" << Visible(refusal.text) << "'";
}

class StockListRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(StockListRefusalTest, NamesTheLineTheTextAndWhatWasExpected) {
    const RefusalCase &refusal = GetParam();
    try {
        ReadStockList(refusal.text, Source);
        FAIL() << "read without a refusal";
    } catch (const StockListError &error) {
        const std::string where =
            refusal.line == 0 ? std::string(Source) + ": "
                              : std::string(Source) + ":" + std::to_string(refusal.line) + ": ";
        const std::string words =
            refusal.words.empty() ? ValueTextWords(refusal.refused) : refusal.words;
        EXPECT_EQ(error.what(), where + words);
        EXPECT_EQ(error.Fault(), refusal.fault);
        EXPECT_EQ(error.Line(), refusal.line);
        EXPECT_EQ(error.Source(), Source);
        EXPECT_EQ(error.RefusedText(), refusal.refused);
    }
}

constexpr auto Value = StockFault::Value;
constexpr auto OutOfRange = StockFault::OutOfRange;
constexpr auto Tolerance = StockFault::Tolerance;
constexpr auto Layout = StockFault::Layout;

const std::string BareNumber =
    "' is not a tolerance: expected a percentage with its sign, such as 1% or 0.5% (a bare number "
    "could be a percentage or a fraction)";
const std::string NoPercentage =
    "' is not a tolerance: expected a percentage with its sign, such as 1% or 0.5%";
const std::string ToleranceBounds =
    "' is not a tolerance: expected a percentage of at least 0% and below 100%";

INSTANTIATE_TEST_SUITE_P(
    Values, StockListRefusalTest,
    testing::Values(
        // the value texts' own words, on the line they stand
        RefusalCase{"4K7\nabc\n", Value, 2, "abc", ""},
        RefusalCase{"4K7\n-4K7\n", Value, 2, "-4K7", ""},
        RefusalCase{"4K7 1%\n", Value, 1, "4K7 1%", ""},
        RefusalCase{"4,7k\n", Tolerance, 1, "7k", "'7k" + NoPercentage},
        RefusalCase{"4.7 kV\n", Value, 1, "4.7 kV", ""},
        RefusalCase{"1e999\n", Value, 1, "1e999", ""}, RefusalCase{", 1%\n", Value, 1, "", ""},
        // lines are counted through comments, blank lines and CRLF; the text has no "\r"
        RefusalCase{"# a\n\n4K7\n# b\nbad # why\n", Value, 5, "bad", ""},
        RefusalCase{"4K7\r\n\r\nbad\r\n", Value, 3, "bad", ""},
        RefusalCase{"\xEF\xBB\xBF"
                    "bad\n",
                    Value, 1, "bad", ""},
        RefusalCase{"0R\n", OutOfRange, 1, "0R",
                    "'0R' is not a stock value: expected a resistance above zero; a 0 \u03A9 link "
                    "is no divider part (leave it out or comment it out with #)"},
        RefusalCase{"0.5m\n", OutOfRange, 1, "0.5m",
                    "'0.5m' is not a stock value: expected a resistance from 1 m\u03A9 to 1 "
                    "T\u03A9"},
        RefusalCase{"4K7\n1.5T, 1%\n", OutOfRange, 2, "1.5T",
                    "'1.5T' is not a stock value: expected a resistance from 1 m\u03A9 to 1 "
                    "T\u03A9"}));

INSTANTIATE_TEST_SUITE_P(
    TolerancesAndLayout, StockListRefusalTest,
    testing::Values(
        RefusalCase{"4K7, 1\n", Tolerance, 1, "1", "'1" + BareNumber},
        RefusalCase{"4K7, 0.01\n", Tolerance, 1, "0.01", "'0.01" + BareNumber},
        RefusalCase{"4K7, \u00B15\n", Tolerance, 1, "\u00B15", "'\u00B15" + BareNumber},
        RefusalCase{"4K7, 100%\n", Tolerance, 1, "100%", "'100%" + ToleranceBounds},
        RefusalCase{"4K7, 250 %\n", Tolerance, 1, "250 %", "'250 %" + ToleranceBounds},
        RefusalCase{"4K7, -1%\n", Tolerance, 1, "-1%", "'-1%" + NoPercentage},
        RefusalCase{"4K7, 1e-2%\n", Tolerance, 1, "1e-2%", "'1e-2%" + NoPercentage},
        RefusalCase{"4K7, 1%%\n", Tolerance, 1, "1%%", "'1%%" + NoPercentage},
        RefusalCase{"4K7, x%\n", Tolerance, 1, "x%", "'x%" + NoPercentage},
        RefusalCase{"4K7, 1.2.3%\n", Tolerance, 1, "1.2.3%", "'1.2.3%" + NoPercentage},
        RefusalCase{"4K7, 1%, Vishay\n", Layout, 1, "4K7, 1%, Vishay",
                    "'4K7, 1%, Vishay' is not a stock line: expected a value and an optional "
                    "tolerance after a comma, such as 4K7 or 4K7, 1% (a table needs a header "
                    "whose first column is value)"},
        RefusalCase{"4K7,  # no tolerance\n", Layout, 1, "4K7,",
                    "'4K7,' is not a stock line: expected a tolerance after the comma, such as "
                    "4K7, 1%"},
        RefusalCase{"value;tolerance\n4K7;1%\n", Layout, 1, "value;tolerance",
                    "'value;tolerance' is not a CSV header: expected its fields separated by "
                    "commas"},
        RefusalCase{"value\ttolerance\n4K7\t1%\n", Layout, 1, "value\ttolerance",
                    "'value\ttolerance' is not a CSV header: expected its fields separated by "
                    "commas"}));

INSTANTIATE_TEST_SUITE_P(
    CsvTables, StockListRefusalTest,
    testing::Values(
        RefusalCase{"value,tolerance\n4K7,1%\nabc,1%\n", Value, 3, "abc", ""},
        RefusalCase{"value,tolerance\n\"4 K 7\",1%\n", Value, 2, "4 K 7", ""},
        RefusalCase{"value,tolerance\n4K7,1\n", Tolerance, 2, "1", "'1" + BareNumber},
        RefusalCase{"value,tolerance\n,1%\n", Value, 2, "", ""},
        RefusalCase{"value,note\n4K7,\"a\r\nb\"\r\nxyz\r\n", Value, 4, "xyz", ""},
        RefusalCase{"value,note\n4K7\n\"10K,x\n20K\n", Layout, 3, "\"10K,x",
                    "'\"10K,x' is not a CSV record: expected a closing quote for its quoted "
                    "field (a quote inside quotes is written twice)"},
        RefusalCase{"value,tolerance\n\"4K7\"x,1%\n", Layout, 2, "\"4K7\"x,1%",
                    "'\"4K7\"x,1%' is not a CSV record: expected a comma or the end of the line "
                    "after a closing quote"},
        RefusalCase{"# stock\nvalue,\"tolerance\n4K7,1%\n", Layout, 2, "value,\"tolerance",
                    "'value,\"tolerance' is not a CSV record: expected a closing quote for its "
                    "quoted field (a quote inside quotes is written twice)"},
        RefusalCase{"value,tolerance,Tolerance\n4K7,1%,2%\n", Layout, 1,
                    "value,tolerance,Tolerance",
                    "'value,tolerance,Tolerance' is not a CSV header: expected at most one "
                    "column named tolerance"}));

const std::string NoLines = "holds no values: expected one resistance a line, such as 4K7 or "
                            "4K7, 1% (comments and blank lines do not count)";
const std::string NoRows = "holds no values: expected rows of values below the CSV header";
const std::string NotUtf8 =
    "is UTF-16 or UTF-32 text: expected UTF-8 (save it as UTF-8 or CSV UTF-8)";

INSTANTIATE_TEST_SUITE_P(
    WholeList, StockListRefusalTest,
    testing::Values(RefusalCase{"", StockFault::Empty, 0, "", NoLines},
                    RefusalCase{"# only a comment\n\n  \r\n", StockFault::Empty, 0, "", NoLines},
                    RefusalCase{"\xEF\xBB\xBF", StockFault::Empty, 0, "", NoLines},
                    RefusalCase{"value,tolerance\r\n", StockFault::Empty, 0, "", NoRows},
                    RefusalCase{"value\n,\n# none\n", StockFault::Empty, 0, "", NoRows},
                    RefusalCase{std::string("\xFF\xFE"
                                            "4\0K\0"
                                            "7\0",
                                            8),
                                StockFault::Encoding, 0, "", NotUtf8},
                    RefusalCase{"\xFE\xFF", StockFault::Encoding, 0, "", NotUtf8}));

TEST(StockListLimits, TakeAsManyLinesAsAllowedAndRefuseOneMore) {
    std::string text;
    for (std::size_t line = 0; line < StockListMaxLines; ++line) {
        text += line % 2 == 0 ? "4K7\n" : "# c\n";
    }
    EXPECT_EQ(ReadStockList(text, Source).values.size(), 1u);
    text += "10K";
    EXPECT_EQ(ErrorMessageOf([&] { ReadStockList(text, Source); }),
              "stock.txt: has more than 100000 lines: expected a stock list of at most 100000 "
              "lines");
}

TEST(StockListLimits, CountOnlyLinesThatHoldSomething) {
    std::string text;
    for (std::size_t line = 0; line < StockListMaxLines; ++line) {
        text += line % 2 == 0 ? "4K7\n \r\n\n" : "# c\n\t\n";
    }
    EXPECT_EQ(ReadStockList(text, Source).values.size(), 1u);
    text += "\n\n10K";
    EXPECT_EQ(ErrorMessageOf([&] { ReadStockList(text, Source); }),
              "stock.txt: has more than 100000 lines: expected a stock list of at most 100000 "
              "lines");
}

// A refused line is echoed by its start, cut between characters, not whole.
TEST(StockListLimits, EchoOnlyTheStartOfALongRefusedLine) {
    const std::string tail(StockListMaxBytes / 2, 'x');
    for (const std::string &line :
         {"4k7" + std::string("Ω") + tail, "4k7, 1%, " + tail, std::string(79, 'k') + "Ω" + tail}) {
        const std::string message = ErrorMessageOf([&] { ReadStockList("1k\n" + line, Source); });
        EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
        const std::size_t open = message.find('\'');
        const std::size_t close = message.find("…'");
        ASSERT_NE(close, std::string::npos) << message.substr(0, 400);
        const std::string echoed = message.substr(open + 1, close - open - 1);
        EXPECT_TRUE(line.starts_with(echoed)) << echoed;
        EXPECT_LE(echoed.size(), 80u);
        EXPECT_GE(echoed.size(), 78u);
    }
}

TEST(StockListLimits, RefuseMoreBytesThanAllowed) {
    std::string text = "4K7\n#";
    text.append(StockListMaxBytes - text.size(), 'x');
    EXPECT_EQ(ReadStockList(text, Source).values.size(), 1u);
    text += 'x';
    try {
        ReadStockList(text, Source);
        FAIL() << "read without a refusal";
    } catch (const StockListError &error) {
        EXPECT_EQ(error.Fault(), StockFault::TooLarge);
        EXPECT_EQ(std::string(error.what()),
                  "stock.txt: holds more than 16777216 bytes: expected a stock list of at most "
                  "16 MiB");
    }
}

// ---------------------------------------------------------------------------------------------

const char *const Drawer = "1K, 1%\n2K2\n4K7, 0.1%\n10K\n47K, 5%\n";

struct CutCase {
    std::string low;
    std::string high;
    std::vector<double> ohms;
};

std::ostream &operator<<(std::ostream &out, const CutCase &cut) {
    return out << cut.low << ".." << cut.high;
}

class CutToRangeTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutToRangeTest, KeepsTheValuesInsideBothEndsIncluded) {
    const CutCase &cut = GetParam();
    const StockList list = ReadStockList(Drawer, Source);
    const Interval range{ParseValue(cut.low, Quantity::Resistance),
                         ParseValue(cut.high, Quantity::Resistance)};
    const StockList inside = CutToRange(list, range);
    EXPECT_EQ(ResistancesOf(inside), cut.ohms);
    EXPECT_EQ(inside.source, list.source);
    EXPECT_EQ(inside.form, list.form);
    for (const StockValue &value : inside.values) {
        const auto original = std::ranges::find(list.values, value.ohms, &StockValue::ohms);
        ASSERT_NE(original, list.values.end());
        EXPECT_EQ(value.tolerance, original->tolerance);
        EXPECT_EQ(value.line, original->line);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, CutToRangeTest,
                         testing::Values(CutCase{"2.2k", "10k", {2.2e3, 4.7e3, 1e4}},
                                         CutCase{"2K2", "10K", {2.2e3, 4.7e3, 1e4}},
                                         CutCase{"2199.999", "10000.001", {2.2e3, 4.7e3, 1e4}},
                                         CutCase{"2200.001", "9999.999", {4.7e3}},
                                         CutCase{"4.7k", "4.7k", {4.7e3}},
                                         CutCase{"4.8k", "9k", {}},
                                         CutCase{"1m", "1T", {1e3, 2.2e3, 4.7e3, 1e4, 4.7e4}},
                                         CutCase{"1m", "1k", {1e3}}, CutCase{"47k", "1T", {4.7e4}},
                                         CutCase{"50k", "1T", {}}));

TEST(CutToRange, RefusesTheRangesASeriesRefusesInItsWords) {
    const StockList list = ReadStockList(Drawer, Source);
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    for (const Interval range : {Interval{10e3, 1e3}, Interval{1e-4, 1e3}, Interval{1e3, 2e12},
                                 Interval{NaN, 1e3}, Interval{1e3, NaN}}) {
        const std::string series =
            ErrorMessageOf([&] { SeriesValues(ESeries::E24, range.min, range.max); });
        ASSERT_FALSE(series.empty());
        EXPECT_EQ(ErrorMessageOf([&] { CutToRange(list, range); }), series)
            << range.min << ".." << range.max;
        EXPECT_THROW(CutToRange(list, range), DesignInputError);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(DefaultTolerance, GoesToTheValuesWithoutOneOfTheirOwn) {
    const StockList list =
        WithDefaultTolerance(ReadStockList(Drawer, Source), 0.02, DesignInput::ToleranceR1);
    EXPECT_EQ(TolerancesOf(list), (std::vector<double>{0.01, 0.02, 0.001, 0.02, 0.05}));
    EXPECT_EQ(ResistancesOf(list), (std::vector<double>{1e3, 2.2e3, 4.7e3, 1e4, 4.7e4}));
}

// A value named twice, once without a tolerance, takes the default on that line and then keeps
// the tighter of the two, with that line's text.
struct DuplicateCase {
    std::string text;
    std::optional<double> tolerance;
    std::vector<double> tolerances; // ascending by resistance, as the list keeps them
    std::size_t line;               // of the 4.7 kΩ value kept
    std::string kept;
};

std::ostream &operator<<(std::ostream &out, const DuplicateCase &each) {
    return out << Visible(each.text) << " with " << each.tolerance.value_or(-1.0);
}

class DefaultToleranceDuplicateTest : public testing::TestWithParam<DuplicateCase> {};

TEST_P(DefaultToleranceDuplicateTest, KeepsTheTighterOfTheLineWithoutAndTheLineWith) {
    const DuplicateCase &each = GetParam();
    const StockList list = WithDefaultTolerance(ReadStockList(each.text, Source), each.tolerance,
                                                DesignInput::ToleranceR1);
    EXPECT_EQ(TolerancesOf(list), each.tolerances);
    const auto kept = std::ranges::find(list.values, 4.7e3, &StockValue::ohms);
    ASSERT_NE(kept, list.values.end());
    EXPECT_EQ(kept->line, each.line);
    EXPECT_EQ(kept->text, each.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DefaultToleranceDuplicateTest,
    testing::Values(DuplicateCase{"4700, 5%\n4K7\n1k5, 0.1%\n", 0.01, {0.001, 0.01}, 2, "4K7"},
                    DuplicateCase{"4K7\n4700, 5%\n1k5, 0.1%\n", 0.01, {0.001, 0.01}, 1, "4K7"},
                    DuplicateCase{"4700, 0.5%\n4K7\n", 0.01, {0.005}, 1, "4700"},
                    DuplicateCase{"4700, 1%\n4K7\n", 0.01, {0.01}, 1, "4700"},
                    DuplicateCase{"4K7\n4700, 1%\n", 0.01, {0.01}, 1, "4K7"},
                    DuplicateCase{"4700, 5%\n4K7\n", std::nullopt, {0.05}, 1, "4700"},
                    DuplicateCase{"4700, 5%\n4K7\n4.7k, 2%\n", 0.0, {0.0}, 2, "4K7"},
                    DuplicateCase{"value,tolerance\n4K7,5%\n4700,\n", 0.02, {0.02}, 3, "4700"}));

TEST(DefaultTolerance, IsNotNeededWhenEveryValueHasItsOwn) {
    const StockList list = ReadStockList("1K, 1%\n2K2, 5%\n", Source);
    EXPECT_EQ(TolerancesOf(WithDefaultTolerance(list, std::nullopt, DesignInput::ToleranceR1)),
              (std::vector<double>{0.01, 0.05}));
    EXPECT_EQ(TolerancesOf(list), (std::vector<double>{0.01, 0.05}));
}

TEST(DefaultTolerance, IsRequiredWhenAValueLacksOneNamingTheFirstInTheList) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"47K, 1%\n10K\n2K2\n",
         "stock.txt:2: '10K' has no tolerance: expected one after a comma, such as 4K7, 1%, or a "
         "default tolerance for the list"},
        {"value,tolerance\n4K7,1%\n1K,\n",
         "stock.txt:3: '1K' has no tolerance: expected one in a tolerance column, or a default "
         "tolerance for the list"},
        {"value\n1 k\n",
         "stock.txt:2: '1 k' has no tolerance: expected one in a tolerance column, or a default "
         "tolerance for the list"},
    };
    for (const Case &each : cases) {
        const StockList list = ReadStockList(each.text, Source);
        EXPECT_EQ(ErrorMessageOf(
                      [&] { WithDefaultTolerance(list, std::nullopt, DesignInput::ToleranceR2); }),
                  each.message);
        EXPECT_EQ(ErrorMessageOf([&] { TolerancesOf(list); }), each.message);
        try {
            TolerancesOf(list);
        } catch (const StockListError &error) {
            EXPECT_EQ(error.Fault(), StockFault::MissingTolerance);
        }
    }
}

TEST(DefaultTolerance, RefusesADefaultThatIsNoToleranceForItsInput) {
    const StockList list = ReadStockList(Drawer, Source);
    for (const double tolerance : {-0.01, 1.0, std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()}) {
        for (const DesignInput input : {DesignInput::ToleranceR1, DesignInput::ToleranceR2}) {
            try {
                WithDefaultTolerance(list, tolerance, input);
                ADD_FAILURE() << tolerance << " taken";
            } catch (const DesignInputError &error) {
                EXPECT_EQ(error.Input(), input);
                EXPECT_EQ(error.Fault(), InputFault::OutOfBounds);
            }
        }
    }
    EXPECT_NO_THROW(WithDefaultTolerance(list, 0.0, DesignInput::ToleranceR1));
}

// ---------------------------------------------------------------------------------------------

// A file of its own for each test, removed afterwards.
class StockFileTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
        directory_ =
            std::filesystem::temp_directory_path() / (std::string("resivo-stock-") + info->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    std::filesystem::path Write(const std::string &name, const std::string &bytes) {
        const std::filesystem::path path = directory_ / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }

    static std::string PathText(const std::filesystem::path &path) {
        const std::u8string text = path.u8string();
        return {text.begin(), text.end()};
    }

    std::filesystem::path directory_;
};

TEST_F(StockFileTest, ReadsTheBytesAsTheyAreNamingTheFile) {
    const std::string bytes = "\xEF\xBB\xBF# drawer\r\n4K7, 1%\r\n10K\r\n";
    const std::filesystem::path path = Write("values.txt", bytes);
    const StockList list = ReadStockFile(path);
    EXPECT_EQ(list.source, PathText(path));
    EXPECT_EQ(ResistancesOf(list), ResistancesOf(ReadStockList(bytes, "x")));
    EXPECT_EQ(list.values[0].tolerance, 0.01);
    EXPECT_EQ(list.values[1].line, 3u);
}

TEST_F(StockFileTest, NamesTheFileAndLineOfARefusal) {
    const std::filesystem::path path = Write("values.csv", "value,tolerance\n4K7,1%\n10K,1\n");
    EXPECT_EQ(ErrorMessageOf([&] { ReadStockFile(path); }), PathText(path) + ":3: '1" + BareNumber);
}

TEST_F(StockFileTest, RefusesAnEmptyFile) {
    const std::filesystem::path path = Write("empty.txt", "");
    EXPECT_EQ(ErrorMessageOf([&] { ReadStockFile(path); }), PathText(path) + ": " + NoLines);
}

TEST_F(StockFileTest, RefusesWhatCannotBeRead) {
    const std::filesystem::path missing = directory_ / "missing.txt";
    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {missing, PathText(missing) + ": cannot be read: there is no such file"},
        {directory_, PathText(directory_) + ": cannot be read: it is a directory"},
    };
    for (const auto &[path, message] : cases) {
        try {
            ReadStockFile(path);
            ADD_FAILURE() << PathText(path) << " read";
        } catch (const StockListError &error) {
            EXPECT_EQ(error.what(), message);
            EXPECT_EQ(error.Fault(), StockFault::Unreadable);
            EXPECT_EQ(error.Line(), 0u);
        }
    }
}

// A file whose reads fail: it exists and opens, but its first read is an I/O error.
TEST_F(StockFileTest, RefusesAFileWhoseReadFails) {
    const std::filesystem::path mem = "/proc/self/mem";
    if (!std::filesystem::exists(mem)) {
        GTEST_SKIP() << "no /proc/self/mem here";
    }
    try {
        ReadStockFile(mem);
        FAIL() << "read";
    } catch (const StockListError &error) {
        EXPECT_EQ(error.Fault(), StockFault::Unreadable);
        EXPECT_TRUE(
            std::string(error.what()).starts_with("/proc/self/mem: cannot be read to its end"))
            << error.what();
    }
}

// A device without an end costs no more than the cap before it is refused.
TEST_F(StockFileTest, RefusesADeviceWithoutEnd) {
    const std::filesystem::path zero = "/dev/zero";
    if (!std::filesystem::exists(zero)) {
        GTEST_SKIP() << "no /dev/zero here";
    }
    try {
        ReadStockFile(zero);
        FAIL() << "read";
    } catch (const StockListError &error) {
        EXPECT_EQ(error.Fault(), StockFault::TooLarge);
    }
}

TEST_F(StockFileTest, RefusesAFileLargerThanAllowed) {
    const std::filesystem::path path = Write("huge.txt", std::string(StockListMaxBytes + 1, '\n'));
    try {
        ReadStockFile(path);
        FAIL() << "read";
    } catch (const StockListError &error) {
        EXPECT_EQ(error.Fault(), StockFault::TooLarge);
    }
}

} // namespace
} // namespace resivo
