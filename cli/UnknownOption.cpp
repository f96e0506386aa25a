#include "cli/UnknownOption.h"

#include "inputs/MessageText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <numeric>
#include <vector>

namespace resivo {

namespace {

constexpr std::string_view LongPrefix = "--";
constexpr std::size_t MostOffered = 3;

// Edits from one name to the other, a swap of two neighbours counting as one ("--rnage").
std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::vector<std::size_t>> distance(from.size() + 1,
                                                   std::vector<std::size_t>(to.size() + 1));
    for (std::size_t row = 0; row <= from.size(); ++row) {
        distance[row][0] = row;
    }
    std::iota(distance[0].begin(), distance[0].end(), std::size_t{0});
    for (std::size_t row = 1; row <= from.size(); ++row) {
        for (std::size_t column = 1; column <= to.size(); ++column) {
            const std::size_t change = from[row - 1] == to[column - 1] ? 0 : 1;
            std::size_t best =
                std::min({distance[row - 1][column] + 1, distance[row][column - 1] + 1,
                          distance[row - 1][column - 1] + change});
            if (row > 1 && column > 1 && from[row - 1] == to[column - 2] &&
                from[row - 2] == to[column - 1]) {
                best = std::min(best, distance[row - 2][column - 2] + 1);
            }
            distance[row][column] = best;
        }
    }
    return distance[from.size()][to.size()];
}

std::vector<std::string> LongNamesOf(const CLI::App &command) {
    std::vector<std::string> names;
    for (const CLI::Option *option : command.get_options()) {
        for (const std::string &name : option->get_lnames()) {
            names.push_back(std::string(LongPrefix) + name);
        }
    }
    return names;
}

// The names a slip of the keyboard away (one edit in every three letters, at least one), the
// nearest of them; else the names that start with what was typed.
std::vector<std::string> ClosestTo(std::string_view typed, const std::vector<std::string> &names) {
    const std::size_t letters = typed.size() - std::min(typed.size(), LongPrefix.size());
    const std::size_t allowed = std::max<std::size_t>(1, letters / 3);
    std::size_t nearest = allowed + 1;
    for (const std::string &name : names) {
        nearest = std::min(nearest, EditDistance(typed, name));
    }
    std::vector<std::string> closest;
    for (const std::string &name : names) {
        const bool near = nearest <= allowed && EditDistance(typed, name) == nearest;
        const bool started = nearest > allowed && name.starts_with(typed);
        if ((near || started) && closest.size() < MostOffered) {
            closest.push_back(name);
        }
    }
    return closest;
}

std::string OfferOf(const std::vector<std::string> &closest) {
    std::string offer;
    for (std::size_t index = 0; index < closest.size(); ++index) {
        if (index > 0) {
            offer += index + 1 == closest.size() ? " or " : ", ";
        }
        offer += closest[index];
    }
    return offer;
}

} // namespace

std::optional<std::string> UnknownOptionMessage(const CLI::App &command,
                                                std::span<const std::string_view> arguments) {
    const std::vector<std::string> names = LongNamesOf(command);
    for (const std::string_view argument : arguments) {
        if (argument == LongPrefix) {
            return std::nullopt;
        }
        if (!argument.starts_with(LongPrefix)) {
            continue;
        }
        const std::string_view typed = argument.substr(0, argument.find('='));
        if (std::find(names.begin(), names.end(), typed) != names.end()) {
            continue;
        }
        std::string message = "unknown option " + Quoted(typed);
        if (command.get_parent() != nullptr) {
            message = command.get_name() + ": " + message;
        }
        const std::vector<std::string> closest = ClosestTo(typed, names);
        if (!closest.empty()) {
            message += ": did you mean " + OfferOf(closest) + "?";
        }
        return message;
    }
    return std::nullopt;
}

} // namespace resivo
