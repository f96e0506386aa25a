#pragma once

#include "records/JsonRecord.h"
#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <string>

namespace resivo {

// Newline-delimited JSON: one record object a line and nothing else, for tools that read a
// stream of records.
class NdjsonWriter : public RecordWriter {
public:
    NdjsonWriter(std::vector<Column> columns, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

private:
    JsonRecord record_;
    OutputStream &out_;
    std::string line_;
};

} // namespace resivo
