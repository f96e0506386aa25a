#include "design/QuantityText.h"

#include "calc/CheckedMath.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"
#include "design/detail/DecimalText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace resivo {

using namespace detail; // the engine's internals

namespace {

using detail::DecimalReading;
using detail::DecimalStatus;
using detail::ReadDecimal;

// The spellings a text may use. Texts are UTF-8.
constexpr std::string_view GreekCapitalOmega = "\u03A9"; // Ω, the unit as written
constexpr std::string_view OhmSign = "\u2126";           // Ω, its compatibility twin
constexpr std::string_view MicroSign = "\u00B5";         // µ, the prefix as written
constexpr std::string_view GreekSmallMu = "\u03BC";      // μ

// What is being read: a quantity, or a resistor marking (a resistance read more widely).
enum class Context : std::uint8_t { Resistance, Voltage, Current, Power, Marking };

enum class Refusal : std::uint8_t { Syntax, Sign, TooLarge, TooSmall, Eia96Index, NoResistor };

Context ContextOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::Resistance:
        return Context::Resistance;
    case Quantity::Voltage:
        return Context::Voltage;
    case Quantity::Current:
        return Context::Current;
    case Quantity::Power:
        return Context::Power;
    }
    return Context::Resistance;
}

bool AllowsSign(Context context) {
    return context == Context::Voltage || context == Context::Current;
}

bool IsResistance(Context context) {
    return context == Context::Resistance || context == Context::Marking;
}

std::string_view WhatOf(Context context) {
    switch (context) {
    case Context::Resistance:
        return "a resistance";
    case Context::Voltage:
        return "a voltage";
    case Context::Current:
        return "a current";
    case Context::Power:
        return "a power";
    case Context::Marking:
        return "a resistor marking";
    }
    return "a value";
}

std::string_view FormsOf(Context context) {
    switch (context) {
    case Context::Resistance:
        return "an RKM code such as 4K7 or a number with an optional SI prefix such as 4.7k";
    case Context::Voltage:
        return "a number with an optional sign, SI prefix and unit such as 3.3, 3.3 V or 800 mV";
    case Context::Current:
        return "a number with an optional sign, SI prefix and unit such as 50n, 50 nA or -1 µA";
    case Context::Power:
        return "a number with an optional SI prefix and unit such as 0.25, 0.25 W or 250 mW";
    case Context::Marking:
        return "a marking code such as 103, 1002, 4R7 or 01C, an RKM code such as 4K7 or a "
               "number with an optional SI prefix such as 4.7k";
    }
    return {};
}

std::string ExpectedText(Context context, Refusal refusal) {
    std::string expected(WhatOf(context));
    switch (refusal) {
    case Refusal::Syntax:
        expected += ": expected ";
        expected += FormsOf(context);
        break;
    case Refusal::Sign:
        expected += context == Context::Power
                        ? ": expected a value without a sign (a power is never negative), such "
                          "as 0.25 or 250 mW"
                        : ": expected a value without a sign (a resistance is never negative), "
                          "such as 4K7 or 4.7k";
        break;
    case Refusal::TooLarge:
        expected += ": expected a value a double can hold; this one is out of range (too large)";
        break;
    case Refusal::TooSmall:
        expected += ": expected a value a double can hold; this one is out of range (too small "
                    "to tell from zero)";
        break;
    case Refusal::Eia96Index:
        expected += ": expected an EIA-96 code of an index from 01 to 96 and a multiplier "
                    "letter such as 01C";
        break;
    case Refusal::NoResistor:
        expected += ": expected a resistance of 0 or from 1 mΩ to 1 TΩ";
        break;
    }
    return expected;
}

