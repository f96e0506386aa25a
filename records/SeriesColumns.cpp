#include "records/SeriesColumns.h"

namespace resivo {

namespace {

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

SeriesEntry SeriesEntryOf(double value, ESeries series) {
    const int digits = SignificantDigitsOf(series);
    return {value, SelfReadingRkm(value, digits), FormatSi(value, Quantity::Resistance, digits),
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
