#pragma once

#include "design/design.h"
#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <cstdint>
#include <string>

namespace resivo {

// The unit of the resistances a search's records hold.
enum class ResistanceUnit : std::uint8_t { Ohm, KiloOhm };

// The main window searches kilo-ohm values, and its listing's digits are those of its doubles:
// 4.7 / 1.5 and 4700 / 1500 may differ in the last bit, and so may a pair at the window's edge.
// Where only the ratio counts (no pin current, no limit that reads the resistances' unit) this
// hands the search the main window's own doubles, each ohm value divided by 1000, and returns
// KiloOhm; otherwise it leaves the inputs alone and returns Ohm. The lines format's one rewrite
// of a search, made on the inputs it is given. A search with legs of two parts keeps its ohms,
// which the parts' texts are written in.
ResistanceUnit UseListingUnit(DesignSearchInputs &search);

// The main window's listing line, "R1 = 4.7K,  R2 = 1.5K;    Vout = 3.3067 V   ( 3.0679 ~
// 3.5705)": both resistors in kilo-ohms by NumberToText, the three outputs by FormatVolts.
// Reads the first five cells, r1, r2, vout, vout_min, vout_max; no heading. A design of more
// than two resistors adds its legs' parts, "   R1: 4K7+150R  R2: 1K5", when the columns hold
// r1_parts, r2_parts and parts.
class LinesWriter : public RecordWriter {
public:
    // unit: the unit of the records' resistances; kilo-ohms are written exactly as given.
    LinesWriter(std::vector<Column> columns, ResistanceUnit unit, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

private:
    double KiloOhms(double resistance) const;

    ResistanceUnit unit_;
    OutputStream &out_;
    std::size_t partsColumn_ = 0; // r1_parts, then r2_parts and parts; 0: none
    std::string line_;
};

} // namespace resivo
