#include "cli/OptionText.h"

#include "calc/CalculationError.h"
#include "cli/CliError.h"
#include "inputs/MessageText.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"

#include <charconv>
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

constexpr std::string_view DesignResistanceBounds =
    " lies outside 1 mΩ..1 TΩ, the resistances of a design";

// The engine's strict readers, their refusal in the option's words: the text quoted as the
// command line shows it.
template <typename Reader>
double ReadStrictFor(std::string_view option, std::string_view text, Reader &&reader) {
    try {
        return reader();
    } catch (const ValueTextError &error) {
        throw OptionError(option, Quoted(text) + " is not " + error.Expected());
    }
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
    return ReadStrictFor(option, text, [&] { return ReadPlainNumber(text); });
}

double OptionPercent(std::string_view option, std::string_view text) {
    return ReadStrictFor(option, text, [&] { return ReadPercentage(text); });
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
