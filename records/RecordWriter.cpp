#include "records/RecordWriter.h"

#include <utility>

namespace resivo {

RecordWriter::RecordWriter(std::vector<Column> columns)
    : columns_(std::move(columns)) {}

RecordWriter::~RecordWriter() = default;

void RecordWriter::Abort(std::string_view) {}

} // namespace resivo
