#include "design/MonteCarlo.h"

#include "design/DesignError.h"
#include "design/Divider.h"
#include "design/detail/CancelPoll.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/DividerSampler.h"
#include "design/detail/OutputPoints.h"
#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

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
    if (settings.histogramBins > MaxHistogramBins) {
        throw DesignInputError(DesignInput::HistogramBins, InputFault::OutOfBounds,
                               "a histogram has at most 10000 bins");
    }
}

// The mean and variance of a run by Welford's update: stable where the outputs lie close
// together far from zero, as a divider's do, and the same digits wherever the draws come in
// the same order.
class RunMoments {
public:
    void Add(double output) {
        ++count_;
        const double delta = output - mean_;
        mean_ += delta / static_cast<double>(count_);
        squares_ += delta * (output - mean_);
    }

    double Mean() const { return mean_; }
    double Sigma() const {
        return count_ < 2 ? 0.0 : std::sqrt(squares_ / static_cast<double>(count_ - 1));
    }

private:
    std::uint64_t count_ = 0;
    double mean_ = 0.0;
    double squares_ = 0.0;
};

// The lowest and highest output, found in the first pass.
struct RunExtremes {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Add(double output) {
        low = std::min(low, output);
        high = std::max(high, output);
    }
};

// Counts a pass's outputs into equal bins over the run's extremes.
class HistogramCounts {
public:
    HistogramCounts(RunExtremes extremes, std::size_t bins)
        : histogram_{extremes.low, extremes.high, std::vector<std::uint64_t>(bins, 0)}
        , scale_(extremes.high > extremes.low
                     ? static_cast<double>(bins) / (extremes.high - extremes.low)
                     : 0.0) {}

    void Add(double output) {
        const double position = std::max((output - histogram_.low) * scale_, 0.0);
        const std::size_t last = histogram_.counts.size() - 1;
        ++histogram_
              .counts[static_cast<std::size_t>(std::min(position, static_cast<double>(last)))];
    }

    MonteCarloHistogram Taken() { return std::move(histogram_); }

private:
    MonteCarloHistogram histogram_;
    double scale_; // bins per volt; 0 when every output is the same
};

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

// A run that is never given up: asking costs nothing, and the loops stay as they were.
struct NeverCancelled {
    static bool Now() { return false; }
    static bool GivenUp() { return false; }
};

// The run of validated inputs, whose worst-case range `worst` was found with checked
// arithmetic, so that no unchecked draw can overflow.
template <typename Cancel>
std::optional<MonteCarloResult> RunUnlessCancelled(const DividerSampler &sampler, Interval worst,
                                                   const MonteCarloSettings &settings,
                                                   std::optional<Interval> window, Cancel &cancel) {
    OutputPoints points(worst, settings.draws);
    std::uint64_t inside = 0;
    RunMoments moments;
    RunExtremes extremes;
    sampler.ForEachOutputIn(settings.seed, settings.draws, sampler.WindowFor(window, worst),
                            [&](double output, bool in) {
                                points.Add(output);
                                inside += in ? 1 : 0;
                                moments.Add(output);
                                extremes.Add(output);
                                return !cancel.Now();
                            });
    if (cancel.GivenUp()) {
        return std::nullopt;
    }
    // the same draws again, from the same seed, until the points are found and the histogram,
    // whose bins wait for the extremes, is counted
    bool pointsPending = points.EndPass();
    std::optional<HistogramCounts> histogram;
    if (settings.histogramBins > 0) {
        histogram.emplace(extremes, settings.histogramBins);
    }
    bool histogramPending = histogram.has_value();
    while (pointsPending || histogramPending) {
        sampler.ForEachOutput(settings.seed, settings.draws, [&](double output) {
            if (pointsPending) {
                points.Add(output);
            }
            if (histogramPending) {
                histogram->Add(output);
            }
            return !cancel.Now();
        });
        if (cancel.GivenUp()) {
            return std::nullopt;
        }
        histogramPending = false;
        pointsPending = pointsPending && points.EndPass();
    }
    const OutputPoints::Points found = points.Found();
    MonteCarloResult result{settings.draws, found.low,      found.median,    found.high,
                            std::nullopt,   moments.Mean(), moments.Sigma(), std::nullopt};
    if (window) {
        result.yield = static_cast<double>(inside) / static_cast<double>(settings.draws);
    }
    if (histogram) {
        result.histogram = histogram->Taken();
    }
    return result;
}

