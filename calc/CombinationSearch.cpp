#include "calc/CombinationSearch.h"

#include "calc/CheckedMath.h"

#include <stdexcept>

namespace resivo {

void SearchCombinations(const SearchInputs &inputs, Precision series,
                        ResistorCombinationList &list) {
    const double ratioMax = CheckedSubtract(CheckedDivide(inputs.VoutMax, inputs.VsenseMax), 1.0);
    const double ratioMin = CheckedSubtract(CheckedDivide(inputs.VoutMin, inputs.VsenseMin), 1.0);
    const std::span<const double> table = SeriesOf(series);
    const PrecisionBand band = BandOf(series);

    std::uint32_t count = list.count.load(std::memory_order_relaxed);
    if (count + table.size() * table.size() > CombinationCapacity) {
        throw std::length_error("SearchCombinations: the list has no room for a full search");
    }
    for (const double r1 : table) {
        const double r1Min = r1 * band.low;
        const double r1Max = r1 * band.high;
        for (const double r2 : table) {
            const double r2Min = r2 * band.low;
            const double r2Max = r2 * band.high;
            const double lowestRatio = r1Min / r2Max;
            if (lowestRatio < ratioMin) {
                continue;
            }
            const double highestRatio = r1Max / r2Min;
            if (highestRatio > ratioMax) {
                continue;
            }
            const ResistorCombination record{
                r1,
                r2,
                CheckedMultiply(r1 / r2 + 1.0, inputs.Vsense),
                CheckedMultiply(lowestRatio + 1.0, inputs.VsenseMin),
                CheckedMultiply(highestRatio + 1.0, inputs.VsenseMax),
            };
            list.records[count++] = record;
        }
    }
    list.count.store(count, std::memory_order_release);
}

} // namespace resivo
