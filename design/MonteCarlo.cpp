#include "design/MonteCarlo.h"

#include "design/DesignError.h"
#include "design/Divider.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/DividerSampler.h"
#include "design/detail/OutputPoints.h"

#include <cmath>

namespace resivo {

using namespace detail; // the engine's internals

namespace {

void ValidateSettings(const MonteCarloSettings &settings) {
    if (settings.draws == 0) {
        throw DesignInputError(DesignInput::Draws, InputFault::NotPositive,
                               "a Monte Carlo run needs at least one draw");
    }
    if (settings.draws > MaxMonteCarloDraws) {
        throw DesignInputError(DesignInput::Draws, InputFault::OutOfBounds,
                               "a Monte Carlo run takes at most 10,000,000,000 draws");
    }
    if (settings.distribution != Distribution::Uniform &&
        settings.distribution != Distribution::Normal) {
        throw DesignInputError(DesignInput::Distribution, InputFault::Unknown,
                               "the distribution is unknown");
    }
}

void ValidateWindow(const std::optional<Interval> &window) {
    if (window && !(window->min <= window->max)) {
        throw DesignInputError(DesignInput::Window, InputFault::Inverted,
                               "the window must not end below its start");
    }
}

void ValidateRun(const ResistorTolerances &tolerances, const DividerConditions &conditions,
                 const MonteCarloSettings &settings, const std::optional<Interval> &window) {
    ValidateTolerances(tolerances);
    ValidateConditions(conditions);
    ValidateSettings(settings);
    ValidateWindow(window);
}

} // namespace

MonteCarloResult RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions,
                               const MonteCarloSettings &settings, std::optional<Interval> window) {
    ValidateRun(tolerances, conditions, settings, window);
    // raises before any unchecked draw could
    const Interval worst = WorstCaseOf(r1, r2, tolerances, conditions);
    const DividerSampler sampler(r1, r2, tolerances, conditions, settings.distribution);
    OutputPoints points(worst, settings.draws);
    std::uint64_t inside = 0;
    sampler.ForEachOutput(settings.seed, settings.draws, [&](double output) {
        points.Add(output);
        inside += window && Inside(output, *window) ? 1 : 0;
        return true;
    });
    // the same draws again, from the same seed, until the points are found
    while (points.EndPass()) {
        sampler.ForEachOutput(settings.seed, settings.draws, [&points](double output) {
            points.Add(output);
            return true;
        });
    }
    const OutputPoints::Points found = points.Found();
    MonteCarloResult result{settings.draws, found.low, found.median, found.high, std::nullopt};
    if (window) {
        result.yield = static_cast<double>(inside) / static_cast<double>(settings.draws);
    }
    return result;
}

double MonteCarloYield(double r1, double r2, const ResistorTolerances &tolerances,
                       const DividerConditions &conditions, const MonteCarloSettings &settings,
                       Interval window) {
    ValidateRun(tolerances, conditions, settings, window);
    return *YieldIfAtLeast(r1, r2, tolerances, conditions, settings, window, 0.0);
}

} // namespace resivo
