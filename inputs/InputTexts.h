#pragma once

#include "inputs/InputKey.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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
    // Takes back what was given for the input: it has its default again.
    void Forget(InputKey key);

    // The command line that gives resivo-cli these texts, after its command's name: each input
    // given as its option and its text, in the keys' order, a text that starts with "-" joined
    // to its option ("--ipin=-1u") so that it is not read as an option.
    std::vector<std::string> Arguments() const;

private:
    std::array<std::optional<std::string>, InputKeyCount> given_{};
};

} // namespace resivo
