#pragma once

#include "design/DesignTypes.h"

namespace resivo {

// The sigmaK a design accepts. Below a tolerance of half a standard deviation the normal draws,
// truncated at ∓ sigmaK, would be redrawn ever more often (at 0.5 two draws in three are; at
// 1e-7 nearly all, so a run never ends) and their σ would leave the range of a double; beyond
// 10 the truncation no longer shows in any figure a run can reach.
inline constexpr double MinSigmaK = 0.5;
inline constexpr double MaxSigmaK = 10.0;

// True when the pin draws no current anywhere in its range (typical and both ends zero): the
// output then depends on the pair's ratio alone, so the resistances may be in any unit.
bool HasNoPinCurrent(const DividerConditions &conditions);

// The range typical × (1 ∓ fraction), lower end first (a negative typical value turns the
// product's ends round): a reference tolerance, an output window around its target.
Interval ToleranceRange(double typical, double fraction);

// Raises DesignInputError (DesignInput::Reference, "the reference must not be zero") for a
// typical reference of zero, which leaves no divider to size. ValidateConditions lets it pass;
// a program that takes the reference from its user calls this as well.
void ValidateReference(double vref);

// The tolerances every analysis and the search take the bands from: each resistor's tolerance
// plus its drift, tcr × the range's largest distance from ReferenceTemperature, on both sides
// of the band (the sign of a coefficient is rarely known, and either sign reaches that far at
// one end of the range), with no coefficient and the range left at its default. Without a
// coefficient the tolerances come back exactly. Because the widening is relative, every value
// of a leg keeps the same relative band. For tolerances ValidateTolerances accepts.
ResistorTolerances EffectiveTolerances(const ResistorTolerances &tolerances);

// Raises DesignInputError for conditions or tolerances that make no design: a range whose min
// exceeds its max or that does not contain its typical value, a negative reference (Vout then
// no longer falls as the resistor the reference sits across rises, which the worst case and the
// search rely on), a tolerance outside [0, 1), a sigmaK outside MinSigmaK … MaxSigmaK, a value
// that is not finite; a temperature coefficient that is negative or not finite, a temperature
// range that is inverted, not finite or outside LowestTemperature … HighestTemperature, and a
// tolerance that its drift takes to 1 or beyond. The plain divider's input voltage is held to
// the reference's rules (the output of a negative one would not rise with R2); its load current
// may have either sign.
void ValidateConditions(const DividerConditions &conditions);
void ValidateTolerances(const ResistorTolerances &tolerances);

// Raises DesignInputError for a pair that is no divider of the topology: a resistance that is
// not finite, is negative or, other than 0, lies outside 1 mΩ … 1 TΩ, or a reference leg (R2 in the
// feedback topology and the plain divider, R1 in the adjust one) that is not above zero. The gain
// leg may be zero: the output is then the reference (the input voltage, for the plain divider). The
// analyses below do not call it; as in the main window's calculation, a zero reference leg raises
// CalculationError there.
void ValidateResistances(double r1, double r2, Topology topology);

// The output at typical reference and pin current. Every step is checked as in the main window's
// calculation: a division by zero, an invalid operation or an overflow raises CalculationError.
double NominalVout(double r1, double r2, const DividerConditions &conditions);

// Nominal, worst case, RSS, currents and dissipation of one pair. Resistances in ohms (or any
// unit, when the pin current is 0: then only their ratio matters, and the currents and powers
// are in the matching units). Raises CalculationError as NominalVout does.
PairAnalysis AnalysePair(double r1, double r2, const ResistorTolerances &tolerances,
                         const DividerConditions &conditions);

// The worst-case range alone: what the search tests for every candidate.
Interval WorstCaseOf(double r1, double r2, const ResistorTolerances &tolerances,
                     const DividerConditions &conditions);

} // namespace resivo
