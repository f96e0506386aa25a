#include "calc/CombinationSearch.h"

#include "calc/CheckedMath.h"
#include "calc/SeriesPairTable.h"

#include <cmath>
#include <stdexcept>

namespace resivo {

namespace {

// For one R1, the R2 accepted are those from first up to (not including) end.
struct AcceptedRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

// A pair is rejected when its lowest ratio lies below RatioMin or its highest above RatioMax.
// For a fixed R1 both ratios fall as R2 ascends, so the accepted R2 form one run of the
// table; as R1 ascends both ratios rise, so neither end of the run ever moves back. Walking
// the two ends forward tests each pair at most once instead of every pair, and accepts
// exactly the pairs the test of every pair would.
class AcceptedRangeWalk {
public:
    AcceptedRangeWalk(const SeriesPairTable &pairs, double ratioMin, double ratioMax)
        : pairs_(pairs)
        , ratioMin_(ratioMin)
        , ratioMax_(ratioMax) {}

    AcceptedRange For(std::size_t r1) {
        const std::size_t length = pairs_.Values().size();
        while (range_.first < length && pairs_.HighestRatio(r1, range_.first) > ratioMax_) {
            ++range_.first;
        }
        // a quotient equal to its bound is accepted
        while (range_.end < length && !(pairs_.LowestRatio(r1, range_.end) < ratioMin_)) {
            ++range_.end;
        }
        return range_;
    }

private:
    const SeriesPairTable &pairs_;
    double ratioMin_;
    double ratioMax_;
    AcceptedRange range_;
};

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
ResistorCombination *AppendRow(const SeriesPairTable &pairs, std::size_t r1, AcceptedRange range,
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
    AcceptedRangeWalk walk(pairs, ratioMin, ratioMax);
    for (std::size_t r1 = 0; r1 < pairs.Values().size(); ++r1) {
        out = AppendRow<CheckOutputs>(pairs, r1, walk.For(r1), inputs, out);
    }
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
