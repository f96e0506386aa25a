#include "ui/KeystrokeFilter.h"

#include "calc/calc.h"

namespace resivo {

namespace {

bool IsDigit(char16_t typed) {
    return typed >= u'0' && typed <= u'9';
}

bool IsKilo(char16_t typed) {
    return typed == u'K' || typed == u'k';
}

// A point as the first character or a second point would make the text no number.
bool PointFits(std::string_view text, std::size_t selStart) {
    return selStart > 0 && !HasDecimalPoint(text);
}

} // namespace

char16_t KeystrokeFilter::ResistanceRule(char16_t typed, std::string_view text,
                                         std::size_t selStart) {
    if (typed == u'.') {
        if (!PointFits(text, selStart)) {
            return Swallowed;
        }
    } else if (!IsDigit(typed) && !IsKilo(typed) && typed != Backspace) {
        return Swallowed;
    }

    // The suffix's count is the text's length modulo 256; comparing the caret with the full
    // length keeps a long pasted text from being taken as if the caret stood behind its end.
    const bool hasKilo = FindKiloSuffix(text).found;
    const bool caretAtEnd = selStart >= text.size();
    if (hasKilo) {
        if (caretAtEnd) {
            return typed == Backspace ? typed : Swallowed;
        }
        return IsKilo(typed) ? Swallowed : typed;
    }
    if (IsKilo(typed)) {
        return caretAtEnd && selStart > 0 ? u'K' : Swallowed;
    }
    return typed;
}

char16_t KeystrokeFilter::VoltageRule(char16_t typed, std::string_view text, std::size_t selStart) {
    if (IsDigit(typed) || typed == Backspace) {
        return typed;
    }
    if (typed == u'.' && PointFits(text, selStart)) {
        return typed;
    }
    return Swallowed;
}

char16_t KeystrokeFilter::OutputRule(char16_t typed, std::string_view text, std::size_t selStart,
                                     bool searchMode) {
    return searchMode ? VoltageRule(typed, text, selStart) : Swallowed;
}

} // namespace resivo
