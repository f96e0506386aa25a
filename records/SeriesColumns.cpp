#include "records/SeriesColumns.h"

namespace resivo {

namespace {

Cell OptionalText(const std::optional<std::string> &text) {
    return text ? Cell(std::string_view(*text)) : Cell();
}

} // namespace

SeriesEntry SeriesEntryOf(double value, ESeries series) {
    const int digits = SignificantDigitsOf(series);
    return {value, FormatRkm(value, digits), FormatSi(value, Quantity::Resistance, digits),
            MarkingCodeOf(value, series), series == ESeries::E96 ? Eia96Code(value) : std::nullopt};
}

RecordColumns<SeriesEntry> SeriesColumns() {
    return RecordColumns<SeriesEntry>({
        {{"value", CellKind::Resistance},
         [](const SeriesEntry &e) {
             return Cell(e.value);
         }},
        {{"rkm", CellKind::Text},
         [](const SeriesEntry &e) {
             return Cell(e.rkm);
         }},
        {{"si", CellKind::Text},
         [](const SeriesEntry &e) {
             return Cell(e.si);
         }},
        {{"code", CellKind::Text},
         [](const SeriesEntry &e) {
             return OptionalText(e.code);
         }},
        {{"eia96", CellKind::Text},
         [](const SeriesEntry &e) {
             return OptionalText(e.eia96);
         }},
    });
}

} // namespace resivo
