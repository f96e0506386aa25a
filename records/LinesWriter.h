#pragma once

#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <string>

namespace resivo {

// The main window's listing line, "R1 = 4.7K,  R2 = 1.5K;    Vout = 3.3067 V   ( 3.0679 ~ 3.5705)":
// both resistors in kilo-ohms by NumberToText, the three outputs by FormatVolts. Reads the
// first five cells, r1, r2, vout, vout_min, vout_max; no heading.
class LinesWriter : public RecordWriter {
public:
    // ohmsPerUnit: how many ohms one unit of the records' resistances is, 1000 when they are
    // already in kilo-ohms (then they are written exactly as given), 1 when in ohms.
    LinesWriter(std::vector<Column> columns, double ohmsPerUnit, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

private:
    double KiloOhms(double resistance) const;

    double ohmsPerUnit_;
    OutputStream &out_;
    std::string line_;
};

} // namespace resivo
