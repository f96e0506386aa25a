#pragma once

#include "records/RecordWriter.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace resivo {

// One column of a kind of record: its key and kind, and how a record's cell is read.
template <typename Record>
struct RecordColumn {
    Column column;
    Cell (*cell)(const Record &record);
};

// The columns of one kind of record and the cells of each record, filled into one buffer that
// serves every record, so writing a record allocates nothing.
template <typename Record>
class RecordColumns {
public:
    explicit RecordColumns(std::vector<RecordColumn<Record>> columns)
        : columns_(std::move(columns))
        , cells_(columns_.size()) {}

    // What a writer is made with.
    std::vector<Column> Columns() const {
        std::vector<Column> columns;
        columns.reserve(columns_.size());
        for (const RecordColumn<Record> &column : columns_) {
            columns.push_back(column.column);
        }
        return columns;
    }

    // The record's cells in column order, valid until the next call; texts are borrowed from
    // the record.
    std::span<const Cell> CellsOf(const Record &record) {
        for (std::size_t index = 0; index < columns_.size(); ++index) {
            cells_[index] = columns_[index].cell(record);
        }
        return cells_;
    }

    void Write(RecordWriter &writer, const Record &record) { writer.Write(CellsOf(record)); }

private:
    std::vector<RecordColumn<Record>> columns_;
    std::vector<Cell> cells_;
};

} // namespace resivo
