#include "design/Divider.h"

#include "calc/CheckedMath.h"
#include "design/DesignError.h"
#include "design/StandardSeries.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace resivo {

using namespace detail; // the engine's internals

namespace {

// One quantity of the regulator: its typical value and its range, with the inputs they are.
struct RangedInput {
    const char *name;
    DesignInput typicalInput;
    DesignInput rangeInput;
};

constexpr RangedInput ReferenceInput{"reference", DesignInput::Reference,
                                     DesignInput::ReferenceRange};
constexpr RangedInput PinCurrentInput{"pin current", DesignInput::PinCurrent,
                                      DesignInput::PinCurrentRange};
// The plain divider's input voltage and load current take the reference's and the pin
// current's places.
constexpr RangedInput InputVoltageInput{"input voltage", DesignInput::Reference,
                                        DesignInput::ReferenceRange};
constexpr RangedInput LoadCurrentInput{"load current", DesignInput::PinCurrent,
                                       DesignInput::PinCurrentRange};

void ValidateRange(const RangedInput &input, double typical, Interval range) {
    const std::string name = input.name;
    if (!std::isfinite(typical) || !std::isfinite(range.min) || !std::isfinite(range.max)) {
        throw DesignInputError(std::isfinite(typical) ? input.rangeInput : input.typicalInput,
                               InputFault::NotFinite,
                               "the " + name + " and its range must be finite");
    }
    if (range.min > range.max) {
        throw DesignInputError(input.rangeInput, InputFault::Inverted,
                               "the " + name + " range must not end below its start");
    }
    if (typical < range.min || typical > range.max) {
        throw DesignInputError(input.typicalInput, InputFault::Outside,
                               "the " + name + " range must contain the typical " + name);
    }
}

void ValidateTolerance(const char *name, DesignInput input, double tolerance) {
    if (!(tolerance >= 0.0 && tolerance < 1.0)) {
        throw DesignInputError(input, InputFault::OutOfBounds,
                               std::string("the tolerance of ") + name +
                                   " must be at least 0 and below 1");
    }
}

void ValidateCoefficient(const char *name, DesignInput input, double tcr) {
    if (!std::isfinite(tcr)) {
        throw DesignInputError(input, InputFault::NotFinite,
                               std::string("the temperature coefficient of ") + name +
                                   " must be finite");
    }
    if (tcr < 0.0) {
        throw DesignInputError(input, InputFault::Negative,
                               std::string("the temperature coefficient of ") + name +
                                   " must not be negative: give its magnitude");
    }
}

void ValidateTemperature(Interval range) {
    if (!std::isfinite(range.min) || !std::isfinite(range.max)) {
        throw DesignInputError(DesignInput::TemperatureRange, InputFault::NotFinite,
                               "the temperature range must be finite");
    }
    if (range.min > range.max) {
        throw DesignInputError(DesignInput::TemperatureRange, InputFault::Inverted,
                               "the temperature range must not end below its start");
    }
    if (range.min < LowestTemperature || range.max > HighestTemperature) {
        throw DesignInputError(DesignInput::TemperatureRange, InputFault::OutOfBounds,
                               "the temperature range must lie between -273.15 °C and 1000 °C");
    }
}

// A band of 1 or more would reach zero resistance: the drift must leave the tolerance below it.
void ValidateWidened(const char *name, DesignInput input, double effective) {
    if (!(effective < 1.0)) {
        throw DesignInputError(input, InputFault::OutOfBounds,
                               std::string("the tolerance of ") + name +
                                   " with its drift over the temperature range must stay below 1");
    }
}

// The reference leg carries the reference's current and divides: it must be above zero. The
// gain leg may be zero (the output is then the reference, a follower), not negative.
// The plain divider's output is taken across R2, which must be above zero in the same way.
void ValidateResistance(const char *name, DesignInput input, double ohms, bool referenceLeg,
                        Topology topology) {
    if (!std::isfinite(ohms)) {
        throw DesignInputError(input, InputFault::NotFinite,
                               std::string("the resistance of ") + name + " must be finite");
    }
    if (referenceLeg && !(ohms > 0.0)) {
        throw DesignInputError(input, InputFault::NotPositive,
                               std::string(name) +
                                   (topology == Topology::Divider
                                        ? " carries the output: it must be above zero"
                                        : " carries the reference's current: it must be above "
                                          "zero"));
    }
    if (ohms < 0.0) {
        throw DesignInputError(input, InputFault::Negative,
                               std::string("the resistance of ") + name + " must not be negative");
    }
    if (!IsDesignResistance(ohms)) {
        throw DesignInputError(input, InputFault::OutOfBounds,
                               std::string("the resistance of ") + name +
                                   " must be 0 or lie between 1 mΩ and 1 TΩ");
    }
}

DividerLegs ToleranceLegs(const ResistorTolerances &tolerances, Topology topology) {
    const ResistorTolerances effective = EffectiveTolerances(tolerances);
    return LegsOf(effective.r1, effective.r2, topology);
}

} // namespace

bool HasNoPinCurrent(const DividerConditions &conditions) {
    return DrawsNoPinCurrent(conditions);
}

