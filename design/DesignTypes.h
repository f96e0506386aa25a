#pragma once

// The engine's value types: what the design functions take and give. Every other header of the
// engine, its internals included, takes its types from here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace resivo {

// The preferred-number series of IEC 60063.
enum class ESeries : std::uint8_t { E3, E6, E12, E24, E48, E96, E192 };

// A closed range of a quantity; min ≤ max.
struct Interval {
    double min;
    double max;
};

// Where the reference sits.
enum class Topology : std::uint8_t {
    // Reference from the sense node to ground, as in the main window:
    // Vout = Vref × (1 + R1 ÷ R2) + Ipin × R1, Ipin the current the sense pin draws from the node.
    Feedback,
    // Reference from the output to the node (three-terminal regulators):
    // Vout = Vref × (1 + R2 ÷ R1) + Ipin × R2, Ipin the adjust pin's current into the node.
    Adjust,
    // No regulator: an input voltage across R1 + R2 and the output at their junction, for ADC
    // inputs, enable and under-voltage thresholds:
    // Vout = Vin × R2 ÷ (R1 + R2) − Iload × R1 R2 ÷ (R1 + R2), Iload the current the load draws
    // from the junction. The conditions' reference is then Vin and their pin current Iload.
    Divider,
};

// Everything about the regulator that a divider design depends on, in volts and amperes. With
// Topology::Divider vref and vrefRange are the input voltage, ipin and ipinRange the load current.
struct DividerConditions {
    Topology topology = Topology::Feedback;
    double vref = 0.0;        // typical reference
    Interval vrefRange{0, 0}; // lowest and highest reference; contains vref
    double ipin = 0.0;        // typical pin current
    Interval ipinRange{0, 0}; // lowest and highest pin current; contains ipin
    double sigmaK = 3.0;      // a tolerance, or a range's half-width, is sigmaK standard deviations
};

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

// The figures of one pair.
struct PairAnalysis {
    double vout;      // nominal
    Interval worst;   // exact, over every corner of both bands, the reference and pin ranges
    Interval rss;     // vout ∓ sigmaK × σ(Vout), σ to first order from the inputs' σ
    double currentR2; // through R2 at nominal, amperes
    double currentR1; // through R1 at nominal
    double powerR1;   // dissipation at nominal, watts
    double powerR2;
};

// How a Monte Carlo run draws each input.
enum class Distribution : std::uint8_t {
    Uniform, // uniform over each band and range
    // A two-piece normal with its median at the typical value (a resistor's nominal), where
    // the RSS centres too, and each side's σ its own limit's distance from it ÷ sigmaK,
    // truncated at the limits; for a symmetric band an ordinary normal with its ends at
    // ∓ sigmaK σ.
    Normal,
};

// One Monte Carlo run: how many draws, from which seed, of which distribution.
struct MonteCarloSettings {
    std::uint64_t draws = 10000;
    std::uint64_t seed = 1;
    Distribution distribution = Distribution::Uniform;
    std::size_t histogramBins = 0; // 0: no histogram
};

// The draws' outputs counted into equal bins from the lowest output to the highest: bin i
// holds the outputs in [low + i w, low + (i + 1) w), w = (high − low) ÷ bins, the last bin
// the highest output too. When every output is the same, the first bin holds them all.
struct MonteCarloHistogram {
    double low;
    double high;
    std::vector<std::uint64_t> counts;
};

// What a Monte Carlo run gives.
struct MonteCarloResult {
    std::uint64_t draws;
    double low;                  // the 0.135% point of Vout
    double median;               // the 50% point
    double high;                 // the 99.865% point
    std::optional<double> yield; // the fraction of draws inside the window, when one was given
    double mean;                 // of the outputs
    double sigma;                // their sample standard deviation (n − 1); 0 for one draw
    std::optional<MonteCarloHistogram> histogram; // when the settings ask for bins
};

// What must hold inside the window for a pair to be accepted.
enum class Criterion : std::uint8_t {
    WorstCase, // the exact worst-case range
    Rss,       // the RSS range
    Yield,     // a Monte Carlo yield of at least minYield
    // No window: every pair within the limits is accepted, for a ranking by the nominal output
    // (the window is not looked at). The worst-case and RSS ranges are still worked out.
    None,
};

// The order of the records.
enum class Ranking : std::uint8_t {
    Order,   // the main window's pair order: R1 ascending, then R2 ascending; streamed
    Error,   // |vout − target| ascending
    Spread,  // worst-case width (voutMax − voutMin) ascending
    Current, // divider current (through R2) ascending
    Yield,   // yield descending (Criterion::Yield only)
    // |vout − target| ÷ |target| + |current − targetCurrent| ÷ targetCurrent ascending: a good
    // ratio at the wanted impedance (needs targetCurrent)
    Score,
    // the fewest resistors in both legs first, then |vout − target| ascending
    Parts,
};
// Every ranking but Order breaks a tie of its figure by the divider current's distance from
// targetCurrent and then the fewer resistors when there is a target current, otherwise by the
// fewer resistors and then the lower divider current (Current by the fewer resistors alone),
// then by pair order. Figures tie when they are equal as exact fractions
// of the inputs' decimals and the legs' values (a + b, a × b ÷ (a + b)), whatever the rounding
// of their doubles (see DesignRecord::error).

