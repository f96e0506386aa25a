#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

#include <optional>

namespace resivo {

// What is known of one pair: its analysis, and a Monte Carlo run when one was asked for.
struct PairRecord {
    double r1;
    double r2;
    PairAnalysis analysis;
    std::optional<MonteCarloResult> monteCarlo;
};

// The columns of a pair's record: nominal, worst case, current, RSS and powers, then the Monte
// Carlo points with a run, then its yield with a window; then, as they came, R1's current
// (signed, the pin current included), the impedance R1 ∥ R2 the sense pin sees and the total
// R1 + R2, and with a run its mean and σ.
RecordColumns<PairRecord> PairColumns(bool monteCarlo, bool yield);

} // namespace resivo
