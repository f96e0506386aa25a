#include "records/CsvWriter.h"

#include "records/NumberText.h"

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

void CsvWriter::Write(std::span<const Cell> cells) {
    line_.clear();
    bool first = true;
    for (const Cell &cell : cells) {
        if (!first) {
            line_ += ',';
        }
        first = false;
        if (cell.type == Cell::Type::Number) {
            AppendShortest(line_, cell.number);
        } else if (cell.type == Cell::Type::Text) {
            AppendText(cell.text);
        }
    }
    line_ += LineEnd;
    out_.Write(line_);
    out_.RecordDone();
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