// Optional limits a pair must also meet.
struct DesignLimits {
    std::optional<Interval> current;       // the current through R2 at nominal, amperes
    std::optional<Interval> total;         // R1 + R2, ohms
    std::optional<double> minCurrentRatio; // current through R2 ÷ the largest |pin current|
};

// How the two parts of a leg may be joined.
enum class Combination : std::uint8_t { Series, Parallel, Both };

// How a leg of a search is made of its values: one of them, or two of them (the same one twice
// too) in series or in parallel.
struct LegMaking {
    unsigned parts = 1; // 1 or 2
    Combination combine = Combination::Both;
};

// How the resistors of a leg are joined.
enum class Joint : std::uint8_t { Single, Series, Parallel };

// The resistors a leg of a design is made of, in ohms: values[0] alone, or values[0] and
// values[1] (values[0] ≤ values[1]) joined as `joint` says. count 0: a record made without
// them (the leg is then its nominal resistance alone).
struct LegParts {
    double values[2] = {0.0, 0.0};
    std::uint8_t count = 0;
    Joint joint = Joint::Single;
};

// A leg of a design with each part's own tolerance, a fraction before the drift over
// temperature: tolerances[k] is that of parts.values[k]. What a record of a search with stock
// lists or legs of two parts is analysed again with.
struct MadeLeg {
    LegParts parts;
    double tolerances[2] = {0.0, 0.0};
};

// Everything a search takes.
struct DesignSearchInputs {
    std::vector<double> r1Values; // candidates, ascending, in ohms (SeriesValues gives them)
    std::vector<double> r2Values;
    ResistorTolerances tolerances{0.01, 0.01};
    DividerConditions conditions;
    double target = 0.0;       // the wanted output
    Interval window{0.0, 0.0}; // where the criterion's range must lie; contains target
                               // (not looked at with Criterion::None)
    Criterion criterion = Criterion::WorstCase;
    double minYield = 0.999;       // for Criterion::Yield, 0 … 1
    MonteCarloSettings monteCarlo; // for Criterion::Yield; every candidate gets the same seed
    DesignLimits limits;
    Ranking ranking = Ranking::Order;
    // the wanted divider current (through R2), amperes, above 0: breaks ties, and Ranking::Score
    // needs it
    std::optional<double> targetCurrent;
    std::optional<std::size_t> top; // keep only the first N of the ranking: 1 or more, any count
    unsigned threads = 0; // for Criterion::Yield: 0 is every core, at most MaxSearchThreads
    // Each candidate's own tolerance (a fraction), in the order of r1Values / r2Values, as a
    // stock list gives them; empty: every candidate of the leg takes tolerances.r1 / .r2. The
    // drift over temperature widens each the same way.
    std::vector<double> r1Tolerances;
    std::vector<double> r2Tolerances;
    // How each leg is made of its candidates.
    LegMaking r1Making;
    LegMaking r2Making;
    // Of the accepted designs whose legs have the same nominal resistances (the same two
    // doubles), keep one only, before the ranking and the top, so that the top holds as many
    // distinct pairs of values: the fewest resistors, then the parts of the lowest E-series
    // (E3 before E6 … before E192, a value of none last: the most common values), then the first
    // in pair order. Changes nothing where both legs have one part.
    bool oneWayPerValue = false;
};

// One accepted pair. Resistances in ohms, voltages in volts, current in amperes.
struct DesignRecord {
    double r1;
    double r2;
    double vout;    // nominal
    double voutMin; // worst case
    double voutMax;
    // vout − target, worked out exactly on the decimals of the inputs (each double read as the
    // shortest decimal that reads back as it) and then rounded: errors equal as decimals are the
    // same double, and an output that is exactly the target has an error of exactly 0 (its vout
    // is then the target)
    double error;
    double current; // through R2 at nominal
    double rssMin;
    double rssMax;
    double yield;           // Monte Carlo yield inside the window; 1 unless the criterion is Yield
    double currentR1 = 0.0; // through R1 at nominal, signed, the pin current included
    double powerR1 = 0.0;   // dissipation at nominal, watts
    double powerR2 = 0.0;
    // The resistors of each leg; r1 and r2 are the legs' nominal resistances.
    LegParts r1Parts{};
    LegParts r2Parts{};
};

// Told now and then how far the search has come, 0 … 1; never from more than one thread at a
// time.
using SearchProgress = std::function<void(double fraction)>;

// Whether the caller of a cancellable search or Monte Carlo run still wants its outcome: asked
// now and then while it runs, and once it answers true the work ends early with no outcome.
// Each function that takes one says on which threads it is asked.
using RunCancelled = std::function<bool()>;

} // namespace resivo
