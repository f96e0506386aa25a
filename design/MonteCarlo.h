#pragma once

#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace resivo {

// The most bins of a run's histogram: far more than a screen or a plot shows, and its counts
// are the only memory a histogram adds.
inline constexpr std::size_t MaxHistogramBins = 10000;

// The most draws of one Monte Carlo run (RunMonteCarlo, MonteCarloYield). The memory of a run
// does not grow with its draws, its time does: the points take the draws twice, and 10^10
// draws take some minutes.
inline constexpr std::uint64_t MaxMonteCarloDraws = 10'000'000'000;

// Draws R1 and R2 over their bands and the reference and pin current over their ranges, each
// independently, `draws` times, and evaluates the output of each draw. The same inputs and
// seed give the same figures on every platform and compiler: the generator is std::mt19937_64
// and every transform from its bits to a draw is our own. The points take the draws twice
// or more (made again from the seed), so that no draw is kept; the mean and σ are summed in
// the first pass by Welford's update in draw order, so they too are the same everywhere, and a
// histogram takes one more pass at most. Raises DesignInputError for no draws or more than
// MaxMonteCarloDraws, more than MaxHistogramBins bins, CalculationError as AnalysePair does.
MonteCarloResult RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions,
                               const MonteCarloSettings &settings,
                               std::optional<Interval> window = std::nullopt);

// How many draws of a pass a cancellable run makes between two questions to its caller: a few
// microseconds of draws, so a run given up ends at once and the question costs nothing.
inline constexpr std::uint64_t MonteCarloPollDraws = 4096;

// RunMonteCarlo as above, asking `cancelled` on the running thread after every
// MonteCarloPollDraws draws of each pass: nothing once it answers true, so a run that is no
// longer wanted ends within a few thousand draws instead of at its end. A run not cancelled
// gives the very figures of the overload above. The inputs are validated, and refused, before
// the first question.
std::optional<MonteCarloResult>
RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
              const DividerConditions &conditions, const MonteCarloSettings &settings,
              std::optional<Interval> window, const RunCancelled &cancelled);

// RunMonteCarlo for legs of one or two parts each, as a search's records name them
// (DesignRecord::r1Parts, r2Parts): every part drawn over its own band, its tolerance widened by
// its leg's drift (tcr1 or tcr2 of `drift` over its temperature range; drift.r1 and drift.r2
// are not looked at), in the order R1's parts, R2's parts, reference, pin current. Legs of one
// part give the very figures of RunMonteCarlo on their values. Raises DesignInputError for a leg
// that is not one positive finite part (Joint::Single) or two (Series or Parallel), and for the
// inputs RunMonteCarlo refuses.
std::optional<MonteCarloResult>
RunMonteCarlo(const MadeLeg &r1, const MadeLeg &r2, const ResistorTolerances &drift,
              const DividerConditions &conditions, const MonteCarloSettings &settings,
              std::optional<Interval> window, const RunCancelled &cancelled);

// The yield alone, without the percentiles (no draws are kept): what the yield search asks for
// each candidate. The same draws as RunMonteCarlo for the same settings; when the worst-case
// range lies inside the window the yield is 1, and when it misses the window 0, without a
// draw, since every draw's output lies in that range.
double MonteCarloYield(double r1, double r2, const ResistorTolerances &tolerances,
                       const DividerConditions &conditions, const MonteCarloSettings &settings,
                       Interval window);

} // namespace resivo
