#pragma once

#include "calc/Series.h"

namespace resivo {

// The divider R1 (output to sense node) over R2 (sense node to ground), with the regulator
// holding the sense node at Vsense. Every step is checked: a division by zero, an invalid
// operation or an overflow raises CalculationError and nothing is returned.

// (R1 + R2) × Vsense ÷ R2, in that order.
double NominalOutputVoltage(double r1, double r2, double vsense);

struct OutputVoltageRange {
    double R1Min, R1Max, R2Min, R2Max, VoutMin, VoutMax;
};

// The lowest output pairs the smallest R1 with the largest R2 and the lowest reference, the
// highest the other way round; each resistor has its own band.
OutputVoltageRange OutputVoltageRangeOf(double r1, double r2, double vsenseMin, double vsenseMax,
                                        Precision r1Precision, Precision r2Precision);

// The verdicts on a window around a nominal value; equality passes both.
inline bool LowerBoundHolds(double lower, double nominal) {
    return lower <= nominal;
}
inline bool UpperBoundHolds(double upper, double nominal) {
    return upper >= nominal;
}

} // namespace resivo
