#include "inputs/TextReading.h"

#include "calc/CalculationError.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"
#include "inputs/InputError.h"
#include "inputs/MessageText.h"

#include <charconv>
#include <limits>
#include <string>

namespace resivo {

namespace {

constexpr std::string_view RangeSeparator = "..";

// Runs one of the engine's readers and turns its refusal into the input's own.
template <typename Reader>
auto ReadFor(InputKey key, std::string_view text, RangeEnd end, Reader &&reader) {
    try {
        return reader();
    } catch (const CalculationError &error) {
        throw InputError({key}, Quoted(text) + ": " + MessageOf(error), end);
    } catch (const Error &error) {
        throw InputError({key}, MessageOf(error), end);
    }
}

double ReadValueAt(InputKey key, std::string_view text, Quantity quantity, RangeEnd end) {
    return ReadFor(key, text, end, [&] { return ParseValue(text, quantity); });
}

constexpr std::string_view DesignResistanceBounds =
    " lies outside 1 mΩ..1 TΩ, the resistances of a design";

// The engine's strict readers, their refusal in the input's words: the text quoted as the user
// typed it.
template <typename Reader>
double ReadStrictFor(InputKey key, std::string_view text, RangeEnd end, Reader &&reader) {
    try {
        return reader();
    } catch (const ValueTextError &error) {
        throw InputError({key}, Quoted(text) + " is not " + error.Expected(), end);
    }
}

double ReadNumberAt(InputKey key, std::string_view text, RangeEnd end) {
    return ReadStrictFor(key, text, end, [&] { return ReadPlainNumber(text); });
}

} // namespace

double ReadValue(InputKey key, std::string_view text, Quantity quantity) {
    return ReadValueAt(key, text, quantity, RangeEnd::Whole);
}

// The engine's bounds (ValidateResistances applies them later), told before the other inputs
// are read, in the words of the input.
double ReadResistance(InputKey key, std::string_view text) {
    const double ohms = ReadValue(key, text, Quantity::Resistance);
    if (!IsDesignResistance(ohms)) {
        throw InputError({key}, Quoted(text) + std::string(DesignResistanceBounds));
    }
    return ohms;
}

double ReadNumber(InputKey key, std::string_view text) {
    return ReadNumberAt(key, text, RangeEnd::Whole);
}

double ReadPercent(InputKey key, std::string_view text) {
    return ReadStrictFor(key, text, RangeEnd::Whole, [&] { return ReadPercentage(text); });
}

double ReadFraction(InputKey key, std::string_view text) {
    const std::string_view trimmed = TrimmedSpaces(text);
    if (!trimmed.empty() && trimmed.back() == '%') {
        return ReadPercent(key, text);
    }
    return ReadNumber(key, text);
}

std::uint64_t ReadCount(InputKey key, std::string_view text, CountLimit limit) {
    const std::string_view digits = TrimmedSpaces(text);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    const bool allDigits = !digits.empty() && end == digits.data() + digits.size();
    if (!allDigits || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw InputError({key}, Quoted(text) + " is not a count: expected decimal digits");
    }
    if (error == std::errc::result_out_of_range || count > limit.most) {
        throw InputError({key}, Quoted(text) + " is " + std::string(limit.beyond) + ": at most " +
                                    std::to_string(limit.most));
    }
    return count;
}

Interval ReadRange(InputKey key, std::string_view text, Quantity quantity) {
    const auto separator = text.find(RangeSeparator);
    if (separator == std::string_view::npos) {
        throw InputError({key}, Quoted(text) + " is not a range: expected MIN..MAX");
    }
    const Interval range{
        ReadValueAt(key, text.substr(0, separator), quantity, RangeEnd::Low),
        ReadValueAt(key, text.substr(separator + RangeSeparator.size()), quantity, RangeEnd::High)};
    if (range.min > range.max) {
        throw InputError({key}, Quoted(text) + " is an inverted range: MIN exceeds MAX");
    }
    return range;
}

Interval ReadLimit(InputKey key, std::string_view text, Quantity quantity) {
    const auto separator = text.find(RangeSeparator);
    if (separator == std::string_view::npos) {
        return ReadRange(key, text, quantity);
    }
    const std::string_view low = text.substr(0, separator);
    const std::string_view high = text.substr(separator + RangeSeparator.size());
    const bool lowOpen = TrimmedSpaces(low).empty();
    const bool highOpen = TrimmedSpaces(high).empty();
    if (lowOpen == highOpen) {
        return ReadRange(key, text, quantity);
    }
    constexpr double Open = std::numeric_limits<double>::infinity();
    return {lowOpen ? -Open : ReadValueAt(key, low, quantity, RangeEnd::Low),
            highOpen ? Open : ReadValueAt(key, high, quantity, RangeEnd::High)};
}

Interval ReadWindow(InputKey key, std::string_view text) {
    const Interval window = ReadRange(key, text, Quantity::Voltage);
    if (window.min == window.max) {
        throw InputError({key}, Quoted(text) + " is an empty window: MIN equals MAX");
    }
    return window;
}

double ReadCoefficient(InputKey key, std::string_view text) {
    try {
        return ReadPartsPerMillion(text);
    } catch (const ValueTextError &error) {
        throw InputError({key}, Quoted(error.RefusedText()) + " is not " + error.Expected());
    }
}

Interval ReadTemperatures(InputKey key, std::string_view text) {
    const auto separator = text.find(RangeSeparator);
    if (separator == std::string_view::npos) {
        throw InputError({key}, Quoted(text) + " is not a range: expected MIN..MAX in °C");
    }
    return {ReadNumberAt(key, text.substr(0, separator), RangeEnd::Low),
            ReadNumberAt(key, text.substr(separator + RangeSeparator.size()), RangeEnd::High)};
}

} // namespace resivo
