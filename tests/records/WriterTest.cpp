// The writers on their own, into memory: what no command's data reaches easily (texts that need
// quoting, extreme numbers, empty cells).

#include "CsvReader.h"
#include "design/design.h"
#include "records/CsvWriter.h"
#include "records/JsonWriter.h"
#include "records/NdjsonWriter.h"
#include "records/StringOutput.h"
#include "records/TableWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace resivo::test {
namespace {

const std::vector<Column> TwoColumns{{"value", CellKind::Voltage}, {"text", CellKind::Text}};

const double Numbers[] = {0.0,
                          -0.0,
                          4700,
                          3.3066666666666666,
                          1e-7,
                          -2.5e-12,
                          1e22,
                          0.1 + 0.2,
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max()};

const char *const Texts[] = {"plain",        "with,comma", "with \"quotes\"",
                             "two\r\nlines", "4.7 kΩ",     ""};

TEST(CsvWriterTest, NumbersAreTheEnginesShortestTextsAndTextsReadBack) {
    StringOutput output;
    CsvWriter writer(TwoColumns, output);
    writer.Begin();
    for (const double number : Numbers) {
        for (const char *text : Texts) {
            const std::array<Cell, 2> cells{number, std::string_view(text)};
            writer.Write(cells);
        }
    }
    writer.End();
    const CsvTable table = ReadCsv(output.Text());
    EXPECT_EQ(table.header, (std::vector<std::string>{"value", "text"}));
    std::size_t row = 0;
    for (const double number : Numbers) {
        for (const char *text : Texts) {
            EXPECT_EQ(table.rows.at(row)[0], ShortestText(number));
            EXPECT_EQ(table.rows.at(row)[1], text);
            ++row;
        }
    }
}

TEST(CsvWriterTest, AnEmptyCellIsAnEmptyField) {
    StringOutput output;
    CsvWriter writer(TwoColumns, output);
    writer.Begin();
    const std::array<Cell, 2> cells{Cell(), Cell()};
    writer.Write(cells);
    EXPECT_EQ(output.Text(), "value,text\r\n,\r\n");
}

TEST(JsonWriterTest, EscapesTextsAndWritesNullForAnEmptyCell) {
    StringOutput output;
    JsonWriter writer(TwoColumns, {{"texts", {"a\"b"}}}, output);
    writer.Begin();
    for (const char *text : Texts) {
        const std::array<Cell, 2> cells{4700.0, std::string_view(text)};
        writer.Write(cells);
    }
    const std::array<Cell, 2> empty{Cell(), Cell()};
    writer.Write(empty);
    writer.End();
    const auto document = nlohmann::json::parse(output.Text());
    EXPECT_EQ(document.at("inputs").at("texts")[0], "a\"b");
    const auto &records = document.at("records");
    ASSERT_EQ(records.size(), std::size(Texts) + 1);
    for (std::size_t index = 0; index < std::size(Texts); ++index) {
        EXPECT_EQ(records[index].at("text"), Texts[index]);
        EXPECT_EQ(records[index].at("value"), 4700);
    }
    EXPECT_TRUE(records.back().at("value").is_null());
    EXPECT_TRUE(records.back().at("text").is_null());
}

TEST(JsonWriterTest, NoRecordsIsAnEmptyList) {
    StringOutput output;
    JsonWriter writer(TwoColumns, nlohmann::ordered_json::object(), output);
    writer.Begin();
    writer.End();
    EXPECT_EQ(nlohmann::json::parse(output.Text()).at("records"), nlohmann::json::array());
}

TEST(NdjsonWriterTest, WritesOneObjectALine) {
    StringOutput output;
    NdjsonWriter writer(TwoColumns, output);
    writer.Begin();
    const std::array<Cell, 2> cells{1e-7, std::string_view("two\nlines")};
    writer.Write(cells);
    writer.Write(cells);
    writer.End();
    EXPECT_EQ(output.Text(), "{\"value\":1e-07,\"text\":\"two\\nlines\"}\n"
                             "{\"value\":1e-07,\"text\":\"two\\nlines\"}\n");
}

TEST(TableWriterTest, AlignsNumbersRightAndTextsLeftByDisplayWidth) {
    StringOutput output;
    const std::vector<Column> columns{{"r1", CellKind::Resistance},
                                      {"vout", CellKind::Voltage},
                                      {"yield", CellKind::Fraction},
                                      {"note", CellKind::Text}};
    TableWriter writer(columns, TableWriter::Layout::Rows, output);
    writer.Begin();
    const std::array<Cell, 4> first{4700.0, 3.3066666666666666, 0.99875, std::string_view("Ω")};
    const std::array<Cell, 4> second{1.02e6, -0.033067, 1.0, std::string_view("long text")};
    writer.Write(first);
    writer.Write(second);
    writer.End();
    EXPECT_EQ(output.Text(), "     r1        vout     yield  note\n"
                             " 4.7 kΩ    3.3067 V   99.88 %  Ω\n"
                             "1.02 MΩ  -33.067 mV  100.00 %  long text\n");
}

// Columns on a terminal: every UTF-8 sequence takes one.
std::size_t DisplayWidth(const std::string &text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Whatever the engine's arithmetic gives, down to rounding noise and the smallest double, a
// streamed row keeps to the columns the heading set: every line as wide as the heading.
class TableWidthTest : public testing::TestWithParam<double> {};

TEST_P(TableWidthTest, EveryRowKeepsToTheHeadingsColumns) {
    StringOutput output;
    const std::vector<Column> columns{{"vout", CellKind::Voltage},
                                      {"current", CellKind::Current},
                                      {"power", CellKind::Power},
                                      {"error", CellKind::Voltage}};
    TableWriter writer(columns, TableWriter::Layout::Rows, output);
    writer.Begin();
    const double value = GetParam();
    const std::array<Cell, 4> cells{value, value, value, value};
    writer.Write(cells);
    writer.End();
    std::istringstream lines(output.Text());
    std::string heading;
    std::getline(lines, heading);
    std::string row;
    std::getline(lines, row);
    EXPECT_EQ(DisplayWidth(row), DisplayWidth(heading)) << row;
    const bool negative = row.front() == '-' || row.find(" -") != std::string::npos;
    EXPECT_EQ(negative, value < 0) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Records, TableWidthTest,
    testing::Values(4.440892098500626e-16, -4.440892098500626e-16, 0.0, -0.0, 1e-13, -1.5e-15,
                    9.99999e-13, -9.99999e-13, 3.3, -0.033067, 1.5e14, -9.9999e14, 1e15,
                    std::numeric_limits<double>::denorm_min(),
                    -std::numeric_limits<double>::denorm_min(), 2.5e-320, -1.23456789e-310,
                    std::numeric_limits<double>::min(), -std::numeric_limits<double>::min(),
                    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()));

// The same for resistances over every value the engine takes.
TEST(TableWidthTest, ResistancesKeepToTheirColumn) {
    StringOutput output;
    const std::vector<Column> columns{{"r1", CellKind::Resistance}};
    TableWriter writer(columns, TableWriter::Layout::Rows, output);
    writer.Begin();
    for (const double value :
         {LowestResistance, 0.976, 1.02e3, 97.6e3, 9.76e11, HighestResistance}) {
        const std::array<Cell, 1> cells{value};
        writer.Write(cells);
    }
    writer.End();
    std::istringstream lines(output.Text());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(DisplayWidth(line), 7u) << line;
    }
}

} // namespace
} // namespace resivo::test
