#include "calc/OutputVoltage.h"

#include "calc/CheckedMath.h"
#include "calc/DividerOutput.h"

namespace resivo {

double NominalOutputVoltage(double r1, double r2, double vsense) {
    return CheckedDivide(CheckedMultiply(CheckedAdd(r1, r2), vsense), r2);
}

OutputVoltageRange OutputVoltageRangeOf(double r1, double r2, double vsenseMin, double vsenseMax,
                                        Precision r1Precision, Precision r2Precision) {
    const PrecisionBand r1Band = BandOf(r1Precision);
    const PrecisionBand r2Band = BandOf(r2Precision);
    OutputVoltageRange range{};
    range.R1Min = CheckedMultiply(r1, r1Band.low);
    range.R1Max = CheckedMultiply(r1, r1Band.high);
    range.R2Min = CheckedMultiply(r2, r2Band.low);
    range.R2Max = CheckedMultiply(r2, r2Band.high);
    range.VoutMin = DividerOutput<CheckedArithmetic>(range.R1Min, range.R2Max, vsenseMin);
    range.VoutMax = DividerOutput<CheckedArithmetic>(range.R1Max, range.R2Min, vsenseMax);
    return range;
}

} // namespace resivo
