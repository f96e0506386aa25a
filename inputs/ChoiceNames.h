#pragma once

#include "design/design.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace resivo {

// The names the engine's choices go by wherever a user reads or types them: the JSON "inputs"
// and the command line's options ("feedback", "normal", "worst", "error").
std::string_view NameOf(Topology topology);
std::string_view NameOf(Distribution distribution);
std::string_view NameOf(Criterion criterion);
std::string_view NameOf(Ranking ranking);
std::string_view NameOf(Combination combination);

// Every name of a choice, indexed by its enumeration: the one table an option reads.
template <typename Choice>
std::span<const std::string_view> NamesOf();
template <>
std::span<const std::string_view> NamesOf<Topology>();
template <>
std::span<const std::string_view> NamesOf<Distribution>();
template <>
std::span<const std::string_view> NamesOf<Criterion>();
template <>
std::span<const std::string_view> NamesOf<Ranking>();
template <>
std::span<const std::string_view> NamesOf<Combination>();

// Where a name stands in a table of names, exactly as written; nothing for another word.
std::optional<std::size_t> IndexNamed(std::span<const std::string_view> names,
                                      std::string_view name);

// The names as an option's list of accepted words.
std::vector<std::string> NameList(std::span<const std::string_view> names);

// The choice a name stands for; nothing for another word.
template <typename Choice>
std::optional<Choice> ChoiceNamed(std::string_view name) {
    if (const std::optional<std::size_t> index = IndexNamed(NamesOf<Choice>(), name)) {
        return static_cast<Choice>(*index);
    }
    return std::nullopt;
}

} // namespace resivo
