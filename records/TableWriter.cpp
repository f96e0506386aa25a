#include "records/TableWriter.h"

#include "design/design.h"

#include "inputs/MessageText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace resivo {

namespace {

constexpr std::string_view Gap = "  ";
constexpr std::string_view FieldsKeyHeading = "field";
constexpr std::string_view FieldsValueHeading = "value";

struct KindStyle {
    std::size_t width; // 0: as wide as its longest text
    int significantDigits;
    bool rightAligned;
};

// Indexed by CellKind. Widths hold the longest SI text of each kind at its digits
// ("-33.067 mV"), so rows of numbers can be written before the next one is known; a value
// beyond pico or tera, whose scientific text is longer, is shown with fewer digits instead.
constexpr std::array<KindStyle, 6> Styles{{
    {7, 4, true},  // Resistance: "1.02 kΩ", "976 mΩ" (series values have three digits)
    {10, 5, true}, // Voltage: "3.3067 V", "-33.067 mV"
    {9, 4, true},  // Current: "533.3 µA"
    {9, 4, true},  // Power: "1.089 mW"
    {8, 0, true},  // Fraction: "99.87 %"
    {0, 0, false}, // Text
}};

const KindStyle &StyleOf(CellKind kind) {
    return Styles[static_cast<std::size_t>(kind)];
}

// Columns on a terminal: every UTF-8 sequence ("Ω", "µ") takes one.
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

void AppendPadded(std::string &line, std::string_view text, std::size_t width, bool right) {
    const std::size_t padding = width - std::min(width, DisplayWidth(text));
    if (right) {
        line.append(padding, ' ');
    }
    line += text;
    if (!right) {
        line.append(padding, ' ');
    }
}

// Indexed by CellKind, whose first four kinds are those of SI texts.
constexpr std::array<Quantity, 4> Quantities{Quantity::Resistance, Quantity::Voltage,
                                             Quantity::Current, Quantity::Power};

bool IsSi(CellKind kind) {
    return static_cast<std::size_t>(kind) < Quantities.size();
}

std::string SiText(double value, CellKind kind, int significantDigits) {
    return FormatSi(value, Quantities[static_cast<std::size_t>(kind)], significantDigits);
}

std::string PercentText(double fraction) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), fraction * 100,
                                      std::chars_format::fixed, 2);
    return std::string(digits.data(), result.ptr) + " %";
}

void TrimRight(std::string &line) {
    line.erase(line.find_last_not_of(' ') + 1);
}

} // namespace

TableWriter::TableWriter(std::vector<Column> columns, Layout layout, OutputStream &out)
    : RecordWriter(std::move(columns))
    , layout_(layout)
    , out_(out) {
    for (const Column &column : Columns()) {
        widths_.push_back(std::max(StyleOf(column.kind).width, DisplayWidth(column.key)));
    }
}

std::string TableWriter::CellText(const Cell &cell, CellKind kind) {
    switch (cell.type) {
    case Cell::Type::Empty:
        return {};
    case Cell::Type::Text:
        // a user's file may hold control characters: none of them reaches the terminal raw
        return Escaped(cell.text);
    case Cell::Type::Number:
        break;
    }
    if (IsSi(kind)) {
        return SiText(cell.number, kind, StyleOf(kind).significantDigits);
    }
    if (kind == CellKind::Fraction) {
        return PercentText(cell.number);
    }
    return ShortestText(cell.number);
}

std::string TableWriter::FittedText(const Cell &cell, CellKind kind, std::size_t width) {
    std::string text = CellText(cell, kind);
    if (cell.type != Cell::Type::Number || !IsSi(kind)) {
        return text;
    }
    // One digit always fits: "-5e-324 A" is as wide as "533.3 µA".
    for (int digits = StyleOf(kind).significantDigits - 1;
         digits >= 1 && DisplayWidth(text) > width; --digits) {
        text = SiText(cell.number, kind, digits);
    }
    return text;
}

bool TableWriter::Streams() const noexcept {
    return layout_ == Layout::Rows &&
           std::all_of(Columns().begin(), Columns().end(),
                       [](const Column &column) { return StyleOf(column.kind).width > 0; });
}

void TableWriter::Begin() {
    if (Streams()) {
        WriteHeading();
    }
}

void TableWriter::Write(std::span<const Cell> cells) {
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const CellKind kind = Columns()[index].kind;
        texts.push_back(layout_ == Layout::Rows ? FittedText(cells[index], kind, widths_[index])
                                                : CellText(cells[index], kind));
    }
    if (Streams()) {
        WriteRow(texts);
        out_.RecordDone();
        return;
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        widths_[index] = std::max(widths_[index], DisplayWidth(texts[index]));
    }
    heldRows_.push_back(std::move(texts));
}

void TableWriter::End() {
    if (Streams()) {
        return;
    }
    if (layout_ == Layout::Fields) {
        WriteFields();
        return;
    }
    WriteHeading();
    for (const auto &row : heldRows_) {
        WriteRow(row);
    }
}

void TableWriter::WriteHeading() {
    std::vector<std::string> keys;
    for (const Column &column : Columns()) {
        keys.emplace_back(column.key);
    }
    WriteRow(keys);
}

void TableWriter::WriteRow(const std::vector<std::string> &texts) {
    std::string line;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0) {
            line += Gap;
        }
        AppendPadded(line, texts[index], widths_[index],
                     StyleOf(Columns()[index].kind).rightAligned);
    }
    TrimRight(line);
    line += '\n';
    out_.Write(line);
}

void TableWriter::WriteFields() {
    std::size_t keyWidth = DisplayWidth(FieldsKeyHeading);
    for (const Column &column : Columns()) {
        keyWidth = std::max(keyWidth, DisplayWidth(column.key));
    }
    for (const auto &row : heldRows_) {
        std::string lines;
        AppendPadded(lines, FieldsKeyHeading, keyWidth, false);
        lines += Gap;
        lines += FieldsValueHeading;
        lines += '\n';
        for (std::size_t index = 0; index < row.size(); ++index) {
            AppendPadded(lines, Columns()[index].key, keyWidth, false);
            lines += Gap;
            lines += row[index];
            TrimRight(lines);
            lines += '\n';
        }
        out_.Write(lines);
    }
}

} // namespace resivo
