#pragma once

#include <cstddef>
#include <string_view>

namespace resivo {

// Decides on one character typed into a numeric edit field, before the field inserts it.
// The result is the character to insert, or Swallowed to drop it silently. The field's text
// comes as 8-bit characters, one per caret unit, and selStart is the index of the first
// selected character, or of the caret when nothing is selected.
class KeystrokeFilter {
public:
    static constexpr char16_t Swallowed = 0;
    static constexpr char16_t Backspace = 8;

    // R1 and R2: digits, one decimal point, and one upper-case "K" as the last character.
    static char16_t ResistanceRule(char16_t typed, std::string_view text, std::size_t selStart);
    // Reference voltages: digits and one decimal point that never comes first.
    static char16_t VoltageRule(char16_t typed, std::string_view text, std::size_t selStart);
    // Vout fields: inputs while searching, computed outputs that take no typing otherwise.
    static char16_t OutputRule(char16_t typed, std::string_view text, std::size_t selStart,
                               bool searchMode);
};

} // namespace resivo
