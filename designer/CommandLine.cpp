#include "designer/CommandLine.h"

#include "designer/RegulatorPresets.h"
#include "designer/ValueFormat.h"
#include "inputs/ChoiceNames.h"

#include <optional>

namespace resivo {

namespace {

template <typename Choice>
std::string NameIn(Choice choice) {
    return std::string(NameOf(choice));
}

bool IsBlank(const std::string &text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

class Arguments {
public:
    // A value that starts with "-" is joined to its option, so it is not read as one.
    void Add(const char *option, const std::string &value) {
        if (!value.empty() && value.front() == '-') {
            list_.push_back(std::string(option) + "=" + value);
            return;
        }
        list_.emplace_back(option);
        list_.push_back(value);
    }
    void AddRange(const char *option, const std::string &min, const std::string &max) {
        Add(option, min + ".." + max);
    }
    std::vector<std::string> &List() { return list_; }

private:
    std::vector<std::string> list_;
};

// The tolerance as typed, or the series' usual one named; a stock list's leg without one has
// none to give its values.
std::optional<std::string> Tolerance(const LegTexts &leg) {
    if (!IsBlank(leg.tolerance)) {
        return leg.tolerance;
    }
    if (leg.source == LegSource::Stock) {
        return std::nullopt;
    }
    const auto usual = UsualToleranceOf(leg.series);
    return usual ? ValueFormat::ExactPercent(*usual) : leg.tolerance;
}

std::string ShellQuoted(const std::string &argument) {
    const bool plain =
        !argument.empty() &&
        argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "0123456789.,_+-=/:%") == std::string::npos;
    if (plain) {
        return argument;
    }
    std::string quoted = "'";
    for (const char character : argument) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

// The options of the conditions: a regulator's, or the plain divider's own for its input
// voltage and load current, which the window holds in the reference's and pin current's fields.
struct ConditionNames {
    const char *typical;
    const char *min;
    const char *max;
    const char *tolerance;
    const char *current;
    const char *currentMin;
    const char *currentMax;
};
constexpr ConditionNames RegulatorNames{"--vref", "--vref-min", "--vref-max", "--vref-tol",
                                        "--ipin", "--ipin-min", "--ipin-max"};
constexpr ConditionNames PlainNames{"--vin",   "--vin-min",   "--vin-max",  "--vin-tol",
                                    "--iload", "--iload-min", "--iload-max"};

void AddReferenceRange(Arguments &arguments, const DesignTexts &texts,
                       const ConditionNames &names = RegulatorNames) {
    if (texts.referenceMode == RangeMode::MinMax) {
        arguments.Add(names.min, texts.referenceMin);
        arguments.Add(names.max, texts.referenceMax);
    } else {
        arguments.Add(names.tolerance, texts.referenceTolerance);
    }
}

void AddConditions(Arguments &arguments, const DesignTexts &texts) {
    const ConditionNames &names = texts.topology == Topology::Divider ? PlainNames : RegulatorNames;
    arguments.Add("--topology", NameIn(texts.topology));
    arguments.Add(names.typical, texts.reference);
    AddReferenceRange(arguments, texts, names);
    arguments.Add(names.current, texts.pinCurrent);
    if (!IsBlank(texts.pinCurrentMin) || !IsBlank(texts.pinCurrentMax)) {
        arguments.Add(names.currentMin, texts.pinCurrentMin);
        arguments.Add(names.currentMax, texts.pinCurrentMax);
    }
}

// The preset by its name, and an option for each figure an edit has changed since the preset
// filled it: resivo-cli lets an option replace the one figure it names and keeps the rest.
void AddPresetConditions(Arguments &arguments, const DesignTexts &texts, const Regulator &preset) {
    DesignTexts filled = texts;
    RegulatorPresets::Fill(preset, filled);
    arguments.Add("--regulator", preset.name);
    if (texts.topology != filled.topology) {
        arguments.Add("--topology", NameIn(texts.topology));
    }
    if (texts.reference != filled.reference) {
        arguments.Add("--vref", texts.reference);
    }
    if (texts.referenceMode != RangeMode::MinMax || texts.referenceMin != filled.referenceMin ||
        texts.referenceMax != filled.referenceMax) {
        AddReferenceRange(arguments, texts);
    }
    if (texts.pinCurrent != filled.pinCurrent) {
        arguments.Add("--ipin", texts.pinCurrent);
    }
    if (IsBlank(texts.pinCurrentMin) && IsBlank(texts.pinCurrentMax)) {
        // The typical value alone, where the preset would keep its range.
        arguments.Add("--ipin-min", texts.pinCurrent);
        arguments.Add("--ipin-max", texts.pinCurrent);
    } else if (texts.pinCurrentMin != filled.pinCurrentMin ||
               texts.pinCurrentMax != filled.pinCurrentMax) {
        arguments.Add("--ipin-min", texts.pinCurrentMin);
        arguments.Add("--ipin-max", texts.pinCurrentMax);
    }
}

// The coefficients come in pairs on the command line; an empty one is none. A half-given
// drift goes out as typed, so resivo-cli refuses it as the window does.
void AddDrift(Arguments &arguments, const DesignTexts &texts) {
    const std::string &r1 = texts.tcr[0];
    const std::string &r2 = texts.tcr[1];
    if (!IsBlank(r1) || !IsBlank(r2)) {
        arguments.Add("--tcr1", IsBlank(r1) ? std::string("0") : r1);
        arguments.Add("--tcr2", IsBlank(r2) ? std::string("0") : r2);
    }
    if (!IsBlank(texts.temperatureMin) || !IsBlank(texts.temperatureMax)) {
        arguments.AddRange("--temperature", texts.temperatureMin, texts.temperatureMax);
    }
}

// A leg of a stock list names its file; resivo-cli's --r1-series and --r2-series come
// together, so a series beside a stock list is --series. The range options cut every list or
// none, and --tol1 and --tol2 come together: the reading refuses what cannot be said so.
void AddLegs(Arguments &arguments, const DesignTexts &texts) {
    const LegTexts &r1 = texts.legs[0];
    const LegTexts &r2 = texts.legs[1];
    const bool stocked = r1.source == LegSource::Stock || r2.source == LegSource::Stock;
    for (std::size_t index = 0; index < 2; ++index) {
        const LegTexts &leg = texts.legs[index];
        const char *option = index == 0 ? "--r1-series" : "--r2-series";
        if (leg.source == LegSource::Stock) {
            arguments.Add(index == 0 ? "--r1-values" : "--r2-values", leg.valuesFile);
        } else {
            arguments.Add(stocked ? "--series" : option, std::string(NameOf(leg.series)));
        }
    }
    const auto ranged = [](const LegTexts &leg) {
        return leg.source == LegSource::Series || !IsBlank(leg.min) || !IsBlank(leg.max);
    };
    if (ranged(r1) && ranged(r2)) {
        arguments.AddRange("--r1-range", r1.min, r1.max);
        arguments.AddRange("--r2-range", r2.min, r2.max);
    }
    const std::optional<std::string> tolerance1 = Tolerance(r1);
    const std::optional<std::string> tolerance2 = Tolerance(r2);
    if (tolerance1 && tolerance2) {
        arguments.Add("--tol1", *tolerance1);
        arguments.Add("--tol2", *tolerance2);
    }
    // --combine joins nothing, and resivo-cli refuses it, unless a leg may have two parts
    if (r1.parts > 1 || r2.parts > 1) {
        arguments.Add("--r1-parts", std::to_string(r1.parts));
        arguments.Add("--r2-parts", std::to_string(r2.parts));
        arguments.Add("--combine", NameIn(texts.combine));
    }
}

} // namespace

std::vector<std::string> CommandLine::Arguments(const DesignTexts &texts) {
    class Arguments arguments;
    arguments.List().emplace_back("search");
    arguments.Add("--vout", texts.target);
    // without a window, neither: resivo-cli then ranks every pair
    if (texts.windowMode == RangeMode::MinMax) {
        arguments.AddRange("--window", texts.windowMin, texts.windowMax);
    } else if (texts.windowMode == RangeMode::Tolerance) {
        arguments.Add("--vout-tol", texts.windowTolerance);
    }
    if (const Regulator *preset = RegulatorPresets::Shared().Find(texts.regulator)) {
        AddPresetConditions(arguments, texts, *preset);
    } else {
        AddConditions(arguments, texts);
    }
    arguments.Add("--sigma", texts.sigma);
    AddLegs(arguments, texts);
    AddDrift(arguments, texts);
    arguments.Add("--criterion", NameIn(texts.criterion));
    if (texts.criterion == Criterion::Yield) {
        arguments.Add("--min-yield", texts.minYield);
        arguments.Add("--mc", texts.draws);
        arguments.Add("--seed", texts.seed);
        arguments.Add("--distribution", NameIn(texts.distribution));
    }
    if (!IsBlank(texts.currentMin) || !IsBlank(texts.currentMax)) {
        arguments.AddRange("--current", texts.currentMin, texts.currentMax);
    }
    if (!IsBlank(texts.totalMin) || !IsBlank(texts.totalMax)) {
        arguments.AddRange("--total", texts.totalMin, texts.totalMax);
    }
    if (!IsBlank(texts.minCurrentRatio)) {
        arguments.Add("--min-current-ratio", texts.minCurrentRatio);
    }
    if (!IsBlank(texts.targetCurrent)) {
        arguments.Add("--target-current", texts.targetCurrent);
    }
    arguments.Add("--sort", NameIn(texts.ranking));
    if (!IsBlank(texts.top)) {
        arguments.Add("--top", texts.top);
    }
    return std::move(arguments.List());
}

std::string CommandLine::Text(const DesignTexts &texts) {
    std::string text = "resivo-cli";
    for (const std::string &argument : Arguments(texts)) {
        text += ' ';
        text += ShellQuoted(argument);
    }
    return text;
}

} // namespace resivo
