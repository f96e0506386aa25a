#include "cli/RegulatorsCommand.h"

#include "records/OutputFormat.h"
#include "records/RegulatorColumns.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples =
    R"(A lowest or highest pin current the data sheet does not give is empty (null in JSON) and
taken as 0 in a design: the data sheet's sign gives the current's direction. The figures are
those of the table named, mostly at 25 °C.

A file of your own (resivo/regulators.json in your configuration folder: $XDG_CONFIG_HOME,
else ~/.config; %APPDATA% on Windows; or one named by --regulators) holds entries such as
  {"regulators": [{"name": "MY-BUCK", "topology": "feedback",
    "vref": {"min": 0.792, "typ": 0.8, "max": 0.808},
    "ipin": {"min": null, "typ": 10e-9, "max": 100e-9},
    "source": {"title": "...", "maker": "...", "document": "...", "revision": "...",
               "table": "..."}, "note": "..."}]}
in volts and amperes, "note" optional. An entry replaces a built-in one of the same name.

Examples:
  resivo-cli regulators
  resivo-cli regulators LM317 TL431
  resivo-cli regulators --format csv --regulators my-parts.json
  resivo-cli forward 240 720 --regulator LM317
  resivo-cli search --vout 5 --vout-tol 2% --regulator TL431A --vref-tol 0.5%)";

} // namespace

CLI::App *RegulatorsCommand::Declare(CLI::App &program) {
    return program.add_subcommand(
        std::string(Name), "The regulators and references presets can name, with their figures "
                           "and the data sheets they come from");
}

RegulatorsCommand::RegulatorsCommand(CLI::App &program)
    : command_(Declare(program)) {
    command_
        ->add_option("NAME", names_,
                     "Only these regulators (any letter case); a table of one shows every field")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    regulators_.AddTo(*command_, false);
    format_.AddTo(*command_, Formats);
    command_->footer(std::string(Examples));
}

bool RegulatorsCommand::Chosen() const {
    return command_->parsed();
}

void RegulatorsCommand::Run(OutputStream &out) const {
    const RegulatorLibrary library = regulators_.Library();
    std::vector<const Regulator *> entries;
    for (const std::string &name : names_) {
        entries.push_back(&RegulatorOptions::Named(library, name, "NAME"));
    }
    if (names_.empty()) {
        for (const Regulator &entry : library.Entries()) {
            entries.push_back(&entry);
        }
    }

    const OutputFormat format = format_.Chosen();
    const bool oneInATable = format == OutputFormat::Table && entries.size() == 1;
    RecordColumns<Regulator> columns =
        RegulatorColumns(format != OutputFormat::Table || oneInATable);
    const auto writer =
        MakeWriter(format,
                   {columns.Columns(), RegulatorsInputsJson(regulators_.FileTexts(), names_),
                    oneInATable ? TableWriter::Layout::Fields : TableWriter::Layout::Rows},
                   out);
    writer->Begin();
    for (const Regulator *entry : entries) {
        columns.Write(*writer, *entry);
    }
    writer->End();
}

} // namespace resivo
