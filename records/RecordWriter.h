#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace resivo {

// What a column holds: it decides the unit of its SI text in a table.
enum class CellKind : std::uint8_t { Resistance, Voltage, Current, Power, Fraction, Text };

struct Column {
    std::string_view key; // the CSV header, the JSON key and the table heading
    CellKind kind;
};

// One field of a record: a number in its base unit, a text, or nothing (an empty CSV field, a
// JSON null). Texts are borrowed for the duration of the Write call.
struct Cell {
    enum class Type : std::uint8_t { Empty, Number, Text };

    Cell() = default;
    Cell(double value)
        : type(Type::Number)
        , number(value) {}
    Cell(std::string_view value)
        : type(Type::Text)
        , text(value) {}

    Type type = Type::Empty;
    double number = 0.0;
    std::string_view text;
};

// Writes records of fixed columns in one format. Begin, then any number of Write calls with one
// cell per column, then End.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<Column> columns);
    virtual ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    virtual void Begin() = 0;
    virtual void Write(std::span<const Cell> cells) = 0;
    virtual void End() = 0;

    const std::vector<Column> &Columns() const noexcept { return columns_; }

private:
    std::vector<Column> columns_;
};

} // namespace resivo
