#pragma once

#include "calc/Error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace resivo {

// A text that is no value of the kind asked for. The message names the text exactly as given
// and what was expected there, so a user who typed it sees at once what to change.
class ValueTextError : public Error {
public:
    ValueTextError(std::string_view refusedText, std::string_view expected);

    const std::string &RefusedText() const noexcept { return refusedText_; }
    // What was expected, the words after "'text' is not ".
    const std::string &Expected() const noexcept { return expected_; }

private:
    std::string refusedText_;
    std::string expected_;
};

// The input of a design that a DesignInputError concerns, so that a user interface can point
// at the field or option the user filled it from.
enum class DesignInput : std::uint8_t {
    Topology,
    Reference,       // the typical reference
    ReferenceRange,  // its lowest and highest
    PinCurrent,      // the typical pin current
    PinCurrentRange, // its lowest and highest
    SigmaK,
    ToleranceR1,
    ToleranceR2,
    R1, // the resistances of one pair
    R2,
    R1Candidates,
    R2Candidates,
    ResistanceRange, // the ends of a range of series values
    Target,
    Window,
    Criterion,
    MinYield,
    Draws,
    Distribution,
    CurrentLimit,
    TotalLimit,
    MinCurrentRatio,
    Ranking,
    Top,
    FormattedValue,    // a resistance to be written as text
    SignificantDigits, // how many digits to write it with
    Threads,           // the yield search's worker threads
    TcrR1,             // a resistor's temperature coefficient
    TcrR2,
    TemperatureRange, // the temperatures a design must hold over
    HistogramBins,    // of a Monte Carlo run
    TargetCurrent,    // the divider current a search aims at
    R1Making,         // how a search makes R1 of its candidates: parts and their joint
    R2Making,
};

// What is wrong with the input, so that a user interface can word the refusal in its own terms.
enum class InputFault : std::uint8_t {
    NotFinite,
    Negative,     // below zero where zero is allowed
    NotPositive,  // zero or below where only more is allowed
    OutOfBounds,  // outside the bounds it is defined in: a tolerance of 1 or more, say
    Inverted,     // a range that ends below its start
    Outside,      // a typical value outside its range, a target outside its window
    Empty,        // no candidates
    NotAscending, // candidates out of order or repeated
    Unknown,      // an enumerator outside its enumeration
    Conflict,     // at odds with another input or with the function called
};

// Inputs that are values but make no design: an empty or inverted range, a negative
// tolerance, a range outside 1 mΩ to 1 TΩ, a yield outside 0 to 1, no draws. The message says
// which input and why in plain English; Input() and Fault() say the same for a program.
class DesignInputError : public Error {
public:
    DesignInputError(DesignInput input, InputFault fault, std::string message);

    DesignInput Input() const noexcept { return input_; }
    InputFault Fault() const noexcept { return fault_; }

private:
    DesignInput input_;
    InputFault fault_;
};

} // namespace resivo
