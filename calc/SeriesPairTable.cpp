#include "calc/SeriesPairTable.h"

#include "calc/DividerOutput.h"

#include <algorithm>
#include <stdexcept>

namespace resivo {

SeriesPairTable::SeriesPairTable(std::span<const double> values, PrecisionBand band)
    : values_(values) {
    if (values.size() > MaxLength) {
        throw std::length_error("SeriesPairTable: series longer than the table");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        lowEnds_[i] = values[i] * band.low;
        highEnds_[i] = values[i] * band.high;
    }
    Gains *gains = gains_.data();
    for (std::size_t r1 = 0; r1 < values.size(); ++r1) {
        for (std::size_t r2 = 0; r2 < values.size(); ++r2) {
            *gains = {DividerGain<PlainArithmetic>(values[r1], values[r2]),
                      LowestRatio(r1, r2) + 1.0, HighestRatio(r1, r2) + 1.0};
            largestGain_ = std::max({largestGain_, gains->nominal, gains->lowest, gains->highest});
            ++gains;
        }
    }
}

const SeriesPairTable &SeriesPairTable::Of(Precision series) {
    switch (series) {
    case Precision::Percent5: {
        static const SeriesPairTable table(SeriesE24, Band5Percent);
        return table;
    }
    case Precision::Percent1: {
        static const SeriesPairTable table(SeriesE96, Band1Percent);
        return table;
    }
    }
    throw std::out_of_range("SeriesPairTable: no such series");
}

} // namespace resivo
