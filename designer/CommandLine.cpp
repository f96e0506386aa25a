#include "designer/CommandLine.h"

#include "designer/FieldTable.h"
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

// The options are the field table's, each named by the field it gives, so a field and the
// option it stands for are written down once.
class Arguments {
public:
    explicit Arguments(const DesignTexts &texts)
        : texts_(texts) {}

    // A value that starts with "-" is joined to its option, so it is not read as one.
    void Add(const char *option, const std::string &value) {
        if (!value.empty() && value.front() == '-') {
            list_.push_back(std::string(option) + "=" + value);
            return;
        }
        list_.emplace_back(option);
        list_.push_back(value);
    }
    void Add(Field field, const std::string &value) { Add(Option(field), value); }
    // The field's option and its text as typed.
    void Add(Field field) { Add(field, Text(field)); }
    // "--r1-range MIN..MAX": the option the lowest and the highest field share.
    void AddRange(Field min, Field max) { Add(Option(min), Text(min) + ".." + Text(max)); }
    std::vector<std::string> &List() { return list_; }

private:
    const char *Option(Field field) const { return OptionOf(field, texts_.topology); }
    const std::string &Text(Field field) const { return RowOf(field).text.read(texts_); }

    const DesignTexts &texts_;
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

// A regulator's options, or the plain divider's own for its input voltage and load current,
// which the window holds in the reference's and the pin current's fields: the table gives
// each field's option for the topology chosen.
void AddReferenceRange(Arguments &arguments, const DesignTexts &texts) {
    if (texts.referenceMode == RangeMode::MinMax) {
        arguments.Add(Field::ReferenceMin);
        arguments.Add(Field::ReferenceMax);
    } else {
        arguments.Add(Field::ReferenceTolerance);
    }
}

void AddConditions(Arguments &arguments, const DesignTexts &texts) {
    arguments.Add(Field::Topology, NameIn(texts.topology));
    arguments.Add(Field::Reference);
    AddReferenceRange(arguments, texts);
    arguments.Add(Field::PinCurrent);
    if (!IsBlank(texts.pinCurrentMin) || !IsBlank(texts.pinCurrentMax)) {
        arguments.Add(Field::PinCurrentMin);
        arguments.Add(Field::PinCurrentMax);
    }
}

// The preset by its name, and an option for each figure an edit has changed since the preset
// filled it: resivo-cli lets an option replace the one figure it names and keeps the rest.
void AddPresetConditions(Arguments &arguments, const DesignTexts &texts, const Regulator &preset) {
    DesignTexts filled = texts;
    RegulatorPresets::Fill(preset, filled);
    arguments.Add(Field::Regulator, preset.name);
    if (texts.topology != filled.topology) {
        arguments.Add(Field::Topology, NameIn(texts.topology));
    }
    if (texts.reference != filled.reference) {
        arguments.Add(Field::Reference);
    }
    if (texts.referenceMode != RangeMode::MinMax || texts.referenceMin != filled.referenceMin ||
        texts.referenceMax != filled.referenceMax) {
        AddReferenceRange(arguments, texts);
    }
    if (texts.pinCurrent != filled.pinCurrent) {
        arguments.Add(Field::PinCurrent);
    }
    if (IsBlank(texts.pinCurrentMin) && IsBlank(texts.pinCurrentMax)) {
        // The typical value alone, where the preset would keep its range.
        arguments.Add(Field::PinCurrentMin, texts.pinCurrent);
        arguments.Add(Field::PinCurrentMax, texts.pinCurrent);
    } else if (texts.pinCurrentMin != filled.pinCurrentMin ||
               texts.pinCurrentMax != filled.pinCurrentMax) {
        arguments.Add(Field::PinCurrentMin);
        arguments.Add(Field::PinCurrentMax);
    }
}

// The coefficients come in pairs on the command line; an empty one is none. A half-given
// drift goes out as typed, so resivo-cli refuses it as the window does.
void AddDrift(Arguments &arguments, const DesignTexts &texts) {
    const std::string &r1 = texts.tcr[0];
    const std::string &r2 = texts.tcr[1];
    if (!IsBlank(r1) || !IsBlank(r2)) {
        arguments.Add(Field::R1Tcr, IsBlank(r1) ? std::string("0") : r1);
        arguments.Add(Field::R2Tcr, IsBlank(r2) ? std::string("0") : r2);
    }
    if (!IsBlank(texts.temperatureMin) || !IsBlank(texts.temperatureMax)) {
        arguments.AddRange(Field::TemperatureMin, Field::TemperatureMax);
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
        if (leg.source == LegSource::Stock) {
            arguments.Add(LegSourceFields[index][1]);
        } else if (stocked) {
            arguments.Add("--series", std::string(NameOf(leg.series)));
        } else {
            arguments.Add(LegFields[index][0], std::string(NameOf(leg.series)));
        }
    }
    const auto ranged = [](const LegTexts &leg) {
        return leg.source == LegSource::Series || !IsBlank(leg.min) || !IsBlank(leg.max);
    };
    if (ranged(r1) && ranged(r2)) {
        arguments.AddRange(Field::R1Min, Field::R1Max);
        arguments.AddRange(Field::R2Min, Field::R2Max);
    }
    const std::optional<std::string> tolerance1 = Tolerance(r1);
    const std::optional<std::string> tolerance2 = Tolerance(r2);
    if (tolerance1 && tolerance2) {
        arguments.Add(Field::R1Tolerance, *tolerance1);
        arguments.Add(Field::R2Tolerance, *tolerance2);
    }
    // --combine joins nothing, and resivo-cli refuses it, unless a leg may have two parts
    if (r1.parts > 1 || r2.parts > 1) {
        arguments.Add(Field::R1Parts, std::to_string(r1.parts));
        arguments.Add(Field::R2Parts, std::to_string(r2.parts));
        arguments.Add(Field::Combine, NameIn(texts.combine));
    }
}

} // namespace

