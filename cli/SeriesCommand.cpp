#include "cli/SeriesCommand.h"

#include "cli/CliError.h"
#include "cli/JsonWriter.h"
#include "cli/MessageText.h"
#include "cli/OptionText.h"
#include "cli/OutputFormat.h"
#include "design/DesignError.h"
#include "design/MarkingCode.h"
#include "design/StandardSeries.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli series E24
  resivo-cli series E96 --range 10k..20k --format csv
  resivo-cli series e192 --range 1..10 --format json)";

const std::vector<Column> SeriesColumns{
    {"value", CellKind::Resistance}, {"rkm", CellKind::Text},   {"si", CellKind::Text},
    {"code", CellKind::Text},        {"eia96", CellKind::Text},
};

Cell OptionalText(const std::optional<std::string> &text) {
    return text ? Cell(std::string_view(*text)) : Cell();
}

// The RKM text of a value that reads back to it through decode as well: "10R", the shortest
// text of 10 Ω, is the EIA-96 code of 1.24 Ω there, and "10R0" is 10 Ω in both readings.
std::string SelfReadingRkm(double value, int digits) {
    std::string rkm = FormatRkm(value, digits);
    if (DecodeResistorText(rkm).value != value) {
        rkm += '0';
    }
    return rkm;
}

} // namespace

SeriesCommand::SeriesCommand(CLI::App &program)
    : command_(program.add_subcommand(
          "series", "The values of a standard series with their texts and marking codes")) {
    command_->add_option("NAME", name_, "E3, E6, E12, E24, E48, E96 or E192 (any letter case)")
        ->required()
        ->check(CLI::Validator(
            [](std::string &name) -> std::string {
                return SeriesNamed(name) ? std::string()
                                         : Quoted(name) + " is not a series: expected E3, E6, "
                                                          "E12, E24, E48, E96 or E192";
            },
            ""));
    command_->add_option("--range", range_, "Values from MIN to MAX")
        ->type_name("MIN..MAX")
        ->default_str(range_);
    format_.AddTo(*command_, Formats);
    command_->footer(std::string(Examples));
}

bool SeriesCommand::Chosen() const {
    return command_->parsed();
}

void SeriesCommand::Run(OutputStream &out) const {
    const ESeries series = *SeriesNamed(name_);
    const Interval range = OptionRange("--range", range_, Quantity::Resistance);
    std::vector<double> values;
    try {
        values = SeriesValues(series, range.min, range.max);
    } catch (const DesignInputError &error) {
        throw OptionError("--range", Quoted(range_) + ": " + error.what());
    }
    const int digits = SignificantDigitsOf(series);

    nlohmann::ordered_json inputs{{"series", NameOf(series)},
                                  {"range", JsonWriter::RangeInput(range)}};
    const OutputFormat format = format_.Chosen();
    const auto writer = MakeWriter(format, {SeriesColumns, std::move(inputs)}, out);
    writer->Begin();
    for (const double value : values) {
        const std::string rkm = SelfReadingRkm(value, digits);
        const std::string si = FormatSi(value, Quantity::Resistance, digits);
        const std::optional<std::string> code = MarkingCodeOf(value, series);
        const std::optional<std::string> eia96 =
            series == ESeries::E96 ? Eia96Code(value) : std::nullopt;
        const std::array<Cell, 5> cells{value, std::string_view(rkm), std::string_view(si),
                                        OptionalText(code), OptionalText(eia96)};
        writer->Write(cells);
    }
    writer->End();
}

} // namespace resivo
