#include "records/ChoiceNames.h"

#include <array>
#include <cstddef>

namespace resivo {

namespace {

// Each indexed by its enumeration.
constexpr std::array<std::string_view, 2> TopologyNames{"feedback", "adjust"};
constexpr std::array<std::string_view, 2> DistributionNames{"uniform", "normal"};
// "none": a search without a window
constexpr std::array<std::string_view, 4> CriterionNames{"worst", "rss", "yield", "none"};
constexpr std::array<std::string_view, 6> RankingNames{"order",   "error", "spread",
                                                       "current", "yield", "score"};

template <typename Choice, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N> &names, Choice choice) {
    return names.at(static_cast<std::size_t>(choice));
}

} // namespace

std::string_view NameOf(Topology topology) {
    return NameIn(TopologyNames, topology);
}

std::string_view NameOf(Distribution distribution) {
    return NameIn(DistributionNames, distribution);
}

std::string_view NameOf(Criterion criterion) {
    return NameIn(CriterionNames, criterion);
}

std::string_view NameOf(Ranking ranking) {
    return NameIn(RankingNames, ranking);
}

} // namespace resivo
