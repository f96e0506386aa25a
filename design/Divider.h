#pragma once

#include <cstdint>

namespace resivo {

// A closed range of a quantity; min ≤ max.
struct Interval {
    double min;
    double max;
};

// Where the reference sits.
enum class Topology : std::uint8_t {
    // Reference from the sense node to ground, as in the windows:
    // Vout = Vref × (1 + R1 ÷ R2) + Ipin × R1, Ipin the current the sense pin draws from the node.
    Feedback,
    // Reference from the output to the node (three-terminal regulators):
    // Vout = Vref × (1 + R2 ÷ R1) + Ipin × R2, Ipin the adjust pin's current into the node.
    Adjust,
};

// Everything about the regulator that a divider design depends on, in volts and amperes.
struct DividerConditions {
    Topology topology = Topology::Feedback;
    double vref = 0.0;        // typical reference
    Interval vrefRange{0, 0}; // lowest and highest reference; contains vref
    double ipin = 0.0;        // typical pin current
    Interval ipinRange{0, 0}; // lowest and highest pin current; contains ipin
    double sigmaK = 3.0;      // a tolerance, or a range's half-width, is sigmaK standard deviations
};

// The sigmaK a design accepts. Below a tolerance of half a standard deviation the normal draws,
// truncated at ∓ sigmaK, would be redrawn ever more often (at 0.5 two draws in three are; at
// 1e-7 nearly all, so a run never ends) and their σ would leave the range of a double; beyond
// 10 the truncation no longer shows in any figure a run can reach.
inline constexpr double MinSigmaK = 0.5;
inline constexpr double MaxSigmaK = 10.0;

// The temperature a resistor's tolerance holds at, and the temperatures a design may name, °C:
// absolute zero to well above what any resistor survives.
inline constexpr double ReferenceTemperature = 25.0;
inline constexpr double LowestTemperature = -273.15;
inline constexpr double HighestTemperature = 1000.0;

// Each resistor's tolerance as a fraction (0.01 for 1%); the band is nominal × (1 ∓ tolerance).
// With a temperature coefficient and a range of temperatures the band widens by the resistor's
// drift over that range (see EffectiveTolerances); the defaults add none.
struct ResistorTolerances {
    double r1;
    double r2;
    double tcr1 = 0.0; // |temperature coefficient| of R1 as a fraction per °C (100 ppm/°C: 100e-6)
    double tcr2 = 0.0;
    Interval temperature{ReferenceTemperature, ReferenceTemperature};
};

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
// tolerance that its drift takes to 1 or beyond.
void ValidateConditions(const DividerConditions &conditions);
void ValidateTolerances(const ResistorTolerances &tolerances);

// Raises DesignInputError for a pair that is no divider of the topology: a resistance that is
// not finite, is negative or, other than 0, lies outside 1 mΩ … 1 TΩ, or a reference leg (R2 in the
// feedback topology, R1 in the adjust one) that is not above zero. The gain leg may be zero: the
// output is then the reference. The analyses below do not call it; as in the windows' calculation,
// a zero reference leg raises CalculationError there.
void ValidateResistances(double r1, double r2, Topology topology);

// The output at typical reference and pin current. Every step is checked as in the windows'
// calculation: a division by zero, an invalid operation or an overflow raises CalculationError.
double NominalVout(double r1, double r2, const DividerConditions &conditions);

struct PairAnalysis {
    double vout;      // nominal
    Interval worst;   // exact, over every corner of both bands, the reference and pin ranges
    Interval rss;     // vout ∓ sigmaK × σ(Vout), σ to first order from the inputs' σ
    double currentR2; // through R2 at nominal, amperes
    double currentR1; // through R1 at nominal
    double powerR1;   // dissipation at nominal, watts
    double powerR2;
};

// Nominal, worst case, RSS, currents and dissipation of one pair. Resistances in ohms (or any
// unit, when the pin current is 0: then only their ratio matters, and the currents and powers
// are in the matching units). Raises CalculationError as NominalVout does.
PairAnalysis AnalysePair(double r1, double r2, const ResistorTolerances &tolerances,
                         const DividerConditions &conditions);

// The worst-case range alone: what the search tests for every candidate.
Interval WorstCaseOf(double r1, double r2, const ResistorTolerances &tolerances,
                     const DividerConditions &conditions);

} // namespace resivo
