#include "cli/DecodeCommand.h"

#include "cli/CliError.h"
#include "design/DesignError.h"
#include "design/QuantityText.h"
#include "inputs/InputsJson.h"
#include "records/DecodeColumns.h"
#include "records/OutputFormat.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli decode 4K7 103 1002 01C 68X "4.7 kΩ"
  resivo-cli decode 4R7 R47 10R --format csv)";

// A printed code as decode reads it, and when the same text is an RKM code of another value
// ("10R": EIA-96 1.24 Ω, RKM 10 Ω), that reading after it, so nobody takes the wrong one
// without seeing the other. Both lie in the engine's bounds: DecodeResistorText refuses what
// does not, and the RKM reading of an EIA-96 code ("NNR") is 1 … 99 Ω.
std::vector<ParsedValue> ReadingsOf(std::string_view text) {
    const ParsedValue printed = DecodeResistorText(text);
    if (printed.kind != ValueTextKind::Eia96) {
        return {printed};
    }
    try {
        const ParsedValue typed = ParseValueText(text, Quantity::Resistance);
        if (typed.value != printed.value) {
            return {printed, typed};
        }
    } catch (const ValueTextError &) {
        // only the code's reading
    }
    return {printed};
}

} // namespace

CLI::App *DecodeCommand::Declare(CLI::App &program) {
    return program.add_subcommand(
        std::string(Name),
        "The resistance of RKM texts, SI texts and printed marking codes: three or "
        "four digits are a marking code (\"103\" is 10 kΩ), two digits and a letter "
        "an EIA-96 code (\"01C\"); a code that is an RKM text of another value as "
        "well (\"10R\") shows both readings, the code's first");
}

DecodeCommand::DecodeCommand(CLI::App &program)
    : command_(Declare(program)) {
    command_->add_option("TEXT", texts_, "Texts to read")
        ->required()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    format_.AddTo(*command_, Formats);
    command_->footer(std::string(Examples));
}

bool DecodeCommand::Chosen() const {
    return command_->parsed();
}

void DecodeCommand::Run(OutputStream &out) const {
    std::vector<DecodeEntry> readings;
    readings.reserve(texts_.size());
    for (const std::string &text : texts_) {
        try {
            for (const ParsedValue &parsed : ReadingsOf(text)) {
                readings.push_back({text, parsed});
            }
        } catch (const ValueTextError &error) {
            throw OptionError("decode", MessageOf(error));
        }
    }

    RecordColumns<DecodeEntry> columns = DecodeColumns();
    const auto writer =
        MakeWriter(format_.Chosen(), {columns.Columns(), DecodeInputsJson(texts_)}, out);
    writer->Begin();
    for (const DecodeEntry &reading : readings) {
        columns.Write(*writer, reading);
    }
    writer->End();
}

} // namespace resivo
