#pragma once

#include "calc/ResistorCombinationList.h"
#include "calc/Series.h"

#include <array>
#include <cstddef>
#include <span>

namespace resivo {

// What the combination search needs of every ordered pair (R1, R2) of one series, worked out
// once per process because it depends on the series alone: the ends of each value's band and
// the three divider gains. Each gain is the same double the search's formula would give, since
// it is computed by the same operations in the same order.
//
// Internal to the search; not part of the calculation's public interface.
class SeriesPairTable {
public:
    struct Gains {
        double nominal; // R1 ÷ R2 + 1
        double lowest;  // R1Min ÷ R2Max + 1
        double highest; // R1Max ÷ R2Min + 1
    };

    // Built on first use, thread-safe, alive until the process ends.
    static const SeriesPairTable &Of(Precision series);

    SeriesPairTable(const SeriesPairTable &) = delete;
    SeriesPairTable &operator=(const SeriesPairTable &) = delete;

    std::span<const double> Values() const { return values_; }

    // R1Min ÷ R2Max and R1Max ÷ R2Min, the quotients the search compares with its bounds. Both
    // fall (never rise) as R2 ascends and rise as R1 ascends.
    double LowestRatio(std::size_t r1, std::size_t r2) const {
        return lowEnds_[r1] / highEnds_[r2];
    }
    double HighestRatio(std::size_t r1, std::size_t r2) const {
        return highEnds_[r1] / lowEnds_[r2];
    }

    // The gains of the pairs (r1, 0) to (r1, length − 1), in that order.
    const Gains *RowOf(std::size_t r1) const { return gains_.data() + r1 * values_.size(); }

    // No gain of the table is larger, so a reference whose product with it is finite gives
    // finite outputs with every pair.
    double LargestGain() const { return largestGain_; }

private:
    static constexpr std::size_t MaxLength = 192;

    SeriesPairTable(std::span<const double> values, PrecisionBand band);

    std::span<const double> values_;
    std::array<double, MaxLength> lowEnds_{};
    std::array<double, MaxLength> highEnds_{};
    std::array<Gains, MaxLength * MaxLength> gains_{};
    double largestGain_ = 0.0;
};

} // namespace resivo
