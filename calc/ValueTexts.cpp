#include "calc/ValueTexts.h"

#include "calc/CalculationError.h"
#include "calc/CheckedMath.h"
#include "calc/ConversionError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>

namespace resivo {

namespace {

constexpr double KiloFactor = 1000.0;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}
bool IsSign(char character) {
    return character == '+' || character == '-';
}
bool IsExponentMark(char character) {
    return character == 'E' || character == 'e';
}
// Only the space character: a tab is no space here.
bool IsSpace(char character) {
    return character == ' ';
}

std::size_t SkipWhile(std::string_view text, std::size_t position, bool (*accepts)(char)) {
    while (position < text.size() && accepts(text[position])) {
        ++position;
    }
    return position;
}

// Where the parts of a number text lie, found in one walk through its syntax.
struct NumberLayout {
    std::size_t stop = 0;          // first character that fits no step, else the text's size
    std::size_t valueBegin = 0;    // the "-" or the mantissa; a "+" lies before it
    std::size_t mantissaBegin = 0; // behind the sign
    std::size_t mantissaEnd = 0;
    std::size_t exponentBegin = 0; // the exponent's sign or first digit
    std::size_t valueEnd = 0;      // behind the exponent digits, or the mantissa without any
    bool hasMantissa = false;      // digits or a point, so more than spaces and a sign
    bool hasDigit = false;         // more than a lone point
    bool negative = false;
};

NumberLayout ScanNumber(std::string_view text) {
    NumberLayout layout;
    std::size_t position = SkipWhile(text, 0, IsSpace);
    layout.valueBegin = position;
    if (position < text.size() && IsSign(text[position])) {
        layout.negative = text[position] == '-';
        ++position;
        if (!layout.negative) {
            layout.valueBegin = position; // from_chars takes no "+"
        }
    }
    layout.mantissaBegin = position;
    position = SkipWhile(text, position, IsDigit);
    layout.hasDigit = position > layout.mantissaBegin;
    if (position < text.size() && text[position] == '.') {
        const std::size_t fractionBegin = ++position;
        position = SkipWhile(text, position, IsDigit);
        layout.hasDigit = layout.hasDigit || position > fractionBegin;
    }
    layout.mantissaEnd = layout.valueEnd = position;
    layout.hasMantissa = position > layout.mantissaBegin;
    if (!layout.hasMantissa) {
        layout.stop = position;
        return layout;
    }
    if (position < text.size() && IsExponentMark(text[position])) {
        ++position;
        layout.exponentBegin = position;
        if (position < text.size() && IsSign(text[position])) {
            ++position;
        }
        const std::size_t digitsBegin = position;
        position = SkipWhile(text, position, IsDigit);
        if (position > digitsBegin) {
            layout.valueEnd = position; // an exponent without digits counts as 0
        }
    }
    layout.stop = SkipWhile(text, position, IsSpace);
    return layout;
}

bool IsWholeNumber(std::string_view text, const NumberLayout &layout) {
    return layout.hasMantissa && layout.stop == text.size();
}

// The exponent's value, saturated far beyond anything a text's length could make up for.
std::int64_t ExponentOf(std::string_view text, const NumberLayout &layout) {
    constexpr std::int64_t Saturation = 1'000'000'000'000'000;
    if (layout.valueEnd == layout.mantissaEnd) {
        return 0;
    }
    std::size_t position = layout.exponentBegin;
    const bool negative = text[position] == '-';
    if (IsSign(text[position])) {
        ++position;
    }
    std::int64_t magnitude = 0;
    for (; position < layout.valueEnd; ++position) {
        magnitude = std::min(magnitude * 10 + (text[position] - '0'), Saturation);
    }
    return negative ? -magnitude : magnitude;
}

// from_chars reports overflow and underflow alike. An out-of-range value lies either beyond
// the largest double or below half the smallest, so the decimal exponent of its leading
// nonzero digit is enough to tell which.
bool IsBeyondLargestDouble(std::string_view text, const NumberLayout &layout) {
    const std::string_view mantissa =
        text.substr(layout.mantissaBegin, layout.mantissaEnd - layout.mantissaBegin);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t leading = mantissa.find_first_not_of("0.");
    assert(leading != std::string_view::npos); // zero is never out of range
    const auto leadingExponent = leading < point ? static_cast<std::int64_t>(point - leading) - 1
                                                 : -static_cast<std::int64_t>(leading - point);
    return leadingExponent + ExponentOf(text, layout) >= 0;
}

double ValueOf(std::string_view text, const NumberLayout &layout) {
    if (!layout.hasDigit) {
        return layout.negative ? -0.0 : 0.0; // a lone point
    }
    double value = 0.0;
    const char *first = text.data() + layout.valueBegin;
    const char *last = text.data() + layout.valueEnd;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (IsBeyondLargestDouble(text, layout)) {
            throw CalculationError(CalculationError::Kind::Overflow);
        }
        return layout.negative ? -0.0 : 0.0;
    }
    assert(error == std::errc() && end == last); // the layout has checked the syntax
    return value;
}

bool StartsWithMantissa(std::string_view text) {
    return !text.empty() && (IsDigit(text.front()) || text.front() == '.');
}

