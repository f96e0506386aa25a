#pragma once

#include <cstddef>
#include <string_view>

namespace resivo {

// Follows the letters typed into one control and spots the word "quit" in any mix of cases.
class QuitTracker {
public:
    // Takes every typed character, also those the field then swallows. True when the character
    // completes the word and the main window must close.
    bool Step(char16_t typed);
    // The letters matched so far, in lower case: "", "q", "qu" or "qui".
    std::string_view Text() const;

private:
    std::size_t matched_ = 0;
};

} // namespace resivo
