#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>

namespace resivo {

// Where a regulator's figures come from, so a user can look them up.
struct RegulatorSource {
    std::string title; // the data sheet's title
    std::string maker;
    std::string document; // the maker's document number
    std::string revision; // its revision and date
    std::string table;    // the table the figures are read from, with its conditions
};

// A figure as the data sheet gives it. A limit the data sheet leaves out is empty; the reference
// always has both, a pin current may lack either (most data sheets bound it from above only).
struct RegulatorFigure {
    std::optional<double> min;
    double typical = 0.0;
    std::optional<double> max;
};

// A regulator or reference of the library: everything a divider design takes from it.
struct Regulator {
    std::string name;
    Topology topology = Topology::Feedback;
    RegulatorFigure vref; // volts
    RegulatorFigure ipin; // amperes, signed as DividerConditions::ipin
    RegulatorSource source;
    std::string note;   // what else a designer should know; may be empty
    std::string origin; // "built-in", or the file the entry was read from
};

// What a user gave on top of a preset. Each field replaces the one input it names and no other:
// a typical reference alone keeps the preset's range, a range alone keeps its typical value.
struct ConditionOverrides {
    std::optional<Topology> topology;
    std::optional<double> vref;
    std::optional<Interval> vrefRange;
    std::optional<double> vrefTolerance; // a fraction: the range is vref × (1 ∓ t); below vrefRange
    std::optional<double> ipin;
    std::optional<Interval> ipinRange;
};

// The preset's design inputs. A preset is never a plain divider: Topology::Divider, in the entry
// or as an override, raises DesignInputError (DesignInput::Topology, InputFault::Conflict). A
// pin-current limit the data sheet leaves out is 0: the figures'
// sign gives the direction the current flows, and it does not reverse.
DividerConditions ConditionsOf(const Regulator &regulator, double sigmaK = 3.0);

// The preset's inputs with the overrides applied; `vrefTolerance` applies to the final typical
// reference. Not validated: a typical value moved out of the preset's range is the caller's to
// refuse (ValidateConditions names the input).
DividerConditions ConditionsOf(const Regulator &regulator, const ConditionOverrides &overrides,
                               double sigmaK = 3.0);

} // namespace resivo
