#pragma once

#include <string_view>

namespace resivo {

// Follows the letters typed into Memo1 and spots the lower-case words "version", "auther" and
// "joke". The current word is always one of these words or one of their non-empty beginnings,
// or empty.
class KeywordTracker {
public:
    void Step(char16_t typed);
    std::string_view Word() const { return word_; }

private:
    std::string_view word_;
};

} // namespace resivo
