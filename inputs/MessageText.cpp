/*
 * Turns a text into one line fit for a message by walking it from the front. ASCII bytes are
 * handled one at a time, and a byte from 0x80 up is tried as the start of a UTF-8 sequence. A
 * well-formed sequence is kept or escaped whole; otherwise one byte is escaped and the walk
 * resumes at the next, so a bad byte does not swallow good text after it.
 */
#include "inputs/MessageText.h"

#include <array>
#include <cstdint>

namespace resivo {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";

// Writes exactly `digits` digits, the highest first and with leading zeros: 0x9b in 4 digits is
// shifted by 12, 8, 4 and 0 and gives "009b".
void AppendHexEscape(std::string &out, std::string_view prefix, unsigned value, int digits) {
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += HexDigits[(value >> shift) & 0xfU];
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point, or a
// length of 0 when the bytes there are none.
struct Sequence {
    std::size_t length;
    std::uint32_t codePoint;
};

// Needs a text that is not empty, which the loop in Escaped ensures.
Sequence SequenceAt(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // 0xc0 and 0xc1 could start only overlong forms, and 0xf5 and above only code points beyond
    // Unicode, so these ranges leave them out.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1fU;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0fU;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07U;
    } else {
        return {0, 0};
    }
    // Must come before the loop, which would read past the end of a text cut off inside a
    // sequence.
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!IsContinuation(byte)) {
            return {0, 0};
        }
        // Each byte adds its low six bits: 0xc2 0x9b starts from 0x02 and gives 0x80 | 0x1b, which
        // is 0x9b.
        codePoint = (codePoint << 6) | (byte & 0x3fU);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    constexpr std::array<std::uint32_t, 5> Lowest{0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: 0xe0 0x80 0x80 decodes to 0, below the 0x800 for three bytes, and is
    // refused.
    if (codePoint < Lowest[length] || (codePoint >= 0xd800 && codePoint <= 0xdfff) ||
        codePoint > 0x10ffff) {
        return {0, 0};
    }
    return {length, codePoint};
}

void AppendControl(std::string &out, unsigned char byte) {
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        AppendHexEscape(out, "\\x", byte, 2);
    }
}

} // namespace

std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f) {
                AppendControl(escaped, byte);
            } else {
                escaped += static_cast<char>(byte);
            }
            text.remove_prefix(1);
            continue;
        }
        const Sequence sequence = SequenceAt(text);
        if (sequence.length == 0) {
            AppendHexEscape(escaped, "\\x", byte, 2);
            text.remove_prefix(1);
        } else if (sequence.codePoint <= 0x9f) {
            // Only 0x80 to 0x9f get here, as SequenceAt refuses a lower code point.
            AppendHexEscape(escaped, "\\u", sequence.codePoint, 4);
            text.remove_prefix(sequence.length);
        } else {
            escaped.append(text.substr(0, sequence.length));
            text.remove_prefix(sequence.length);
        }
    }
    return escaped;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += Escaped(text);
    quoted += '\'';
    return quoted;
}

} // namespace resivo
