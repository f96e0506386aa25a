#include "cli/OptionText.h"

#include "calc/CalculationError.h"
#include "cli/CliError.h"
#include "cli/MessageText.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"

#include <charconv>
#include <optional>
#include <string>

namespace resivo {

namespace {

constexpr std::string_view RangeSeparator = "..";

// Runs one of the engine's readers and turns its refusal into the option's own.
template <typename Reader>
auto ReadFor(std::string_view option, std::string_view text, Reader &&reader) {
    try {
        return reader();
    } catch (const CalculationError &error) {
        throw OptionError(option, Quoted(text) + ": " + error.what());
    } catch (const Error &error) {
        throw OptionError(option, error.what());
    }
}

enum class NumberRefusal : bool { Syntax, Range };

// The engine's plain number, which rounds correctly and refuses what a double cannot hold.
std::optional<double> StrictNumber(std::string_view number, NumberRefusal &refusal) {
    try {
        const std::optional<double> value = ParsePlainNumber(number);
        if (!value) {
            refusal = NumberRefusal::Syntax;
        }
        return value;
    } catch (const ValueTextError &) {
        refusal = NumberRefusal::Range;
        return std::nullopt;
    }
}

constexpr std::string_view DesignResistanceBounds =
    " lies outside 1 mΩ..1 TΩ, the resistances of a design";

constexpr std::string_view BeyondADouble =
    " a double can hold: it is too large, or too small to tell from zero";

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

double OptionValue(std::string_view option, std::string_view text, Quantity quantity) {
    return ReadFor(option, text, [&] { return ParseValue(text, quantity); });
}

// The engine's bounds (ValidateResistances applies them later), told before the other inputs
// are read, in the words of the option.
double OptionResistance(std::string_view option, std::string_view text) {
    const double ohms = OptionValue(option, text, Quantity::Resistance);
    if (!IsDesignResistance(ohms)) {
        throw OptionError(option, Quoted(text) + std::string(DesignResistanceBounds));
    }
    return ohms;
}

double OptionNumber(std::string_view option, std::string_view text) {
    NumberRefusal refusal{};
    if (const std::optional<double> number = StrictNumber(text, refusal)) {
        return *number;
    }
    if (refusal == NumberRefusal::Range) {
        throw OptionError(option, Quoted(text) + " is not a number" + std::string(BeyondADouble));
    }
    throw OptionError(option, Quoted(text) + " is not a number: expected digits with an optional "
                                             "point and exponent (\"3\", \"0.5\", \"1e-3\")");
}

double OptionPercent(std::string_view option, std::string_view text) {
    std::string_view number = TrimmedSpaces(text);
    if (!number.empty() && number.back() == '%') {
        number = TrimmedSpaces(number.substr(0, number.size() - 1));
    }
    NumberRefusal refusal{};
    const std::optional<double> percent = StrictNumber(number, refusal);
    if (!percent && refusal == NumberRefusal::Range) {
        throw OptionError(option,
                          Quoted(text) + " is not a percentage" + std::string(BeyondADouble));
    }
    if (!percent) {
        throw OptionError(option, Quoted(text) + " is not a percentage: expected a number and an "
                                                 "optional \"%\" (\"1%\", \"0.5\")");
    }
    if (*percent < 0) {
        throw OptionError(option, Quoted(text) + " is not a percentage: it is negative");
    }
    const std::string hundredth = HundredthText(number);
    const std::optional<double> fraction =
        hundredth.empty() ? std::nullopt : StrictNumber(hundredth, refusal);
    if (!fraction && *percent != 0) {
        throw OptionError(option,
                          Quoted(text) + " is not a percentage" + std::string(BeyondADouble));
    }
    return fraction.value_or(0);
}

double OptionFraction(std::string_view option, std::string_view text) {
    const std::string_view trimmed = TrimmedSpaces(text);
    if (!trimmed.empty() && trimmed.back() == '%') {
        return OptionPercent(option, text);
    }
    return OptionNumber(option, text);
}

std::uint64_t OptionCount(std::string_view option, std::string_view text, CountLimit limit) {
    const std::string_view digits = TrimmedSpaces(text);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    const bool allDigits = !digits.empty() && end == digits.data() + digits.size();
    if (!allDigits || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw OptionError(option, Quoted(text) + " is not a count: expected decimal digits");
    }
    if (error == std::errc::result_out_of_range || count > limit.most) {
        throw OptionError(option, Quoted(text) + " is " + std::string(limit.beyond) + ": at most " +
                                      std::to_string(limit.most));
    }
    return count;
}

Interval OptionRange(std::string_view option, std::string_view text, Quantity quantity) {
    const auto separator = text.find(RangeSeparator);
    if (separator == std::string_view::npos) {
        throw OptionError(option, Quoted(text) + " is not a range: expected MIN..MAX");
    }
    const Interval range{
        OptionValue(option, text.substr(0, separator), quantity),
        OptionValue(option, text.substr(separator + RangeSeparator.size()), quantity)};
    if (range.min > range.max) {
        throw OptionError(option, Quoted(text) + " is an inverted range: MIN exceeds MAX");
    }
    return range;
}

Interval OptionWindow(std::string_view option, std::string_view text) {
    const Interval window = OptionRange(option, text, Quantity::Voltage);
    if (window.min == window.max) {
        throw OptionError(option, Quoted(text) + " is an empty window: MIN equals MAX");
    }
    return window;
}

} // namespace resivo
