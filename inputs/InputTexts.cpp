/*
 * Keeps one optional text per key in an array indexed by the enumerator's value, so an input given
 * as an empty text stays distinct from one not given. Text falls back to the default, while
 * Arguments passes on only what was given.
 */
#include "inputs/InputTexts.h"

#include <utility>

namespace resivo {

void InputTexts::Give(InputKey key, std::string text) {
    // A later text for the same key replaces the earlier one.
    given_[static_cast<std::size_t>(key)] = std::move(text);
}

bool InputTexts::Given(InputKey key) const {
    return given_[static_cast<std::size_t>(key)].has_value();
}

std::string InputTexts::Text(InputKey key) const {
    const std::optional<std::string> &given = given_[static_cast<std::size_t>(key)];
    return given ? *given : std::string(DefaultTextOf(key));
}

void InputTexts::Forget(InputKey key) {
    given_[static_cast<std::size_t>(key)].reset();
}

std::vector<std::string> InputTexts::Arguments() const {
    std::vector<std::string> arguments;
    for (std::size_t index = 0; index < given_.size(); ++index) {
        if (!given_[index]) {
            continue;
        }
        const std::string option = OptionOf(static_cast<InputKey>(index));
        const std::string &text = *given_[index];
        if (IsFlag(static_cast<InputKey>(index))) {
            arguments.push_back(option); // its text is the parser's "true"
        } else if (!text.empty() && text.front() == '-') {
            arguments.push_back(option + "=" + text);
        } else {
            // An empty text comes here too and is pushed as an argument of its own, so the option
            // still has a value after it.
            arguments.push_back(option);
            arguments.push_back(text);
        }
    }
    return arguments;
}

} // namespace resivo