// Each prefix of a resistor text that ends before its first "K" must be a number itself, so
// the refused text is the shortest prefix that is none.
[[noreturn]] void RaiseForFirstRefusedPrefix(std::string_view text, std::string_view number,
                                             const NumberLayout &layout) {
    if (!StartsWithMantissa(number)) {
        // Spaces, a sign or a "K" alone are no number, and nothing before them is.
        throw ConversionError(text.substr(0, 1));
    }
    // The prefixes before the refused character are numbers and are converted first: one
    // that overflows raises before the refused character is reached.
    ValueOf(number.substr(0, layout.stop), layout);
    throw ConversionError(text.substr(0, layout.stop + 1));
}

constexpr int MantissaBits = 52;
constexpr int ExponentBias = 1075; // of the integer mantissa: value = mantissa × 2^(field − bias)
constexpr std::uint64_t TenThousand = 10'000;

// Digits of an integral magnitude, exact for every double.
void AppendIntegerDigits(std::string &text, double integralMagnitude) {
    std::array<char, 320> digits{}; // the largest double has 309 digits
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), integralMagnitude,
                                   std::chars_format::fixed, 0)
                         .ptr;
    text.append(digits.data(), end);
}

void AppendDigits(std::string &text, std::uint64_t value, std::size_t minimumWidth) {
    std::array<char, 20> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto width = static_cast<std::size_t>(end - digits.data());
    if (width < minimumWidth) {
        text.append(minimumWidth - width, '0');
    }
    text.append(digits.data(), end);
}

// The fraction mantissa ÷ 2^shift (below 1) in ten-thousandths, rounded half up, exactly.
// 10000 is 625 × 16, and fraction × 625 stays below 2^63, so 64 bits hold every step.
std::uint64_t TenThousandthsOf(std::uint64_t fraction, int shift) {
    constexpr std::uint64_t Factor625 = 625;
    constexpr int Factor16Bits = 4;
    const std::uint64_t scaled = fraction * Factor625;
    if (shift <= Factor16Bits) {
        return scaled << (Factor16Bits - shift); // exact: nothing to round
    }
    const int remainingShift = shift - Factor16Bits;
    if (remainingShift >= 64) {
        return 0; // below 2^53 × 625 / 2^64, far below one half
    }
    const std::uint64_t half = std::uint64_t{1} << (remainingShift - 1);
    return (scaled >> remainingShift) + ((scaled & ((half << 1) - 1)) >= half ? 1 : 0);
}

// The magnitude × 10000 rounded half up, computed on the exact mantissa and exponent: the
// product in double would already be rounded, and printf rounds exact ties to even.
void AppendMagnitude(std::string &text, double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto exponentField = static_cast<int>(bits >> MantissaBits);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << MantissaBits) - 1);
    int exponent = 1 - ExponentBias; // subnormal
    if (exponentField != 0) {
        mantissa |= std::uint64_t{1} << MantissaBits;
        exponent = exponentField - ExponentBias;
    }
    if (exponent >= 0) {
        AppendIntegerDigits(text, magnitude);
        text += ".0000";
        return;
    }
    const int shift = -exponent;
    std::uint64_t integral = shift < 64 ? mantissa >> shift : 0;
    const std::uint64_t fraction =
        shift < 64 ? mantissa & ((std::uint64_t{1} << shift) - 1) : mantissa;
    std::uint64_t tenThousandths = TenThousandthsOf(fraction, shift);
    if (tenThousandths == TenThousand) { // 0.99995 and above round up to the next whole
        ++integral;
        tenThousandths = 0;
    }
    AppendDigits(text, integral, 1);
    text += '.';
    AppendDigits(text, tenThousandths, 4);
}

} // namespace

bool HasDecimalPoint(std::string_view text) {
    return text.find('.') != std::string_view::npos;
}

KiloSuffix FindKiloSuffix(std::string_view text) {
    if (text.find('K') == std::string_view::npos) {
        return {false, 0};
    }
    return {true, static_cast<std::uint8_t>(text.size())}; // wraps modulo 256 by design
}

double TextToNumber(std::string_view text) {
    const NumberLayout layout = ScanNumber(text);
    if (!IsWholeNumber(text, layout)) {
        throw ConversionError(text);
    }
    return ValueOf(text, layout);
}

double ParseResistance(std::string_view text) {
    const std::size_t firstKilo = std::min(text.find('K'), text.size());
    const std::string_view number = text.substr(0, firstKilo);
    const NumberLayout layout = ScanNumber(number);
    if (!StartsWithMantissa(number) || !IsWholeNumber(number, layout)) {
        RaiseForFirstRefusedPrefix(text, number, layout);
    }
    double value = ValueOf(number, layout);
    for (std::size_t position = firstKilo; position < text.size(); ++position) {
        if (text[position] != 'K') {
            throw ConversionError(text.substr(0, position + 1));
        }
        value = CheckedMultiply(value, KiloFactor);
    }
    return value;
}

std::string FormatVolts(double volts) {
    RequireFinite(volts);
    std::string text;
    if (volts < 0.0) { // -0.0 is no negative value
        text += '-';
    }
    AppendMagnitude(text, std::fabs(volts));
    return text;
}

std::string NumberToText(double value) {
    RequireFinite(value);
    if (value == 0.0) {
        return "0"; // -0.0 is no negative value
    }
    // "%.15g": fixed while the decimal exponent lies in [-4, 15), trailing zeros removed.
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 15)
            .ptr;
    return std::string(text.data(), end);
}

} // namespace resivo
