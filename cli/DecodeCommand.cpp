#include "cli/DecodeCommand.h"

#include "cli/CliError.h"
#include "cli/OptionText.h"
#include "cli/OutputFormat.h"
#include "design/DesignError.h"
#include "design/ValueText.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli decode 4K7 103 1002 01C 68X "4.7 kΩ"
  resivo-cli decode 4R7 R47 10R --format csv)";

const std::vector<Column> DecodeColumns{
    {"text", CellKind::Text},
    {"kind", CellKind::Text},
    {"value", CellKind::Resistance},
};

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
            RequireDesignResistance("decode", text, values.back().value);
        } catch (const ValueTextError &error) {
            throw OptionError("decode", error.what());
        }
    }

    nlohmann::ordered_json inputs{{"texts", texts_}};
    const OutputFormat format = format_.Chosen();
    const auto writer = MakeWriter(format, {DecodeColumns, std::move(inputs)}, out);
    writer->Begin();
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        const std::array<Cell, 3> cells{std::string_view(texts_[index]), NameOf(values[index].kind),
                                        values[index].value};
        writer->Write(cells);
    }
    writer->End();
}

} // namespace resivo
