#include "records/JsonWriter.h"

#include "records/NumberText.h"

#include <utility>

namespace resivo {

namespace {

void AppendString(std::string &out, std::string_view text) {
    out += nlohmann::json(text).dump();
}

} // namespace

JsonWriter::JsonWriter(std::vector<Column> columns, nlohmann::ordered_json inputs,
                       OutputStream &out)
    : RecordWriter(std::move(columns))
    , inputs_(std::move(inputs))
    , out_(out) {
    line_.reserve(256);
}

void JsonWriter::AppendRecord(std::string &out, const std::vector<Column> &columns,
                              std::span<const Cell> cells) {
    out += '{';
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) {
            out += ',';
        }
        AppendString(out, columns[index].key);
        out += ':';
        const Cell &cell = cells[index];
        switch (cell.type) {
        case Cell::Type::Number:
            AppendShortest(out, cell.number);
            break;
        case Cell::Type::Text:
            AppendString(out, cell.text);
            break;
        case Cell::Type::Empty:
            out += "null";
            break;
        }
    }
    out += '}';
}

void JsonWriter::Begin() {
    out_.Write("{\"inputs\":");
    out_.Write(inputs_.dump());
    out_.Write(",\"records\":[");
}

void JsonWriter::Write(std::span<const Cell> cells) {
    line_.assign(firstRecord_ ? "\n" : ",\n");
    firstRecord_ = false;
    AppendRecord(line_, Columns(), cells);
    out_.Write(line_);
    out_.RecordDone();
}

void JsonWriter::End() {
    out_.Write("\n]}\n");
}

} // namespace resivo
