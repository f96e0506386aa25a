#include "designer/RecordExport.h"

#include "designer/DesignFile.h"
#include "records/OutputFormat.h"
#include "records/SearchColumns.h"
#include "records/StringOutput.h"

namespace resivo {

namespace {

std::string Written(OutputFormat format, const DesignPlan &plan,
                    const std::vector<DesignRecord> &records) {
    const Criterion criterion = plan.search.criterion;
    RecordColumns<DesignRecord> columns = SearchColumns(criterion);
    StringOutput out;
    WriterSettings settings;
    settings.columns = columns.Columns();
    settings.inputs = DesignFile::Inputs(plan);
    const auto writer = MakeWriter(format, std::move(settings), out);
    writer->Begin();
    for (const DesignRecord &record : records) {
        columns.Write(*writer, record);
    }
    writer->End();
    return out.Take();
}

} // namespace

std::string RecordExport::Csv(const DesignPlan &plan, const std::vector<DesignRecord> &records) {
    return Written(OutputFormat::Csv, plan, records);
}

std::string RecordExport::Json(const DesignPlan &plan, const std::vector<DesignRecord> &records) {
    return Written(OutputFormat::Json, plan, records);
}

} // namespace resivo
