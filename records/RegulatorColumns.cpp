#include "records/RegulatorColumns.h"

#include "inputs/ChoiceNames.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace resivo {

namespace {

// The name, the topology and the six figures.
constexpr std::size_t ScreenColumns = 11;

Cell FigureCell(const std::optional<double> &figure) {
    return figure ? Cell(*figure) : Cell();
}

Cell TextCell(const std::string &text) {
    return text.empty() ? Cell() : Cell(std::string_view(text));
}

nlohmann::ordered_json TextList(std::span<const std::string> texts) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string &text : texts) {
        list.push_back(text);
    }
    return list;
}

} // namespace

RecordColumns<Regulator> RegulatorColumns(bool all) {
    std::vector<RecordColumn<Regulator>> columns{
        {{"name", CellKind::Text},
         [](const Regulator &e) {
             return Cell(std::string_view(e.name));
         }},
        {{"topology", CellKind::Text},
         [](const Regulator &e) {
             return Cell(NameOf(e.topology));
         }},
        {{"vref_min", CellKind::Voltage},
         [](const Regulator &e) {
             return FigureCell(e.vref.min);
         }},
        {{"vref", CellKind::Voltage},
         [](const Regulator &e) {
             return Cell(e.vref.typical);
         }},
        {{"vref_max", CellKind::Voltage},
         [](const Regulator &e) {
             return FigureCell(e.vref.max);
         }},
        {{"ipin_min", CellKind::Current},
         [](const Regulator &e) {
             return FigureCell(e.ipin.min);
         }},
        {{"ipin", CellKind::Current},
         [](const Regulator &e) {
             return Cell(e.ipin.typical);
         }},
        {{"ipin_max", CellKind::Current},
         [](const Regulator &e) {
             return FigureCell(e.ipin.max);
         }},
        {{"maker", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.source.maker);
         }},
        {{"document", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.source.document);
         }},
        {{"revision", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.source.revision);
         }},
        {{"title", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.source.title);
         }},
        {{"table", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.source.table);
         }},
        {{"note", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.note);
         }},
        {{"origin", CellKind::Text},
         [](const Regulator &e) {
             return TextCell(e.origin);
         }},
    };
    if (!all) {
        columns.resize(ScreenColumns);
    }
    return RecordColumns<Regulator>(std::move(columns));
}

nlohmann::ordered_json RegulatorsInputsJson(std::span<const std::string> files,
                                            std::span<const std::string> names) {
    nlohmann::ordered_json inputs{{"files", TextList(files)}};
    if (!names.empty()) {
        inputs["names"] = TextList(names);
    }
    return inputs;
}

} // namespace resivo
