#include "records/NdjsonWriter.h"

#include <utility>

namespace resivo {

NdjsonWriter::NdjsonWriter(std::vector<Column> columns, OutputStream &out)
    : RecordWriter(std::move(columns))
    , record_(Columns())
    , out_(out) {
    line_.reserve(256);
}

void NdjsonWriter::Begin() {}

void NdjsonWriter::Write(std::span<const Cell> cells) {
    line_.clear();
    record_.Append(line_, cells);
    line_ += '\n';
    out_.Write(line_);
    out_.RecordDone();
}

void NdjsonWriter::End() {}

} // namespace resivo
