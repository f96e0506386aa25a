#include "records/JsonRecord.h"

#include "records/NumberText.h"

#include <nlohmann/json.hpp>

namespace resivo {

namespace {

void AppendString(std::string &out, std::string_view text) {
    out += nlohmann::json(text).dump();
}

} // namespace

JsonRecord::JsonRecord(const std::vector<Column> &columns) {
    keys_.reserve(columns.size());
    for (const Column &column : columns) {
        std::string key(keys_.empty() ? "{" : ",");
        AppendString(key, column.key);
        key += ':';
        keys_.push_back(std::move(key));
    }
}

void JsonRecord::Append(std::string &out, std::span<const Cell> cells) const {
    if (cells.empty()) {
        out += "{}";
        return;
    }
    for (std::size_t index = 0; index < cells.size(); ++index) {
        out += keys_[index];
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

} // namespace resivo