std::vector<std::string> CommandLine::Arguments(const DesignTexts &texts) {
    class Arguments arguments(texts);
    arguments.List().emplace_back("search");
    arguments.Add(Field::Target);
    // without a window, neither: resivo-cli then ranks every pair
    if (texts.windowMode == RangeMode::MinMax) {
        arguments.AddRange(Field::WindowMin, Field::WindowMax);
    } else if (texts.windowMode == RangeMode::Tolerance) {
        arguments.Add(Field::WindowTolerance);
    }
    if (const Regulator *preset = RegulatorPresets::Shared().Find(texts.regulator)) {
        AddPresetConditions(arguments, texts, *preset);
    } else {
        AddConditions(arguments, texts);
    }
    arguments.Add(Field::Sigma);
    AddLegs(arguments, texts);
    AddDrift(arguments, texts);
    arguments.Add(Field::Criterion, NameIn(texts.criterion));
    if (texts.criterion == Criterion::Yield) {
        arguments.Add(Field::MinYield);
        arguments.Add(Field::Draws);
        arguments.Add(Field::Seed);
        arguments.Add(Field::Distribution, NameIn(texts.distribution));
    }
    if (!IsBlank(texts.currentMin) || !IsBlank(texts.currentMax)) {
        arguments.AddRange(Field::CurrentMin, Field::CurrentMax);
    }
    if (!IsBlank(texts.totalMin) || !IsBlank(texts.totalMax)) {
        arguments.AddRange(Field::TotalMin, Field::TotalMax);
    }
    if (!IsBlank(texts.minCurrentRatio)) {
        arguments.Add(Field::MinCurrentRatio);
    }
    if (!IsBlank(texts.targetCurrent)) {
        arguments.Add(Field::TargetCurrent);
    }
    arguments.Add(Field::Ranking, NameIn(texts.ranking));
    if (!IsBlank(texts.top)) {
        arguments.Add(Field::Top);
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
