/*
 * Builds the JSON objects that describe a command's inputs, and a Monte Carlo histogram. The
 * search and pair builders each start an object and pass it by reference through shared helpers
 * that append their own keys, so both write conditions, drift and Monte Carlo settings in the same
 * form. An ordered_json keeps its keys in the order of insertion, so moving a call moves its keys
 * in the output. A setting that was not given leaves its key out instead of writing null.
 */
#include "inputs/InputsJson.h"

#include "inputs/ChoiceNames.h"

namespace resivo {

namespace {

// The plain divider's input voltage and load current take the reference's and the pin
// current's places under names of their own, so that nothing reads them as a regulator's.
void AddConditions(nlohmann::ordered_json &inputs, const DividerConditions &conditions) {
    // Picks all four names below, so a reader of the JSON has to look at "topology" first: the
    // same conditions.vref is written as "vin" for Topology::Divider and as "vref" for any other
    // topology.
    const bool plain = conditions.topology == Topology::Divider;
    inputs["topology"] = NameOf(conditions.topology);
    inputs[plain ? "vin" : "vref"] = conditions.vref;
    inputs[plain ? "vin_range" : "vref_range"] = RangeJson(conditions.vrefRange);
    inputs[plain ? "iload" : "ipin"] = conditions.ipin;
    inputs[plain ? "iload_range" : "ipin_range"] = RangeJson(conditions.ipinRange);
    inputs["sigma"] = conditions.sigmaK;
}

// The temperature coefficients (fractions per °C, as the tolerances are fractions) and the
// range, only when a drift was asked for, so that a design without one keeps its old shape.
void AddDrift(nlohmann::ordered_json &inputs, const ResistorTolerances &tolerances) {
    const bool atReference = tolerances.temperature.min == ReferenceTemperature &&
                             tolerances.temperature.max == ReferenceTemperature;
    // All three parts must hold before the keys are left out. Zero coefficients with a temperature
    // range of their own still write all three keys, and so does a single non-zero coefficient at
    // the reference temperature.
    if (tolerances.tcr1 == 0.0 && tolerances.tcr2 == 0.0 && atReference) {
        return;
    }
    inputs["tcr1"] = tolerances.tcr1;
    inputs["tcr2"] = tolerances.tcr2;
    inputs["temperature"] = RangeJson(tolerances.temperature);
}

void AddMonteCarlo(nlohmann::ordered_json &inputs, const MonteCarloSettings &settings) {
    // Each inner list is a pair that starts with a string, which is what makes nlohmann read the
    // outer braces as an object and not as an array.
    inputs["mc"] = {{"draws", settings.draws},
                    {"seed", settings.seed},
                    {"distribution", NameOf(settings.distribution)}};
}

// Tests whether a limit is set, not what it is, so a minimum ratio of 0 is still written.
void AddLimits(nlohmann::ordered_json &inputs, const DesignLimits &limits) {
    if (limits.current) {
        inputs["current"] = RangeJson(*limits.current);
    }
    if (limits.total) {
        inputs["total"] = RangeJson(*limits.total);
    }
    if (limits.minCurrentRatio) {
        inputs["min_current_ratio"] = *limits.minCurrentRatio;
    }
}

// A leg of a stock list names its file, and its range only where the range cut it; its values
// have each their own tolerance.
void AddCandidates(nlohmann::ordered_json &inputs, const DesignSearchInputs &search,
                   const CandidateSource &r1, const CandidateSource &r2) {
    const std::array<const CandidateSource *, 2> sources{&r1, &r2};
    const std::array<std::string, 2> legs{"r1", "r2"};
    // Index 0 is R1 and index 1 is R2 in all the loops here. The loops stay separate so that the
    // keys come out grouped by kind: both sources, then the ranges, then the tolerances.
    for (std::size_t leg = 0; leg < 2; ++leg) {
        const CandidateSource &source = *sources[leg];
        if (source.valuesFile.empty()) {
            inputs[legs[leg] + "_series"] = NameOf(source.series);
        } else {
            inputs[legs[leg] + "_values"] = source.valuesFile;
        }
    }
    for (std::size_t leg = 0; leg < 2; ++leg) {
        const CandidateSource &source = *sources[leg];
        if (source.valuesFile.empty() || source.cut) {
            inputs[legs[leg] + "_range"] = RangeJson(source.range);
        }
    }
    // A stock list's leg names the tolerance its values without their own were given, so that
    // its inputs make the same records again.
    for (std::size_t leg = 0; leg < 2; ++leg) {
        const CandidateSource &source = *sources[leg];
        const double tolerance = leg == 0 ? search.tolerances.r1 : search.tolerances.r2;
        if (source.valuesFile.empty()) {
            // The leg counts from 0 and the key from 1, so leg 0 writes "tol1".
            inputs["tol" + std::to_string(leg + 1)] = tolerance;
        } else if (source.defaultTolerance) {
            inputs["tol" + std::to_string(leg + 1)] = *source.defaultTolerance;
        }
    }
    const std::array<const LegMaking *, 2> makings{&search.r1Making, &search.r2Making};
    // One leg of several parts is enough to write both counts: legs of 1 and 2 parts give
    // "r1_parts" 1 and "r2_parts" 2. With one part in each leg, neither the counts nor "combine"
    // appear.
    if (search.r1Making.parts > 1 || search.r2Making.parts > 1) {
        for (std::size_t leg = 0; leg < 2; ++leg) {
            inputs[legs[leg] + "_parts"] = makings[leg]->parts;
        }
        // Taken from a leg that has several parts, R2 before R1, since a leg of one part has
        // nothing to combine.
        inputs["combine"] =
            NameOf(search.r2Making.parts > 1 ? search.r2Making.combine : search.r1Making.combine);
    }
    if (search.oneWayPerValue) {
        inputs["one_way_per_value"] = true;
    }
}

} // namespace

nlohmann::ordered_json RangeJson(const Interval &range) {
    return {{"min", range.min}, {"max", range.max}};
}

nlohmann::ordered_json SearchInputsJson(const DesignSearchInputs &search, const CandidateSource &r1,
                                        const CandidateSource &r2) {
    nlohmann::ordered_json inputs;
    inputs["vout"] = search.target;
    // Without a criterion the window is left out, though the search still carries one.
    if (search.criterion != Criterion::None) {
        inputs["window"] = RangeJson(search.window);
    }
    AddConditions(inputs, search.conditions);
    AddCandidates(inputs, search, r1, r2);
    AddDrift(inputs, search.tolerances);
    inputs["criterion"] = NameOf(search.criterion);
    // The other criteria leave out the minimum yield and the run's settings, whatever values the
    // search holds for them.
    if (search.criterion == Criterion::Yield) {
        inputs["min_yield"] = search.minYield;
        AddMonteCarlo(inputs, search.monteCarlo);
    }
    AddLimits(inputs, search.limits);
    if (search.targetCurrent) {
        inputs["target_current"] = *search.targetCurrent;
    }
    inputs["sort"] = NameOf(search.ranking);
    if (search.top) {
        inputs["top"] = *search.top;
    }
    return inputs;
}

// Writes the tolerances itself where a search leaves them to AddCandidates, since a pair has no
// candidate sources. The run and the window are tested apart, so either can appear without the
// other.
nlohmann::ordered_json PairInputsJson(double r1, double r2, const DividerConditions &conditions,
                                      const ResistorTolerances &tolerances,
                                      const std::optional<MonteCarloSettings> &monteCarlo,
                                      const std::optional<Interval> &window) {
    nlohmann::ordered_json inputs{{"r1", r1}, {"r2", r2}};
    AddConditions(inputs, conditions);
    inputs["tol1"] = tolerances.r1;
    inputs["tol2"] = tolerances.r2;
    AddDrift(inputs, tolerances);
    if (monteCarlo) {
        AddMonteCarlo(inputs, *monteCarlo);
    }
    if (window) {
        inputs["window"] = RangeJson(*window);
    }
    return inputs;
}

nlohmann::ordered_json SeriesInputsJson(ESeries series, const Interval &range) {
    return {{"series", NameOf(series)}, {"range", RangeJson(range)}};
}

nlohmann::ordered_json DecodeInputsJson(std::span<const std::string> texts) {
    // Made an array from the start: a default-constructed value is null and would stay null when
    // there are no texts, where this gives an empty list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string &text : texts) {
        list.push_back(text);
    }
    // The double braces matter: with a single pair, one level of braces would make an array of two
    // elements instead of an object.
    return {{"texts", std::move(list)}};
}

nlohmann::ordered_json HistogramJson(const MonteCarloHistogram &histogram) {
    nlohmann::ordered_json json;
    json["low"] = histogram.low;
    json["high"] = histogram.high;
    json["counts"] = histogram.counts;
    return json;
}

} // namespace resivo
