#include "inputs/ChoiceNames.h"

#include <array>
#include <cstddef>

namespace resivo {

namespace {

// Each indexed by its enumeration.
constexpr std::array<std::string_view, 3> TopologyNames{"feedback", "adjust", "divider"};
constexpr std::array<std::string_view, 2> DistributionNames{"uniform", "normal"};
// "none": a search without a window
constexpr std::array<std::string_view, 4> CriterionNames{"worst", "rss", "yield", "none"};
constexpr std::array<std::string_view, 7> RankingNames{"order", "error", "spread", "current",
                                                       "yield", "score", "parts"};
constexpr std::array<std::string_view, 3> CombinationNames{"series", "parallel", "both"};

template <typename Choice, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N> &names, Choice choice) {
    return names.at(static_cast<std::size_t>(choice));
}

} // namespace

template <>
std::span<const std::string_view> NamesOf<Topology>() {
    return TopologyNames;
}

template <>
std::span<const std::string_view> NamesOf<Distribution>() {
    return DistributionNames;
}

template <>
std::span<const std::string_view> NamesOf<Criterion>() {
    return CriterionNames;
}

template <>
std::span<const std::string_view> NamesOf<Ranking>() {
    return RankingNames;
}

template <>
std::span<const std::string_view> NamesOf<Combination>() {
    return CombinationNames;
}

std::optional<std::size_t> IndexNamed(std::span<const std::string_view> names,
                                      std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return index;
        }
    }
    return std::nullopt;
}

std::vector<std::string> NameList(std::span<const std::string_view> names) {
    return {names.begin(), names.end()};
}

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

std::string_view NameOf(Combination combination) {
    return NameIn(CombinationNames, combination);
}

} // namespace resivo
