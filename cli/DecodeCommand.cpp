#include "cli/DecodeCommand.h"

#include "cli/CliError.h"
#include "design/DesignError.h"
#include "design/ValueText.h"
#include "records/DecodeColumns.h"
#include "records/InputsJson.h"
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

} // namespace

DecodeCommand::DecodeCommand(CLI::App &program)
    : command_(program.add_subcommand(
          "decode", "The resistance of RKM texts, SI texts and printed marking codes: three or "
                    "four digits are a marking code (\"103\" is 10 kΩ), two digits and a letter "
                    "an EIA-96 code (\"01C\")")) {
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
    std::vector<ParsedValue> values;
    values.reserve(texts_.size());
    for (const std::string &text : texts_) {
        try {
            values.push_back(DecodeResistorText(text));
        } catch (const ValueTextError &error) {
            throw OptionError("decode", error.what());
        }
    }

    RecordColumns<DecodeEntry> columns = DecodeColumns();
    const auto writer =
        MakeWriter(format_.Chosen(), {columns.Columns(), DecodeInputsJson(texts_)}, out);
    writer->Begin();
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        columns.Write(*writer, {texts_[index], values[index]});
    }
    writer->End();
}

} // namespace resivo
