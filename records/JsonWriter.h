#pragma once

#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <nlohmann/json.hpp>

#include <string>

namespace resivo {

// One document, {"inputs": {...}, "records": [...]}, written as the records come, one record a
// line, so a long search holds none of them. Numbers in base units as the shortest text that
// reads back to the same double; an empty cell is null.
class JsonWriter : public RecordWriter {
public:
    JsonWriter(std::vector<Column> columns, nlohmann::ordered_json inputs, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

    // One record as a JSON object, keys in column order; NdjsonWriter writes the same objects.
    static void AppendRecord(std::string &out, const std::vector<Column> &columns,
                             std::span<const Cell> cells);

private:
    nlohmann::ordered_json inputs_;
    OutputStream &out_;
    std::string line_;
    bool firstRecord_ = true;
};

} // namespace resivo
