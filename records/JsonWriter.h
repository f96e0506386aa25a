#pragma once

#include "records/JsonRecord.h"
#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <nlohmann/json.hpp>

#include <string>

namespace resivo {

// One document, {"inputs": {...}, "records": [...]}, written as the records come, one record a
// line, so a long search holds none of them; the members of `trailing` follow "records" in the
// complete document (an aborted one ends with its "error" instead). Numbers in base units as the
// shortest text that reads back to the same double; an empty cell is null.
class JsonWriter : public RecordWriter {
public:
    JsonWriter(std::vector<Column> columns, nlohmann::ordered_json inputs, OutputStream &out,
               nlohmann::ordered_json trailing = nullptr);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;
    void Abort(std::string_view reason) override;

private:
    nlohmann::ordered_json inputs_;
    nlohmann::ordered_json trailing_;
    JsonRecord record_;
    OutputStream &out_;
    std::string line_;
    bool firstRecord_ = true;
    bool open_ = false; // begun and not yet ended
};

} // namespace resivo
