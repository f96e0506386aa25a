#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

namespace resivo {

// The columns of a search's records: the seven of every criterion, then the RSS range of the
// RSS criterion or the yield of the yield criterion; then the impedance R1 ∥ R2 and the total
// R1 + R2 (without `legs`, not), and with `power` each resistor's dissipation at nominal
// (r1_power, r2_power), and with `parts` each leg's resistors (r1_parts, r2_parts: RKM texts
// joined by "+" or "||", "4K7+150R") and how many resistors the design has (parts).
RecordColumns<DesignRecord> SearchColumns(Criterion criterion, bool power = false, bool legs = true,
                                          bool parts = true);

} // namespace resivo
