#include "records/NdjsonWriter.h"

#include "records/JsonWriter.h"

#include <utility>

namespace resivo {

NdjsonWriter::NdjsonWriter(std::vector<Column> columns, OutputStream &out)
    : RecordWriter(std::move(columns))
    , out_(out) {
    line_.reserve(256);
}

void NdjsonWriter::Begin() {}

void NdjsonWriter::Write(std::span<const Cell> cells) {
    line_.clear();
    JsonWriter::AppendRecord(line_, Columns(), cells);
    line_ += '\n';
    out_.Write(line_);
    out_.RecordDone();
}

void NdjsonWriter::End() {}

} // namespace resivo
