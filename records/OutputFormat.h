#pragma once

#include "records/LinesWriter.h"
#include "records/OutputStream.h"
#include "records/RecordWriter.h"
#include "records/TableWriter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace resivo {

enum class OutputFormat : std::uint8_t { Table, Csv, Json, Ndjson, Lines };

std::string_view NameOf(OutputFormat format);
std::optional<OutputFormat> FormatNamed(std::string_view name);

// The names of the formats, in order, for an option's list of choices.
std::vector<std::string> FormatNames(std::span<const OutputFormat> formats);

struct WriterSettings {
    std::vector<Column> columns;
    nlohmann::ordered_json inputs;                          // JSON's "inputs" object
    TableWriter::Layout layout = TableWriter::Layout::Rows; // for tables
    ResistanceUnit unit = ResistanceUnit::Ohm;              // for lines
    // JSON's members after "records", in order (an object; null for none): figures of the
    // whole run rather than of a record, which the other formats have no place for.
    nlohmann::ordered_json trailing = nullptr;
};

std::unique_ptr<RecordWriter> MakeWriter(OutputFormat format, WriterSettings settings,
                                         OutputStream &out);

} // namespace resivo
