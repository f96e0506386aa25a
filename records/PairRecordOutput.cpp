#include "records/PairRecordOutput.h"

#include "inputs/InputsJson.h"

#include <utility>

namespace resivo {

void WritePairRecord(OutputFormat format, const PairPlan &plan, const PairRecord &record,
                     OutputStream &out) {
    RecordColumns<PairRecord> columns =
        PairColumns(record.monteCarlo.has_value(), plan.window.has_value());
    WriterSettings settings{columns.Columns(),
                            PairInputsJson(plan.r1, plan.r2, plan.conditions, plan.tolerances,
                                           plan.monteCarlo, plan.window),
                            TableWriter::Layout::Fields};
    if (record.monteCarlo && record.monteCarlo->histogram) {
        settings.trailing["histogram"] = HistogramJson(*record.monteCarlo->histogram);
    }
    const auto writer = MakeWriter(format, std::move(settings), out);
    writer->Begin();
    columns.Write(*writer, record);
    writer->End();
}

} // namespace resivo
