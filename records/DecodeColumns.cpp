#include "records/DecodeColumns.h"

namespace resivo {

RecordColumns<DecodeEntry> DecodeColumns() {
    return RecordColumns<DecodeEntry>({
        {{"text", CellKind::Text},
         [](const DecodeEntry &e) {
             return Cell(e.text);
         }},
        {{"kind", CellKind::Text},
         [](const DecodeEntry &e) {
             return Cell(NameOf(e.reading.kind));
         }},
        {{"value", CellKind::Resistance},
         [](const DecodeEntry &e) {
             return Cell(e.reading.value);
         }},
    });
}

} // namespace resivo
