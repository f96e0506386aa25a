#include "inputs/InputTexts.h"

#include <utility>

namespace resivo {

void InputTexts::Give(InputKey key, std::string text) {
    given_[static_cast<std::size_t>(key)] = std::move(text);
}

bool InputTexts::Given(InputKey key) const {
    return given_[static_cast<std::size_t>(key)].has_value();
}

std::string InputTexts::Text(InputKey key) const {
    const std::optional<std::string> &given = given_[static_cast<std::size_t>(key)];
    return given ? *given : std::string(DefaultTextOf(key));
}

} // namespace resivo
