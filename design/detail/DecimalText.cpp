#include "design/detail/DecimalText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <string>

namespace resivo::detail {

namespace {

// Far beyond any exponent a double can need, and far from overflowing an int64 when a
// prefix's exponent and the position of the leading digit are added.
constexpr std::int64_t ExponentLimit = 1'000'000'000'000;

} // namespace

DecimalReading ReadDecimal(std::string_view mantissa, std::int64_t exponent, bool negative) {
    exponent = std::clamp(exponent, -ExponentLimit, ExponentLimit);
    std::string text;
    text.reserve(mantissa.size() + 24);
    if (mantissa.front() == '.') {
        text += '0'; // ".5"
    }
    text += mantissa;
    if (text.back() == '.') {
        text.pop_back(); // "5."
    }
    text += 'e';
    std::array<char, 24> exponentText{};
    const auto written =
        std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    assert(written.ec == std::errc());
    text.append(exponentText.data(), written.ptr);

    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The decimal exponent of the leading nonzero digit tells overflow from underflow.
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t leading = mantissa.find_first_not_of("0.");
        assert(leading != std::string_view::npos); // zero is never out of range
        const auto leadingExponent = leading < point
                                         ? static_cast<std::int64_t>(point - leading) - 1
                                         : -static_cast<std::int64_t>(leading - point);
        return {0.0, leadingExponent + exponent >= 0 ? DecimalStatus::TooLarge
                                                     : DecimalStatus::TooSmall};
    }
    assert(error == std::errc() && end == text.data() + text.size());
    return {negative ? -value : value, DecimalStatus::Ok};
}

RoundedDecimal RoundToDigits(double value, int digits) {
    assert(digits >= 1 && digits <= 40);
    // "d.ddde±xx": at most 1 + 1 + 39 + 2 + 4 characters and a sign.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, digits - 1);
    assert(written.ec == std::errc());
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));

    RoundedDecimal rounded{{}, 0, false};
    std::size_t position = 0;
    if (text[position] == '-') {
        rounded.negative = true;
        ++position;
    }
    const std::size_t mark = text.find('e', position);
    assert(mark != std::string_view::npos);
    for (; position < mark; ++position) {
        if (text[position] != '.') {
            rounded.digits += text[position];
        }
    }
    const char *exponentBegin = text.data() + mark + 1;
    if (*exponentBegin == '+') {
        ++exponentBegin;
    }
    const auto parsed = std::from_chars(exponentBegin, text.data() + text.size(), rounded.exponent);
    assert(parsed.ec == std::errc());
    (void)parsed;
    if (value == 0.0) {
        rounded.exponent = 0;
    }
    return rounded;
}

std::string_view WithoutTrailingZeros(std::string_view digits) {
    const std::size_t last = digits.find_last_not_of('0');
    return last == std::string_view::npos ? digits.substr(0, 1) : digits.substr(0, last + 1);
}

} // namespace resivo::detail
