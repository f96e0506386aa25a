#include "calc/Series.h"

namespace resivo {

namespace {

// Indexed by Precision.
constexpr std::array<PrecisionBand, 2> Bands{Band5Percent, Band1Percent};
constexpr std::array<std::span<const double>, 2> Tables{std::span<const double>(SeriesE24),
                                                        std::span<const double>(SeriesE96)};

} // namespace

PrecisionBand BandOf(Precision precision) {
    return Bands.at(static_cast<std::size_t>(precision));
}

std::span<const double> SeriesOf(Precision precision) {
    return Tables.at(static_cast<std::size_t>(precision));
}

} // namespace resivo