template <typename Cancel>
std::optional<MonteCarloResult>
RunPairUnlessCancelled(double r1, double r2, const ResistorTolerances &tolerances,
                       const DividerConditions &conditions, const MonteCarloSettings &settings,
                       std::optional<Interval> window, Cancel &cancel) {
    ValidateRun(tolerances, conditions, settings, window);
    // raises before any unchecked draw could
    const Interval worst = WorstCaseOf(r1, r2, tolerances, conditions);
    const DividerSampler sampler(r1, r2, tolerances, conditions, settings.distribution);
    return RunUnlessCancelled(sampler, worst, settings, window, cancel);
}

void ValidateLeg(const MadeLeg &leg, DesignInput input, const char *name) {
    const LegParts &parts = leg.parts;
    const bool shaped =
        (parts.count == 1 && parts.joint == Joint::Single) ||
        (parts.count == 2 && (parts.joint == Joint::Series || parts.joint == Joint::Parallel));
    if (!shaped) {
        throw DesignInputError(input, InputFault::Unknown,
                               std::string(name) +
                                   " must be one part, or two in series or in parallel");
    }
    for (std::size_t k = 0; k < parts.count; ++k) {
        if (!(parts.values[k] > 0.0) || !std::isfinite(parts.values[k])) {
            throw DesignInputError(input, InputFault::NotPositive,
                                   std::string("every part of ") + name +
                                       " must be a finite resistance above zero");
        }
    }
}

// Each part's band: its own tolerance, widened by its leg's drift, as a search widens it. A
// tolerance is validated as the leg's own, so that a refusal names the leg it is of.
SampledLeg SampledOf(const MadeLeg &leg, bool isR1, const ResistorTolerances &drift) {
    SampledLeg sampled{leg.parts, {}, {}};
    for (std::size_t k = 0; k < leg.parts.count; ++k) {
        ResistorTolerances part = drift;
        part.r1 = isR1 ? leg.tolerances[k] : 0.0;
        part.r2 = isR1 ? 0.0 : leg.tolerances[k];
        ValidateTolerances(part);
        const ResistorTolerances widened = WidenedByDrift(part);
        sampled.tolerances[k] = isR1 ? widened.r1 : widened.r2;
        sampled.bands[k] = BandOf(leg.parts.values[k], sampled.tolerances[k]);
    }
    return sampled;
}

} // namespace

MonteCarloResult RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions,
                               const MonteCarloSettings &settings, std::optional<Interval> window) {
    NeverCancelled never;
    return *RunPairUnlessCancelled(r1, r2, tolerances, conditions, settings, window, never);
}

std::optional<MonteCarloResult>
RunMonteCarlo(double r1, double r2, const ResistorTolerances &tolerances,
              const DividerConditions &conditions, const MonteCarloSettings &settings,
              std::optional<Interval> window, const RunCancelled &cancelled) {
    CancelPoll cancel(cancelled, MonteCarloPollDraws);
    return RunPairUnlessCancelled(r1, r2, tolerances, conditions, settings, window, cancel);
}

std::optional<MonteCarloResult>
RunMonteCarlo(const MadeLeg &r1, const MadeLeg &r2, const ResistorTolerances &drift,
              const DividerConditions &conditions, const MonteCarloSettings &settings,
              std::optional<Interval> window, const RunCancelled &cancelled) {
    ValidateLeg(r1, DesignInput::R1, "R1");
    ValidateLeg(r2, DesignInput::R2, "R2");
    ResistorTolerances driftAlone = drift; // the parts carry their own tolerances
    driftAlone.r1 = 0.0;
    driftAlone.r2 = 0.0;
    ValidateRun(driftAlone, conditions, settings, window);
    const SampledLeg r1Sampled = SampledOf(r1, true, drift);
    const SampledLeg r2Sampled = SampledOf(r2, false, drift);
    // raises before any unchecked draw could
    const Interval worst = WorstCaseOfLegs(r1Sampled, r2Sampled, conditions);
    const DividerSampler sampler(r1Sampled, r2Sampled, conditions, settings.distribution);
    CancelPoll cancel(cancelled, MonteCarloPollDraws);
    return RunUnlessCancelled(sampler, worst, settings, window, cancel);
}

double MonteCarloYield(double r1, double r2, const ResistorTolerances &tolerances,
                       const DividerConditions &conditions, const MonteCarloSettings &settings,
                       Interval window) {
    ValidateRun(tolerances, conditions, settings, window);
    // raises before any unchecked draw could
    WorstCaseOf(r1, r2, tolerances, conditions);
    return *YieldIfAtLeast(r1, r2, tolerances, conditions, settings, window, 0.0);
}

} // namespace resivo
