#include "design/detail/OneWayPerValue.h"

#include "design/StandardSeries.h"

#include <algorithm>

namespace resivo::detail {

namespace {

// E3 … E24 nest, as do E48 … E192; a value of both families takes the first it is in.
unsigned SeriesRankOf(double ohms) {
    for (std::size_t rank = 0; rank < AllSeries.size(); ++rank) {
        if (MemberOf(AllSeries[rank], ohms)) {
            return static_cast<unsigned>(rank);
        }
    }
    return static_cast<unsigned>(AllSeries.size());
}

unsigned PartsOf(const LegParts &parts) {
    return parts.count == 0 ? 1U : parts.count;
}

unsigned LegSeriesRank(const LegParts &parts, double nominal) {
    if (parts.count == 0) {
        return SeriesRankOf(nominal);
    }
    unsigned rank = 0;
    for (unsigned k = 0; k < parts.count; ++k) {
        rank = std::max(rank, SeriesRankOf(parts.values[k]));
    }
    return rank;
}

} // namespace

WayRank WayRankOf(const DesignRecord &record) {
    return {PartsOf(record.r1Parts) + PartsOf(record.r2Parts),
            std::max(LegSeriesRank(record.r1Parts, record.r1),
                     LegSeriesRank(record.r2Parts, record.r2))};
}

bool FiltersWays(const DesignSearchInputs &inputs) {
    return inputs.oneWayPerValue && (inputs.r1Making.parts > 1 || inputs.r2Making.parts > 1);
}

} // namespace resivo::detail
