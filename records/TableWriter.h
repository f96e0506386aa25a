#pragma once

#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <string>
#include <vector>

namespace resivo {

// Aligned columns for a reader at a terminal: SI-prefixed values ("4.7 kΩ", "3.3067 V"), numbers
// right-aligned, a heading line of the column keys. Rows of numbers only have fixed widths and
// stream; rows with texts are held until End so each column fits its longest text. The Fields
// layout writes one "key  value" line per column instead, for a single wide record.
class TableWriter : public RecordWriter {
public:
    enum class Layout : bool { Rows, Fields };

    TableWriter(std::vector<Column> columns, Layout layout, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

    // The table text of one cell of a column of that kind.
    static std::string CellText(const Cell &cell, CellKind kind);
    // The same, with fewer digits where it would be wider than `width` display columns (a
    // value beyond pico or tera, such as rounding noise).
    static std::string FittedText(const Cell &cell, CellKind kind, std::size_t width);

private:
    bool Streams() const noexcept;
    void WriteRow(const std::vector<std::string> &texts);
    void WriteHeading();
    void WriteFields();

    Layout layout_;
    OutputStream &out_;
    std::vector<std::size_t> widths_;
    std::vector<std::vector<std::string>> heldRows_;
};

} // namespace resivo
