#pragma once

#include "inputs/DesignReading.h"
#include "records/OutputFormat.h"
#include "records/PairColumns.h"

namespace resivo {

// A pair's record as resivo-cli forward writes it: the pair's columns, its JSON inputs, the
// table laid out as fields, and in JSON the run's histogram after the records. The designer's
// Check a pair writes with it too, so the two cannot show a pair apart.
void WritePairRecord(OutputFormat format, const PairPlan &plan, const PairRecord &record,
                     OutputStream &out);

} // namespace resivo
