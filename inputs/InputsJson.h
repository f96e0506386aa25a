#pragma once

#include "design/design.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>

namespace resivo {

// JSON's "inputs" object of each command, from the engine's inputs and the few names the user
// chose them by, so the command line's JSON and a window's export and design files agree.

// A range: {"min": …, "max": …}.
nlohmann::ordered_json RangeJson(const Interval &range);

// Where one leg's candidates of a search come from.
struct CandidateSource {
    ESeries series;
    Interval range;
    std::string valuesFile{}; // the stock list instead of the series, when not empty
    bool cut = true;          // whether the range cuts the stock list
    // the tolerance given to the stock list's values without their own; none: every value has
    // its own
    std::optional<double> defaultTolerance{};
};

nlohmann::ordered_json SearchInputsJson(const DesignSearchInputs &inputs, const CandidateSource &r1,
                                        const CandidateSource &r2);

// One pair's analysis, with a Monte Carlo run when it was asked for and its yield window.
nlohmann::ordered_json PairInputsJson(double r1, double r2, const DividerConditions &conditions,
                                      const ResistorTolerances &tolerances,
                                      const std::optional<MonteCarloSettings> &monteCarlo,
                                      const std::optional<Interval> &window);

nlohmann::ordered_json SeriesInputsJson(ESeries series, const Interval &range);

nlohmann::ordered_json DecodeInputsJson(std::span<const std::string> texts);

// A run's histogram as JSON: {"low": …, "high": …, "counts": […]}, volts and counts of draws.
nlohmann::ordered_json HistogramJson(const MonteCarloHistogram &histogram);

} // namespace resivo
