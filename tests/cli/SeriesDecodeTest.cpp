// series and decode through the real program, read back and compared with the engine.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "design/design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace resivo::test {
namespace {

struct SeriesCase {
    std::string name;
    std::vector<std::string> range; // the option and its text, or nothing
    ESeries series;
    double low;
    double high;
};

void PrintTo(const SeriesCase &series, std::ostream *out) {
    *out << series.name;
}

class SeriesTest : public testing::TestWithParam<SeriesCase> {
protected:
    ProgramResult Series(const std::string &format) const {
        std::vector<std::string> arguments{"series", GetParam().name};
        arguments.insert(arguments.end(), GetParam().range.begin(), GetParam().range.end());
        arguments.insert(arguments.end(), {"--format", format});
        return RunCli(arguments);
    }

    std::vector<double> Values() const {
        return SeriesValues(GetParam().series, GetParam().low, GetParam().high);
    }

    std::string Code(double value) const {
        return MarkingCodeOf(value, GetParam().series).value_or("");
    }
    std::string Eia96(double value) const {
        return GetParam().series == ESeries::E96 ? Eia96Code(value).value_or("") : "";
    }
};

TEST_P(SeriesTest, CsvHasEachValueWithItsTextsAndCodes) {
    const ProgramResult result = Series("csv");
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    EXPECT_EQ(table.header, (std::vector<std::string>{"value", "rkm", "si", "code", "eia96"}));
    const auto values = Values();
    ASSERT_EQ(table.rows.size(), values.size());
    const int digits = SignificantDigitsOf(GetParam().series);
    for (std::size_t row = 0; row < values.size(); ++row) {
        const double value = values[row];
        EXPECT_EQ(ExactNumber(table.rows[row][0]), value);
        // The shortest RKM text, or one more zero where that would read as an EIA-96 code.
        const std::string &rkm = table.rows[row][1];
        EXPECT_TRUE(rkm == FormatRkm(value, digits) || rkm == FormatRkm(value, digits) + "0")
            << rkm;
        EXPECT_EQ(ParseValue(rkm, Quantity::Resistance), value) << rkm;
        EXPECT_EQ(DecodeResistorText(rkm).value, value) << rkm;
        EXPECT_EQ(table.rows[row][2], FormatSi(value, Quantity::Resistance, digits));
        EXPECT_EQ(table.rows[row][3], Code(value));
        EXPECT_EQ(table.rows[row][4], Eia96(value));
    }
}

TEST_P(SeriesTest, JsonHasTheSameWithNullForNoCode) {
    const ProgramResult result = Series("json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document.at("inputs").at("series"), NameOf(GetParam().series));
    const auto &records = document.at("records");
    const auto values = Values();
    ASSERT_EQ(records.size(), values.size());
    for (std::size_t row = 0; row < values.size(); ++row) {
        EXPECT_EQ(records[row].at("value").get<double>(), values[row]);
        const auto &eia96 = records[row].at("eia96");
        EXPECT_EQ(eia96.is_null() ? std::string() : eia96.get<std::string>(), Eia96(values[row]));
    }
}

TEST_P(SeriesTest, TableHasAHeadingAndARowAValue) {
    const ProgramResult result = Series("table");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("  value  rkm", 0), 0u) << result.out;
    EXPECT_EQ(static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')),
              Values().size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, SeriesTest,
    testing::Values(SeriesCase{"E3", {}, ESeries::E3, 1000, 97600},
                    SeriesCase{"E24", {"--range", "1..100"}, ESeries::E24, 1, 100},
                    SeriesCase{"E12", {"--range", "10..100"}, ESeries::E12, 10, 100},
                    SeriesCase{"e96", {"--range", "10k..20k"}, ESeries::E96, 10000, 20000},
                    SeriesCase{"E96", {"--range", "0.1..1"}, ESeries::E96, 0.1, 1},
                    SeriesCase{"E192", {"--range", "4K7..1M"}, ESeries::E192, 4700, 1e6}),
    [](const auto &info) {
        return info.param.name + (info.param.range.empty() ? "" : "Ranged") +
               std::to_string(info.index);
    });

TEST(DecodeTest, ReadsCodesAsPrintedAndTellsTheirKind) {
    const std::vector<std::string> texts{"103", "1002", "01C",    "68X", "4R7", "49R9",
                                         "4K7", "4.7k", "4.7 kΩ", "2M2", "R47"};
    std::vector<std::string> arguments{"decode"};
    arguments.insert(arguments.end(), texts.begin(), texts.end());
    arguments.insert(arguments.end(), {"--format", "csv"});
    const ProgramResult result = RunCli(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    EXPECT_EQ(table.header, (std::vector<std::string>{"text", "kind", "value"}));
    ASSERT_EQ(table.rows.size(), texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const ParsedValue parsed = DecodeResistorText(texts[row]);
        EXPECT_EQ(table.rows[row][0], texts[row]);
        EXPECT_EQ(table.rows[row][1], NameOf(parsed.kind)) << texts[row];
        EXPECT_EQ(ExactNumber(table.rows[row][2]), parsed.value) << texts[row];
    }
    // The readings that make decode differ from the options.
    EXPECT_EQ(ExactNumber(table.rows[0][2]), 10000);
    EXPECT_EQ(ExactNumber(table.rows[1][2]), 10000);
}

struct ReadingsCase {
    std::string text;
    std::vector<std::pair<std::string, double>> readings; // kind and value, in their order
};

void PrintTo(const ReadingsCase &readings, std::ostream *out) {
    *out << readings.text;
}

class DecodeReadingsTest : public testing::TestWithParam<ReadingsCase> {};

TEST_P(DecodeReadingsTest, ShowsEveryReadingOfATextTheCodeFirst) {
    const ProgramResult result = RunCli({"decode", "--format", "csv", GetParam().text, "4K7"});
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    const auto &expected = GetParam().readings;
    ASSERT_EQ(table.rows.size(), expected.size() + 1) << result.out;
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(table.rows[row][0], GetParam().text);
        EXPECT_EQ(table.rows[row][1], expected[row].first);
        EXPECT_EQ(ExactNumber(table.rows[row][2]), expected[row].second);
    }
    EXPECT_EQ(table.rows.back()[0], "4K7");
}

INSTANTIATE_TEST_SUITE_P(Cli, DecodeReadingsTest,
                         testing::Values(ReadingsCase{"10R", {{"eia-96", 1.24}, {"rkm", 10}}},
                                         ReadingsCase{"47R", {{"eia-96", 3.01}, {"rkm", 47}}},
                                         ReadingsCase{"96R", {{"eia-96", 9.76}, {"rkm", 96}}},
                                         ReadingsCase{"01R",
                                                      {{"eia-96", 1}}}, // both readings are 1 Ω
                                         ReadingsCase{"01C", {{"eia-96", 10000}}},
                                         ReadingsCase{"4R7", {{"three-digit", 4.7}}},
                                         ReadingsCase{"10R0", {{"four-digit", 10}}}),
                         [](const auto &info) { return info.param.text; });

TEST(DecodeTest, RefusesADecimalComma) {
    const ProgramResult csv = RunCli({"decode", "4,7k", "--format", "csv"});
    EXPECT_EQ(csv.status, 65);
    EXPECT_EQ(csv.out, "");
}

TEST(DecodeTest, JsonHasTheTextsAndRecords) {
    const ProgramResult result = RunCli({"decode", "103", "4.7 kΩ", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document.at("inputs").at("texts"), (nlohmann::json{"103", "4.7 kΩ"}));
    ASSERT_EQ(document.at("records").size(), 2u);
    EXPECT_EQ(document.at("records")[1].at("text"), "4.7 kΩ");
    EXPECT_EQ(document.at("records")[1].at("kind"), "si");
    EXPECT_EQ(document.at("records")[1].at("value").get<double>(), 4700);
}

TEST(OptionsTest, APlainNumberIsOhmsOrVoltsNotACode) {
    const ProgramResult result =
        RunCli({"forward", "103", "10R", "--vref", "1", "--tol", "0", "--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto record = ReadCsv(result.out).Records().at(0);
    EXPECT_EQ(ExactNumber(record.at("r1")), 103);
    EXPECT_EQ(ExactNumber(record.at("r2")), 10);
}

} // namespace
} // namespace resivo::test
