#include "design/MarkingCode.h"

#include "design/StandardSeries.h"
#include "design/detail/DecimalText.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace resivo {

using namespace detail; // the engine's internals

namespace {

// The value rounded to `digits` significant digits when that reads back as the very same
// double, so the value is (the double nearest to) a decimal of no more digits.
std::optional<detail::RoundedDecimal> ExactDecimal(double ohms, int digits) {
    if (!std::isfinite(ohms) || ohms < 0.0) {
        return std::nullopt;
    }
    detail::RoundedDecimal rounded = detail::RoundToDigits(ohms, digits);
    const int exponent = rounded.exponent - (digits - 1);
    const detail::DecimalReading reading = detail::ReadDecimal(rounded.digits, exponent, false);
    if (reading.status != detail::DecimalStatus::Ok || reading.value != ohms) {
        return std::nullopt;
    }
    return rounded;
}

// A marking code of `digits` significant digits and a power-of-ten digit, or, below
// 10^(digits − 1) Ω, the digits with "R" as the point, in `digits` + 1 characters. Nothing
// when the value needs more digits, its power of ten exceeds 9, or it is too small to write
// in that many characters.
std::optional<std::string> MarkingCode(double ohms, int digits) {
    const std::optional<detail::RoundedDecimal> decimal = ExactDecimal(ohms, digits);
    if (!decimal) {
        return std::nullopt;
    }
    const std::string &significant = decimal->digits;
    if (ohms == 0.0) {
        return std::string(static_cast<std::size_t>(digits) + 1, '0'); // "000", a jumper
    }
    const int power = decimal->exponent - (digits - 1);
    if (power >= 0) {
        if (power > 9) {
            return std::nullopt;
        }
        return significant + static_cast<char>('0' + power);
    }
    // The point falls inside or before the digits: "4R7", "R47", "49R9", "R499".
    const int whole = decimal->exponent + 1; // digits before the point, ≤ digits − 1
    if (whole >= 0) {
        const auto count = static_cast<std::size_t>(whole);
        return significant.substr(0, count) + 'R' + significant.substr(count);
    }
    // Below 0.1 Ω only when leading zeros after the point take the place of trailing zeros:
    // 0.04 Ω is "R04" (the digits "40" become "04").
    const auto zeros = static_cast<std::size_t>(-whole);
    const std::string_view trimmed = detail::WithoutTrailingZeros(significant);
    if (zeros + trimmed.size() > static_cast<std::size_t>(digits)) {
        return std::nullopt;
    }
    std::string code = "R";
    code.append(zeros, '0');
    code += trimmed;
    code.append(static_cast<std::size_t>(digits) - zeros - trimmed.size(), '0');
    return code;
}

// The EIA-96 multiplier letters as printed, from Z (× 0.001) to F (× 10^5).
constexpr std::string_view Eia96Letters = "ZYXABCDEF";
constexpr int Eia96LowestExponent = -3;

} // namespace

std::optional<std::string> ThreeDigitCode(double ohms) {
    return MarkingCode(ohms, 2);
}

std::optional<std::string> FourDigitCode(double ohms) {
    return MarkingCode(ohms, 3);
}

std::optional<std::string> Eia96Code(double ohms) {
    const std::optional<SeriesMember> member = MemberOf(ESeries::E96, ohms);
    if (!member) {
        return std::nullopt;
    }
    const int letter = member->exponent - Eia96LowestExponent;
    if (letter < 0 || letter >= static_cast<int>(Eia96Letters.size())) {
        return std::nullopt;
    }
    const auto significands = SignificandsOf(ESeries::E96);
    std::size_t index = 0;
    while (significands[index] != member->significand) {
        ++index;
    }
    ++index; // 1-based
    std::string code;
    code += static_cast<char>('0' + index / 10);
    code += static_cast<char>('0' + index % 10);
    code += Eia96Letters[static_cast<std::size_t>(letter)];
    return code;
}

std::optional<std::string> MarkingCodeOf(double ohms, ESeries series) {
    if (!MemberOf(series, ohms)) {
        return std::nullopt;
    }
    return SignificantDigitsOf(series) == 2 ? ThreeDigitCode(ohms) : FourDigitCode(ohms);
}

} // namespace resivo
