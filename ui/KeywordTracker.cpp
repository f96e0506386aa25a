#include "ui/KeywordTracker.h"

#include <array>

namespace resivo {

namespace {

// Their first letters differ and none recurs later in any word, so a first letter always starts
// its word afresh, also in the middle of another one.
constexpr std::array<std::string_view, 3> KeyWords = {"version", "auther", "joke"};

// A "k" that continues no word leaves the tracker as it is, so a "k" behind a complete word
// fires its effect once more.
constexpr char16_t StickyLetter = u'k';

bool Continues(std::string_view word, std::string_view sofar, char16_t typed) {
    return word.size() > sofar.size() && word.starts_with(sofar) &&
           static_cast<char16_t>(word[sofar.size()]) == typed;
}

} // namespace

void KeywordTracker::Step(char16_t typed) {
    for (std::string_view word : KeyWords) {
        if (static_cast<char16_t>(word.front()) == typed) {
            word_ = word.substr(0, 1);
            return;
        }
    }
    for (std::string_view word : KeyWords) {
        if (Continues(word, word_, typed)) {
            word_ = word.substr(0, word_.size() + 1);
            return;
        }
    }
    if (typed != StickyLetter) {
        word_ = {};
    }
}

} // namespace resivo
