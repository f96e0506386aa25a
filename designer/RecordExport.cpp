#include "designer/RecordExport.h"

#include "designer/DesignFile.h"
#include "records/OutputFormat.h"
#include "records/StringOutput.h"

#include <array>

namespace resivo {

namespace {

// resivo-cli's search columns: the seven of every record, two of RSS or one of the yield.
std::vector<Column> SearchColumns(Criterion criterion) {
    std::vector<Column> columns{
        {"r1", CellKind::Resistance},    {"r2", CellKind::Resistance},
        {"vout", CellKind::Voltage},     {"vout_min", CellKind::Voltage},
        {"vout_max", CellKind::Voltage}, {"error", CellKind::Voltage},
        {"current", CellKind::Current},
    };
    if (criterion == Criterion::Rss) {
        columns.push_back({"rss_min", CellKind::Voltage});
        columns.push_back({"rss_max", CellKind::Voltage});
    }
    if (criterion == Criterion::Yield) {
        columns.push_back({"yield", CellKind::Fraction});
    }
    return columns;
}

std::size_t FillCells(std::array<Cell, 10> &cells, const DesignRecord &record,
                      Criterion criterion) {
    cells[0] = record.r1;
    cells[1] = record.r2;
    cells[2] = record.vout;
    cells[3] = record.voutMin;
    cells[4] = record.voutMax;
    cells[5] = record.error;
    cells[6] = record.current;
    if (criterion == Criterion::Rss) {
        cells[7] = record.rssMin;
        cells[8] = record.rssMax;
        return 9;
    }
    if (criterion == Criterion::Yield) {
        cells[7] = record.yield;
        return 8;
    }
    return 7;
}

std::string Written(OutputFormat format, const DesignPlan &plan,
                    const std::vector<DesignRecord> &records) {
    const Criterion criterion = plan.search.criterion;
    StringOutput out;
    const auto writer = MakeWriter(
        format,
        {SearchColumns(criterion), DesignFile::Inputs(plan), TableWriter::Layout::Rows, 1.0}, out);
    std::array<Cell, 10> cells{};
    writer->Begin();
    for (const DesignRecord &record : records) {
        const std::size_t count = FillCells(cells, record, criterion);
        writer->Write(std::span<const Cell>(cells.data(), count));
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
