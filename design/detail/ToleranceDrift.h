#pragma once

#include "design/DesignTypes.h"

namespace resivo::detail {

// How far the range reaches from ReferenceTemperature, °C, on either side.
double LargestExcursion(Interval range);

// Each tolerance plus its drift, tcr × LargestExcursion(temperature): the bands every analysis
// takes (EffectiveTolerances is this for the engine's callers). Internal to the engine.
ResistorTolerances WidenedByDrift(const ResistorTolerances &tolerances);

// The pin draws no current anywhere in its range (HasNoPinCurrent is this for the callers).
inline bool DrawsNoPinCurrent(const DividerConditions &conditions) {
    return conditions.ipin == 0.0 && conditions.ipinRange.min == 0.0 &&
           conditions.ipinRange.max == 0.0;
}

} // namespace resivo::detail
