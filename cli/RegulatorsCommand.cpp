#include "cli/RegulatorsCommand.h"

#include "cli/OutputFormat.h"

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

// Indexed by Topology.
constexpr std::array<std::string_view, 2> TopologyNames{"feedback", "adjust"};

// Every field, for CSV and JSON and for a single entry in a table.
const std::vector<Column> AllColumns{
    {"name", CellKind::Text},     {"topology", CellKind::Text},    {"vref_min", CellKind::Voltage},
    {"vref", CellKind::Voltage},  {"vref_max", CellKind::Voltage}, {"ipin_min", CellKind::Current},
    {"ipin", CellKind::Current},  {"ipin_max", CellKind::Current}, {"maker", CellKind::Text},
    {"document", CellKind::Text}, {"revision", CellKind::Text},    {"title", CellKind::Text},
    {"table", CellKind::Text},    {"note", CellKind::Text},        {"origin", CellKind::Text},
};

// A table of many entries keeps to what fits beside each other on a screen.
constexpr std::size_t TableColumns = 11;

Cell FigureCell(const std::optional<double> &figure) {
    return figure ? Cell(*figure) : Cell();
}

std::vector<Cell> CellsOf(const Regulator &entry) {
    return {std::string_view(entry.name),
            TopologyNames[static_cast<std::size_t>(entry.topology)],
            FigureCell(entry.vref.min),
            entry.vref.typical,
            FigureCell(entry.vref.max),
            FigureCell(entry.ipin.min),
            entry.ipin.typical,
            FigureCell(entry.ipin.max),
            std::string_view(entry.source.maker),
            std::string_view(entry.source.document),
            std::string_view(entry.source.revision),
            std::string_view(entry.source.title),
            std::string_view(entry.source.table),
            entry.note.empty() ? Cell() : Cell(std::string_view(entry.note)),
            std::string_view(entry.origin)};
}

} // namespace

RegulatorsCommand::RegulatorsCommand(CLI::App &program)
    : command_(program.add_subcommand(
          "regulators", "The regulators and references presets can name, with their figures "
                        "and the data sheets they come from")) {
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
    std::vector<Column> columns = AllColumns;
    if (format == OutputFormat::Table && !oneInATable) {
        columns.resize(TableColumns);
    }
    nlohmann::ordered_json inputs{{"files", regulators_.FilesInput()}};
    if (!names_.empty()) {
        inputs["names"] = names_;
    }
    const auto writer =
        MakeWriter(format,
                   {columns, std::move(inputs),
                    oneInATable ? TableWriter::Layout::Fields : TableWriter::Layout::Rows},
                   out);
    writer->Begin();
    for (const Regulator *entry : entries) {
        std::vector<Cell> cells = CellsOf(*entry);
        cells.resize(columns.size());
        writer->Write(cells);
    }
    writer->End();
}

} // namespace resivo
