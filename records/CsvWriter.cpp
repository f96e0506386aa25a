#include "records/CsvWriter.h"

#include <charconv>

namespace resivo {

namespace {

constexpr std::string_view LineEnd = "\r\n";

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

} // namespace

CsvWriter::CsvWriter(std::vector<Column> columns, OutputStream &out)
    : RecordWriter(std::move(columns))
    , out_(out) {
    line_.reserve(256);
}

void CsvWriter::Begin() {
    line_.clear();
    for (const Column &column : Columns()) {
        if (!line_.empty()) {
            line_ += ',';
        }
        AppendText(column.key);
    }
    line_ += LineEnd;
    out_.Write(line_);
}

// The line is written in place: each number straight into the line's own room, which holds
// the longest shortest form of a double, so a record costs its digits and one copy out.
void CsvWriter::Write(std::span<const Cell> cells) {
    line_.clear();
    bool first = true;
    for (const Cell &cell : cells) {
        if (!first) {
            line_ += ',';
        }
        first = false;
        if (cell.type == Cell::Type::Number) {
            AppendNumber(cell.number);
        } else if (cell.type == Cell::Type::Text) {
            AppendText(cell.text);
        }
    }
    line_ += LineEnd;
    out_.Write(line_);
    out_.RecordDone();
}

void CsvWriter::AppendNumber(double value) {
    constexpr std::size_t Longest = 32; // "-2.2250738585072014e-308" has 24
    const std::size_t used = line_.size();
    line_.resize(used + Longest);
    const auto result = std::to_chars(line_.data() + used, line_.data() + line_.size(), value);
    line_.resize(static_cast<std::size_t>(result.ptr - line_.data()));
}

void CsvWriter::End() {}

void CsvWriter::AppendText(std::string_view text) {
    if (!NeedsQuotes(text)) {
        line_ += text;
        return;
    }
    line_ += '"';
    for (const char character : text) {
        if (character == '"') {
            line_ += '"';
        }
        line_ += character;
    }
    line_ += '"';
}

} // namespace resivo