Interval ToleranceRange(double typical, double fraction) {
    const double low = typical * (1 - fraction);
    const double high = typical * (1 + fraction);
    return {std::min(low, high), std::max(low, high)};
}

void ValidateReference(double vref) {
    if (vref == 0.0) {
        throw DesignInputError(DesignInput::Reference, InputFault::NotPositive,
                               "the reference must not be zero");
    }
}

void ValidateConditions(const DividerConditions &conditions) {
    if (conditions.topology != Topology::Feedback && conditions.topology != Topology::Adjust &&
        conditions.topology != Topology::Divider) {
        throw DesignInputError(DesignInput::Topology, InputFault::Unknown,
                               "the topology is unknown");
    }
    // a load current may have either sign: a load that feeds current into the junction only
    // makes the search test every pair of a row
    const bool plain = conditions.topology == Topology::Divider;
    const RangedInput &source = plain ? InputVoltageInput : ReferenceInput;
    const std::string name = source.name;
    ValidateRange(source, conditions.vref, conditions.vrefRange);
    if (conditions.vref < 0.0) {
        throw DesignInputError(DesignInput::Reference, InputFault::Negative,
                               "the " + name + " must not be negative");
    }
    if (conditions.vrefRange.min < 0.0) {
        throw DesignInputError(DesignInput::ReferenceRange, InputFault::Negative,
                               "the " + name + " range must not reach below zero");
    }
    ValidateRange(plain ? LoadCurrentInput : PinCurrentInput, conditions.ipin,
                  conditions.ipinRange);
    if (!(conditions.sigmaK > 0.0) || !std::isfinite(conditions.sigmaK)) {
        throw DesignInputError(
            DesignInput::SigmaK,
            std::isnan(conditions.sigmaK) || conditions.sigmaK > 0.0 ? InputFault::NotFinite
                                                                     : InputFault::NotPositive,
            "sigma, the standard deviations a tolerance is, must be a positive number");
    }
    if (conditions.sigmaK < MinSigmaK || conditions.sigmaK > MaxSigmaK) {
        throw DesignInputError(DesignInput::SigmaK, InputFault::OutOfBounds,
                               "a tolerance is sigma standard deviations: sigma must lie "
                               "between 0.5 and 10");
    }
}

void ValidateTolerances(const ResistorTolerances &tolerances) {
    ValidateTolerance("R1", DesignInput::ToleranceR1, tolerances.r1);
    ValidateTolerance("R2", DesignInput::ToleranceR2, tolerances.r2);
    ValidateCoefficient("R1", DesignInput::TcrR1, tolerances.tcr1);
    ValidateCoefficient("R2", DesignInput::TcrR2, tolerances.tcr2);
    ValidateTemperature(tolerances.temperature);
    const ResistorTolerances effective = EffectiveTolerances(tolerances);
    ValidateWidened("R1", DesignInput::TcrR1, effective.r1);
    ValidateWidened("R2", DesignInput::TcrR2, effective.r2);
}

ResistorTolerances EffectiveTolerances(const ResistorTolerances &tolerances) {
    return WidenedByDrift(tolerances);
}

void ValidateResistances(double r1, double r2, Topology topology) {
    const bool adjust = topology == Topology::Adjust;
    ValidateResistance("R1", DesignInput::R1, r1, adjust, topology);
    ValidateResistance("R2", DesignInput::R2, r2, !adjust, topology);
}

double NominalVout(double r1, double r2, const DividerConditions &conditions) {
    return OutputOf(LegsOf(r1, r2, conditions.topology), conditions.vref, conditions.ipin,
                    conditions.topology);
}

Interval WorstCaseOf(double r1, double r2, const ResistorTolerances &tolerances,
                     const DividerConditions &conditions) {
    ValidateTolerances(tolerances);
    ValidateConditions(conditions);
    const DividerLegs legs = LegsOf(r1, r2, conditions.topology);
    const DividerLegs legTolerances = ToleranceLegs(tolerances, conditions.topology);
    const Interval gain = BandOf(legs.gain, legTolerances.gain);
    const Interval reference = BandOf(legs.reference, legTolerances.reference);
    return {LowestOutput(gain, reference, conditions), HighestOutput(gain, reference, conditions)};
}

PairAnalysis AnalysePair(double r1, double r2, const ResistorTolerances &tolerances,
                         const DividerConditions &conditions) {
    PairAnalysis analysis{};
    analysis.worst = WorstCaseOf(r1, r2, tolerances, conditions);
    analysis.vout = NominalVout(r1, r2, conditions);
    const DividerLegs legs = LegsOf(r1, r2, conditions.topology);
    analysis.rss = RssRangeOf(
        analysis.vout, RssReachOf(legs, ToleranceLegs(tolerances, conditions.topology), conditions),
        analysis.worst);
    analysis.currentR2 = CurrentThroughR2(legs, conditions);
    analysis.currentR1 = CurrentThroughR1(legs, conditions);
    analysis.powerR1 = CheckedMultiply(CheckedMultiply(analysis.currentR1, analysis.currentR1), r1);
    analysis.powerR2 = CheckedMultiply(CheckedMultiply(analysis.currentR2, analysis.currentR2), r2);
    return analysis;
}

} // namespace resivo