[[noreturn]] void Refuse(std::string_view text, Context context, Refusal refusal) {
    throw ValueTextError(text, ExpectedText(context, refusal));
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsAllDigits(std::string_view text) {
    return std::ranges::all_of(text, IsDigit);
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

double Accepted(std::string_view text, Context context, const DecimalReading &reading) {
    switch (reading.status) {
    case DecimalStatus::Ok:
        return reading.value;
    case DecimalStatus::TooLarge:
        Refuse(text, context, Refusal::TooLarge);
    case DecimalStatus::TooSmall:
        Refuse(text, context, Refusal::TooSmall);
    }
    return reading.value;
}

// The power of ten of an RKM letter; R and L stand alone, the others only between digits
// ("4K7"), since "10K" is as much an SI text and is read as one.
std::optional<int> RkmLetterExponent(char letter) {
    switch (letter) {
    case 'L':
        return -3;
    case 'R':
        return 0;
    case 'K':
    case 'k':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    case 'T':
        return 12;
    default:
        return std::nullopt;
    }
}

// digits, one letter, digits: "4K7", "R47", "470R", "1L5", "4k7". Nothing when the text has
// another shape or is SI as well ("10K": the letter last and an SI prefix).
std::optional<double> ReadRkm(std::string_view text, Context context) {
    const auto letterAt = std::ranges::find_if_not(text, IsDigit);
    if (letterAt == text.end()) {
        return std::nullopt;
    }
    const auto position = static_cast<std::size_t>(letterAt - text.begin());
    const std::optional<int> exponent = RkmLetterExponent(*letterAt);
    const std::string_view before = text.substr(0, position);
    const std::string_view after = text.substr(position + 1);
    if (!exponent || !IsAllDigits(after) || (before.empty() && after.empty())) {
        return std::nullopt;
    }
    const bool pointLetter = *letterAt == 'R' || *letterAt == 'L';
    if (!pointLetter && (before.empty() || after.empty())) {
        return std::nullopt;
    }
    std::string mantissa(before.empty() ? std::string_view("0") : before);
    mantissa += '.';
    mantissa += after.empty() ? std::string_view("0") : after;
    return Accepted(text, context, ReadDecimal(mantissa, *exponent, false));
}

struct Prefix {
    std::string_view spelling;
    int exponent;
};

constexpr std::array<Prefix, 11> Prefixes{{
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {MicroSign, -6},
    {GreekSmallMu, -6},
    {"m", -3},
    {"k", 3},
    {"K", 3},
    {"M", 6},
    {"G", 9},
    {"T", 12},
}};

bool IsUnit(std::string_view text, Context context) {
    switch (context) {
    case Context::Resistance:
    case Context::Marking:
        return text == GreekCapitalOmega || text == OhmSign || EqualsIgnoringCase(text, "ohm") ||
               EqualsIgnoringCase(text, "ohms");
    case Context::Voltage:
        return text == "V";
    case Context::Current:
        return text == "A";
    case Context::Power:
        return text == "W";
    }
    return false;
}

// The number at the start of a text: digits with an optional point (at least one digit), then
// optionally "e" or "E", a sign and at least one digit. Nothing when the text starts otherwise.
struct ScannedNumber {
    std::string_view mantissa;
    std::int64_t exponent;
    std::size_t end; // just behind the number
};

std::optional<ScannedNumber> ScanNumber(std::string_view text) {
    std::size_t position = 0;
    const auto skipDigits = [&] {
        const std::size_t begin = position;
        while (position < text.size() && IsDigit(text[position])) {
            ++position;
        }
        return position - begin;
    };
    std::size_t digitCount = skipDigits();
    if (position < text.size() && text[position] == '.') {
        ++position;
        digitCount += skipDigits();
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    const std::string_view mantissa = text.substr(0, position);

    std::int64_t exponent = 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        bool negativeExponent = false;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            negativeExponent = text[position] == '-';
            ++position;
        }
        const std::size_t begin = position;
        if (skipDigits() == 0) {
            return std::nullopt;
        }
        constexpr std::int64_t Saturation = 1'000'000'000'000;
        for (std::size_t digit = begin; digit < position; ++digit) {
            exponent = std::min<std::int64_t>(exponent * 10 + (text[digit] - '0'), Saturation);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    return ScannedNumber{mantissa, exponent, position};
}

// A number with an optional point and exponent, spaces, an optional prefix and an optional
// unit right behind it. `text` is trimmed and has no sign.
double ReadSi(std::string_view original, std::string_view text, Context context, bool negative) {
    const std::optional<ScannedNumber> number = ScanNumber(text);
    if (!number) {
        Refuse(original, context, Refusal::Syntax);
    }
    const std::string_view mantissa = number->mantissa;
    std::int64_t exponent = number->exponent;
    const std::size_t position = number->end;

    // Spaces may stand between the number and its prefix or unit; `text` ends in neither.
    std::string_view rest = TrimmedSpaces(text.substr(position));
    if (!rest.empty() && !IsUnit(rest, context)) {
        const auto prefix = std::ranges::find_if(Prefixes, [&](const Prefix &candidate) {
            return StartsWith(rest, candidate.spelling);
        });
        if (prefix == Prefixes.end()) {
            Refuse(original, context, Refusal::Syntax);
        }
        exponent += prefix->exponent;
        rest.remove_prefix(prefix->spelling.size());
        if (!rest.empty() && !IsUnit(rest, context)) {
            Refuse(original, context, Refusal::Syntax);
        }
    }
    return Accepted(original, context, ReadDecimal(mantissa, exponent, negative));
}

ParsedValue ParseIn(std::string_view original, Context context) {
    std::string_view text = TrimmedSpaces(original);
    if (text.empty()) {
        Refuse(original, context, Refusal::Syntax);
    }
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        if (!AllowsSign(context)) {
            Refuse(original, context, Refusal::Sign);
        }
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (IsResistance(context)) {
        if (const std::optional<double> value = ReadRkm(text, context)) {
            return {*value, ValueTextKind::Rkm};
        }
    }
    return {ReadSi(original, text, context, negative), ValueTextKind::Si};
}

// The power of ten of an EIA-96 multiplier letter, as printed (Y, X, B) or in its other
// spelling (R, S, H).
std::optional<int> Eia96LetterExponent(char letter) {
    switch (letter) {
    case 'Z':
        return -3;
    case 'Y':
    case 'R':
        return -2;
    case 'X':
    case 'S':
        return -1;
    case 'A':
        return 0;
    case 'B':
    case 'H':
        return 1;
    case 'C':
        return 2;
    case 'D':
        return 3;
    case 'E':
        return 4;
    case 'F':
        return 5;
    default:
        return std::nullopt;
    }
}

ValueTextKind MarkingKindOf(std::size_t length) {
    return length == 3 ? ValueTextKind::ThreeDigit : ValueTextKind::FourDigit;
}

} // namespace

std::string_view UnitOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::Resistance:
        return GreekCapitalOmega;
    case Quantity::Voltage:
        return "V";
    case Quantity::Current:
        return "A";
    case Quantity::Power:
        return "W";
    }
    return {};
}

