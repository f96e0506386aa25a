#include "calc/CombinationSearch.h"

#include "calc/CheckedMath.h"
#include "calc/PairRunWalk.h"
#include "calc/SeriesPairTable.h"

#include <cmath>
#include <stdexcept>

namespace resivo {

namespace {

template <bool CheckOutputs>
double Output(double gain, double reference) {
    if constexpr (CheckOutputs) {
        return CheckedMultiply(gain, reference);
    } else {
        return gain * reference;
    }
}

// Writes the records of one R1 from out on and gives the position behind them. Everything the
// loop reads is held in locals: the records it writes are doubles too and could otherwise
// alias the inputs, which would be reloaded for every record.
template <bool CheckOutputs>
ResistorCombination *AppendRow(const SeriesPairTable &pairs, std::size_t r1, PairRun range,
                               const SearchInputs &inputs, ResistorCombination *out) {
    const double *values = pairs.Values().data();
    const double r1Value = values[r1];
    const double vsense = inputs.Vsense;
    const double vsenseMin = inputs.VsenseMin;
    const double vsenseMax = inputs.VsenseMax;
    const SeriesPairTable::Gains *gains = pairs.RowOf(r1);
    for (std::size_t r2 = range.first; r2 < range.end; ++r2) {
        *out++ = {r1Value, values[r2], Output<CheckOutputs>(gains[r2].nominal, vsense),
                  Output<CheckOutputs>(gains[r2].lowest, vsenseMin),
                  Output<CheckOutputs>(gains[r2].highest, vsenseMax)};
    }
    return out;
}

// When no reference times the largest gain overflows, no output can: the products need no
// check. Otherwise each output is checked, so only a pair that is really accepted raises.
bool OutputsCannotOverflow(const SearchInputs &inputs, const SeriesPairTable &pairs) {
    const double largest = pairs.LargestGain();
    return std::isfinite(largest * inputs.Vsense) && std::isfinite(largest * inputs.VsenseMin) &&
           std::isfinite(largest * inputs.VsenseMax);
}

template <bool CheckOutputs>
ResistorCombination *AppendAcceptedPairs(const SeriesPairTable &pairs, double ratioMin,
                                         double ratioMax, const SearchInputs &inputs,
                                         ResistorCombination *out) {
    // A pair is rejected when its lowest ratio lies below RatioMin or its highest above
    // RatioMax. Both ratios fall as R2 ascends and rise as R1 ascends, so the R2 of one R1
    // whose highest ratio is too high come first, those whose lowest is too low last, and
    // neither end of the run between ever moves back. A quotient equal to its bound is
    // accepted.
    PairRunWalk walk(
        pairs.Values().size(),
        [&pairs, ratioMax](std::size_t r1, std::size_t r2) {
            return pairs.HighestRatio(r1, r2) > ratioMax;
        },
        [&pairs, ratioMin](std::size_t r1, std::size_t r2) {
            return pairs.LowestRatio(r1, r2) < ratioMin;
        });
    ForEachRowRun(pairs.Values().size(), walk, [&](std::size_t r1, PairRun run) {
        out = AppendRow<CheckOutputs>(pairs, r1, run, inputs, out);
        return true;
    });
    return out;
}

} // namespace

void SearchCombinations(const SearchInputs &inputs, Precision series,
                        ResistorCombinationList &list) {
    const double ratioMax = CheckedSubtract(CheckedDivide(inputs.VoutMax, inputs.VsenseMax), 1.0);
    const double ratioMin = CheckedSubtract(CheckedDivide(inputs.VoutMin, inputs.VsenseMin), 1.0);
    const SeriesPairTable &pairs = SeriesPairTable::Of(series);

    const std::uint32_t count = list.count.load(std::memory_order_relaxed);
    const std::size_t length = pairs.Values().size();
    if (count + length * length > CombinationCapacity) {
        throw std::length_error("SearchCombinations: the list has no room for a full search");
    }
    ResistorCombination *const begin = list.records.data() + count;
    ResistorCombination *const end =
        OutputsCannotOverflow(inputs, pairs)
            ? AppendAcceptedPairs<false>(pairs, ratioMin, ratioMax, inputs, begin)
            : AppendAcceptedPairs<true>(pairs, ratioMin, ratioMax, inputs, begin);
    list.count.store(count + static_cast<std::uint32_t>(end - begin), std::memory_order_release);
}

} // namespace resivo
