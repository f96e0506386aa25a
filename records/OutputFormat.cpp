#include "records/OutputFormat.h"

#include "inputs/ChoiceNames.h"
#include "records/CsvWriter.h"
#include "records/JsonWriter.h"
#include "records/NdjsonWriter.h"

#include <array>
#include <utility>

namespace resivo {

namespace {

// Indexed by OutputFormat.
constexpr std::array<std::string_view, 5> Names{"table", "csv", "json", "ndjson", "lines"};

} // namespace

std::string_view NameOf(OutputFormat format) {
    return Names[static_cast<std::size_t>(format)];
}

std::optional<OutputFormat> FormatNamed(std::string_view name) {
    if (const std::optional<std::size_t> index = IndexNamed(Names, name)) {
        return static_cast<OutputFormat>(*index);
    }
    return std::nullopt;
}

std::vector<std::string> FormatNames(std::span<const OutputFormat> formats) {
    std::vector<std::string> names;
    for (const OutputFormat format : formats) {
        names.emplace_back(NameOf(format));
    }
    return names;
}

std::unique_ptr<RecordWriter> MakeWriter(OutputFormat format, WriterSettings settings,
                                         OutputStream &out) {
    switch (format) {
    case OutputFormat::Table:
        return std::make_unique<TableWriter>(std::move(settings.columns), settings.layout, out);
    case OutputFormat::Csv:
        return std::make_unique<CsvWriter>(std::move(settings.columns), out);
    case OutputFormat::Json:
        return std::make_unique<JsonWriter>(std::move(settings.columns), std::move(settings.inputs),
                                            out, std::move(settings.trailing));
    case OutputFormat::Ndjson:
        return std::make_unique<NdjsonWriter>(std::move(settings.columns), out);
    case OutputFormat::Lines:
        break;
    }
    return std::make_unique<LinesWriter>(std::move(settings.columns), settings.unit, out);
}

} // namespace resivo