std::string_view NameOf(ValueTextKind kind) {
    switch (kind) {
    case ValueTextKind::Rkm:
        return "rkm";
    case ValueTextKind::Si:
        return "si";
    case ValueTextKind::ThreeDigit:
        return "three-digit";
    case ValueTextKind::FourDigit:
        return "four-digit";
    case ValueTextKind::Eia96:
        return "eia-96";
    }
    return {};
}

ParsedValue ParseValueText(std::string_view text, Quantity quantity) {
    return ParseIn(text, ContextOf(quantity));
}

// Only the space character counts as a space, as in the calculation's texts.
std::string_view TrimmedSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<double> ParsePlainNumber(std::string_view text) {
    std::string_view number = TrimmedSpaces(text);
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        number.remove_prefix(1);
    }
    const std::optional<ScannedNumber> scanned = ScanNumber(number);
    if (!scanned || scanned->end != number.size()) {
        return std::nullopt;
    }
    return Accepted(text, Context::Voltage,
                    ReadDecimal(scanned->mantissa, scanned->exponent, negative));
}

double ParseValue(std::string_view text, Quantity quantity) {
    return ParseValueText(text, quantity).value;
}

namespace {

ParsedValue DecodeAnyResistorText(std::string_view text) {
    const std::string_view code = TrimmedSpaces(text);
    const std::size_t length = code.size();
    if (length == 3 || length == 4) {
        // Significant digits and a power of ten: "103", "1002".
        if (IsAllDigits(code)) {
            const DecimalReading reading =
                ReadDecimal(code.substr(0, length - 1), code.back() - '0', false);
            return {Accepted(text, Context::Marking, reading), MarkingKindOf(length)};
        }
        // EIA-96: two digits and a multiplier letter, "01C".
        if (length == 3 && IsDigit(code[0]) && IsDigit(code[1])) {
            if (const std::optional<int> exponent = Eia96LetterExponent(code[2])) {
                const int index = (code[0] - '0') * 10 + (code[1] - '0');
                const auto e96 = SignificandsOf(ESeries::E96);
                if (index < 1 || index > static_cast<int>(e96.size())) {
                    Refuse(text, Context::Marking, Refusal::Eia96Index);
                }
                const std::string significand =
                    std::to_string(e96[static_cast<std::size_t>(index - 1)]);
                const DecimalReading reading = ReadDecimal(significand, *exponent, false);
                return {Accepted(text, Context::Marking, reading), ValueTextKind::Eia96};
            }
        }
        // "R" as the point: "4R7", "R47", "49R9", "R499".
        const std::size_t point = code.find('R');
        if (point != std::string_view::npos && std::ranges::count(code, 'R') == 1 &&
            IsAllDigits(code.substr(0, point)) && IsAllDigits(code.substr(point + 1))) {
            std::string mantissa(code.substr(0, point));
            mantissa += '.';
            mantissa += code.substr(point + 1);
            const DecimalReading reading = ReadDecimal(mantissa, 0, false);
            return {Accepted(text, Context::Marking, reading), MarkingKindOf(length)};
        }
    }
    return ParseIn(text, Context::Marking);
}

} // namespace

