#pragma once

#include "inputs/InputKey.h"

#include <array>
#include <optional>
#include <string>

namespace resivo {

// The texts a front end hands over, by key: those the user gave; every other input takes its
// default. This is all a front end says about a design: the reading makes the rest of it.
class InputTexts {
public:
    // The user gave `text` for the input.
    void Give(InputKey key, std::string text);
    bool Given(InputKey key) const;
    // The text given, else the default (empty where the input has none).
    std::string Text(InputKey key) const;

private:
    std::array<std::optional<std::string>, InputKeyCount> given_{};
};

} // namespace resivo
