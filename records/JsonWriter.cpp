#include "records/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace resivo {

JsonWriter::JsonWriter(std::vector<Column> columns, nlohmann::ordered_json inputs,
                       OutputStream &out, nlohmann::ordered_json trailing)
    : RecordWriter(std::move(columns))
    , inputs_(std::move(inputs))
    , trailing_(std::move(trailing))
    , record_(Columns())
    , out_(out) {
    line_.reserve(256);
}

void JsonWriter::Begin() {
    out_.Write("{\"inputs\":");
    out_.Write(inputs_.dump());
    out_.Write(",\"records\":[");
    open_ = true;
}

void JsonWriter::Write(std::span<const Cell> cells) {
    line_.assign(firstRecord_ ? "\n" : ",\n");
    firstRecord_ = false;
    record_.Append(line_, cells);
    out_.Write(line_);
    out_.RecordDone();
}

void JsonWriter::End() {
    out_.Write("\n]");
    if (trailing_.is_object()) {
        for (const auto &member : trailing_.items()) {
            out_.Write(",");
            out_.Write(nlohmann::json(member.key()).dump());
            out_.Write(":");
            out_.Write(member.value().dump());
        }
    }
    out_.Write("}\n");
    open_ = false;
}

void JsonWriter::Abort(std::string_view reason) {
    if (!open_) {
        return;
    }
    out_.Write("\n],\"error\":");
    // The reason may quote a text the user typed, which need not be UTF-8.
    out_.Write(
        nlohmann::json(reason).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    out_.Write("}\n");
    open_ = false;
}

} // namespace resivo