namespace {

constexpr std::string_view NotANumber =
    "a number: expected digits with an optional point and exponent (\"3\", \"0.5\", \"1e-3\")";
constexpr std::string_view BeyondADouble =
    " a double can hold: it is too large, or too small to tell from zero";
constexpr std::string_view NotAPercentage =
    "a percentage: expected a number and an optional \"%\" (\"1%\", \"0.5\")";

// A plain number, or nothing when no double holds it (ParsePlainNumber's range refusal).
std::optional<double> HeldNumber(std::string_view text, bool &shaped) {
    try {
        const std::optional<double> value = ParsePlainNumber(text);
        shaped = value.has_value();
        return value;
    } catch (const ValueTextError &) {
        shaped = true;
        return std::nullopt;
    }
}

// "1.5e-3" as a percentage is "1.5e-5": the point moves in the text, so the fraction is the
// double nearest to the exact decimal, as the percentage was.
std::string HundredthText(std::string_view number) {
    const auto exponentAt = number.find_first_of("eE");
    if (exponentAt == std::string_view::npos) {
        return std::string(number) + "e-2";
    }
    std::string_view exponentText = number.substr(exponentAt + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    long long exponent = 0;
    const auto [end, error] =
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (error != std::errc() || end != exponentText.data() + exponentText.size()) {
        return {}; // an exponent of more digits than any double needs
    }
    return std::string(number.substr(0, exponentAt)) + "e" + std::to_string(exponent - 2);
}

} // namespace

double ReadPlainNumber(std::string_view text) {
    bool shaped = false;
    if (const std::optional<double> number = HeldNumber(text, shaped)) {
        return *number;
    }
    if (shaped) {
        throw ValueTextError(text, "a number" + std::string(BeyondADouble));
    }
    throw ValueTextError(text, NotANumber);
}

double ReadPercentage(std::string_view text) {
    std::string_view number = TrimmedSpaces(text);
    if (!number.empty() && number.back() == '%') {
        number = TrimmedSpaces(number.substr(0, number.size() - 1));
    }
    bool shaped = false;
    const std::optional<double> percent = HeldNumber(number, shaped);
    if (!percent && shaped) {
        throw ValueTextError(text, "a percentage" + std::string(BeyondADouble));
    }
    if (!percent) {
        throw ValueTextError(text, NotAPercentage);
    }
    if (*percent < 0) {
        throw ValueTextError(text, "a percentage: it is negative");
    }
    const std::string hundredth = HundredthText(number);
    const std::optional<double> fraction =
        hundredth.empty() ? std::nullopt : HeldNumber(hundredth, shaped);
    if (!fraction && *percent != 0) {
        throw ValueTextError(text, "a percentage" + std::string(BeyondADouble));
    }
    return fraction.value_or(0);
}

double ReadPartsPerMillion(std::string_view text) {
    constexpr std::string_view PpmUnit = "ppm";
    std::string_view number = TrimmedSpaces(text);
    if (number.ends_with(PpmUnit)) {
        number = TrimmedSpaces(number.substr(0, number.size() - PpmUnit.size()));
    }
    const double ppm = ReadPlainNumber(number);
    if (number.find_first_of("eE") != std::string_view::npos) {
        return ppm / 1e6;
    }
    return ReadPlainNumber(std::string(number) + "e-6");
}

ParsedValue DecodeResistorText(std::string_view text) {
    const ParsedValue parsed = DecodeAnyResistorText(text);
    if (!IsDesignResistance(parsed.value)) {
        Refuse(text, Context::Marking, Refusal::NoResistor);
    }
    return parsed;
}

namespace {

void RequireDigitCount(int significantDigits) {
    if (significantDigits < 1 || significantDigits > 17) {
        throw DesignInputError(DesignInput::SignificantDigits, InputFault::OutOfBounds,
                               "a value is written with 1 to 17 significant digits, not " +
                                   std::to_string(significantDigits));
    }
}

} // namespace

std::string FormatRkm(double ohms, int significantDigits) {
    RequireFinite(ohms);
    if (!(ohms > 0.0)) {
        throw DesignInputError(DesignInput::FormattedValue, InputFault::NotPositive,
                               "an RKM code needs a positive resistance, not " +
                                   ShortestText(ohms) + " Ω");
    }
    RequireDigitCount(significantDigits);
    const detail::RoundedDecimal rounded = detail::RoundToDigits(ohms, significantDigits);
    const std::string_view digits = detail::WithoutTrailingZeros(rounded.digits);
    const int exponent = rounded.exponent;

    char letter = 'L';
    int scale = -3;
    if (exponent >= 12) {
        letter = 'T', scale = 12;
    } else if (exponent >= 9) {
        letter = 'G', scale = 9;
    } else if (exponent >= 6) {
        letter = 'M', scale = 6;
    } else if (exponent >= 3) {
        letter = 'K', scale = 3;
    } else if (exponent >= -2) {
        letter = 'R', scale = 0; // "R47", "R047"
    }

    // How many digits stand before the letter; none or fewer than none below its unit.
    const int whole = exponent - scale + 1;
    std::string text;
    if (whole >= 1) {
        const auto count = static_cast<std::size_t>(whole);
        text += digits.substr(0, count);
        if (digits.size() < count) {
            text.append(count - digits.size(), '0');
        }
        text += letter;
        if (digits.size() > count) {
            text += digits.substr(count);
        }
    } else {
        text += letter;
        text.append(static_cast<std::size_t>(-whole), '0');
        text += digits;
    }
    return text;
}

std::string FormatSi(double value, Quantity quantity, int significantDigits) {
    RequireFinite(value);
    RequireDigitCount(significantDigits);
    const std::string_view unit = UnitOf(quantity);
    std::string text;
    if (value == 0.0) {
        text = "0 ";
        text += unit;
        return text;
    }
    const detail::RoundedDecimal rounded = detail::RoundToDigits(value, significantDigits);
    const std::string_view digits = detail::WithoutTrailingZeros(rounded.digits);
    const int exponent = rounded.exponent;
    const int group = exponent >= 0 ? exponent / 3 : -((-exponent + 2) / 3);

    constexpr std::array<std::string_view, 9> PrefixSymbols{"p", "n", "\u00B5", "m", "",
                                                            "k", "M", "G",      "T"};
    if (rounded.negative) {
        text += '-';
    }
    std::string_view prefix;
    if (group >= -4 && group <= 4) {
        prefix = PrefixSymbols.at(static_cast<std::size_t>(group + 4));
        const auto whole = static_cast<std::size_t>(exponent - 3 * group + 1); // 1 … 3
        text += digits.substr(0, whole);
        if (digits.size() < whole) {
            text.append(whole - digits.size(), '0');
        } else if (digits.size() > whole) {
            text += '.';
            text += digits.substr(whole);
        }
    } else {
        // Beyond pico and tera: scientific, still a text ParseValueText reads.
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += 'e';
        text += std::to_string(exponent);
    }
    text += ' ';
    text += prefix;
    text += unit;
    return text;
}

std::string ShortestText(double value) {
    RequireFinite(value);
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    assert(written.ec == std::errc());
    return {buffer.data(), written.ptr};
}

} // namespace resivo
