#pragma once

namespace resivo {

// One accepted pair of the combination search: nominal values in kilo-ohms, outputs in volts.
struct ResistorCombination {
    double R1;
    double R2;
    double Vout;    // (R1 ÷ R2 + 1) × Vsense
    double VoutMin; // (R1Min ÷ R2Max + 1) × VsenseMin
    double VoutMax; // (R1Max ÷ R2Min + 1) × VsenseMax
};

} // namespace resivo
