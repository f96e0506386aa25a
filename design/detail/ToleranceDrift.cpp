#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>

namespace resivo::detail {

double LargestExcursion(Interval range) {
    return std::max(std::fabs(range.min - ReferenceTemperature),
                    std::fabs(range.max - ReferenceTemperature));
}

ResistorTolerances WidenedByDrift(const ResistorTolerances &tolerances) {
    const double excursion = LargestExcursion(tolerances.temperature);
    // adding a zero drift leaves each tolerance the very double it was
    return {tolerances.r1 + tolerances.tcr1 * excursion,
            tolerances.r2 + tolerances.tcr2 * excursion};
}

} // namespace resivo::detail
