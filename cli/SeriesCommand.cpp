#include "cli/SeriesCommand.h"

#include "cli/CliError.h"
#include "cli/SeriesValidator.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"
#include "inputs/InputsJson.h"
#include "inputs/MessageText.h"
#include "inputs/TextReading.h"
#include "records/OutputFormat.h"
#include "records/SeriesColumns.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli series E24
  resivo-cli series E96 --range 10k..20k --format csv
  resivo-cli series e192 --range 1..10 --format json)";

} // namespace

CLI::App *SeriesCommand::Declare(CLI::App &program) {
    return program.add_subcommand(
        std::string(Name), "The values of a standard series with their texts and marking codes");
}

SeriesCommand::SeriesCommand(CLI::App &program)
    : command_(Declare(program)) {
    command_->add_option("NAME", name_, "E3, E6, E12, E24, E48, E96 or E192 (any letter case)")
        ->required()
        ->check(SeriesValidator());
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
    const Interval range = ReadRange(InputKey::Range, range_, Quantity::Resistance);
    std::vector<double> values;
    try {
        values = SeriesValues(series, range.min, range.max);
    } catch (const DesignInputError &error) {
        throw OptionError("--range", Quoted(range_) + ": " + MessageOf(error));
    }
    RecordColumns<SeriesEntry> columns = SeriesColumns();
    const auto writer =
        MakeWriter(format_.Chosen(), {columns.Columns(), SeriesInputsJson(series, range)}, out);
    writer->Begin();
    for (const double value : values) {
        columns.Write(*writer, SeriesEntryOf(value, series));
    }
    writer->End();
}

} // namespace resivo
