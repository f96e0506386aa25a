#include "ui/QuitTracker.h"

namespace resivo {

namespace {

constexpr std::string_view QuitWord = "quit";

bool IsLetterInEitherCase(char16_t typed, char lower) {
    const char16_t lowerLetter = static_cast<char16_t>(lower);
    return typed == lowerLetter || typed == lowerLetter - u'a' + u'A';
}

} // namespace

bool QuitTracker::Step(char16_t typed) {
    if (IsLetterInEitherCase(typed, QuitWord.front())) {
        matched_ = 1;
        return false;
    }
    const std::size_t lastLetter = QuitWord.size() - 1;
    if (matched_ > 0 && IsLetterInEitherCase(typed, QuitWord[matched_])) {
        if (matched_ == lastLetter) {
            // The tracker stays at "qui", so a further "t" asks to close once more.
            return true;
        }
        ++matched_;
        return false;
    }
    matched_ = 0;
    return false;
}

std::string_view QuitTracker::Text() const {
    return QuitWord.substr(0, matched_);
}

} // namespace resivo
