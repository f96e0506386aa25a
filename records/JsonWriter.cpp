#include "records/JsonWriter.h"

#include <utility>

namespace resivo {

JsonWriter::JsonWriter(std::vector<Column> columns, nlohmann::ordered_json inputs,
                       OutputStream &out)
    : RecordWriter(std::move(columns))
    , inputs_(std::move(inputs))
    , record_(Columns())
    , out_(out) {
    line_.reserve(256);
}

void JsonWriter::Begin() {
    out_.Write("{\"inputs\":");
    out_.Write(inputs_.dump());
    out_.Write(",\"records\":[");
}

void JsonWriter::Write(std::span<const Cell> cells) {
    line_.assign(firstRecord_ ? "\n" : ",\n");
    firstRecord_ = false;
    record_.Append(line_, cells);
    out_.Write(line_);
    out_.RecordDone();
}

void JsonWriter::End() {
    out_.Write("\n]}\n");
}

} // namespace resivo
