#pragma once

#include "design/DesignTypes.h"

#include <cstdint>
#include <optional>

namespace resivo {

// The most draws of one Monte Carlo run (RunMonteCarlo, MonteCarloYield). The memory of a run
// does not grow with its draws, its time does: the points take the draws twice, and 10^10
// draws take some minutes.
inline constexpr std::uint64_t MaxMonteCarloDraws = 10'000'000'000;

// Draws R1 and R2 over their bands and the reference and pin current over their ranges, each
// independently, `draws` times, and evaluates the output of each draw. The same inputs and
// seed give the same figures on every platform and compiler: the generator is std::mt19937_64
// and every transform from its bits to a draw is our own. The points take the draws twice
// or more (made again from the seed), so that no draw is kept. Raises DesignInputError for no
// draws or more than MaxMonteCarloDraws, CalculationError as AnalysePair does.
MonteCarloResult RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions,
                               const MonteCarloSettings &settings,
                               std::optional<Interval> window = std::nullopt);

// The yield alone, without the percentiles (no draws are kept): what the yield search asks for
// each candidate. The same draws as RunMonteCarlo for the same settings; when the worst-case
// range lies inside the window the yield is 1, and when it misses the window 0, without a
// draw, since every draw's output lies in that range.
double MonteCarloYield(double r1, double r2, const ResistorTolerances &tolerances,
                       const DividerConditions &conditions, const MonteCarloSettings &settings,
                       Interval window);

} // namespace resivo
