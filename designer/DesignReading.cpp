#include "designer/DesignReading.h"

#include "inputs/MessageText.h"

#include "inputs/CountLimits.h"

#include "calc/CalculationError.h"
#include "inputs/ChoiceNames.h"
#include "inputs/TextReading.h"

#include <algorithm>

namespace resivo {

namespace {

using Key = InputKey;

bool IsBlank(std::string_view text) {
    return TrimmedSpaces(text).empty();
}

std::string Joined(const std::string &low, const std::string &high) {
    return low + ".." + high;
}

// The keys of a leg's fields.
struct LegKeys {
    Key series;
    Key range;
    Key values;
    Key tolerance;
    Key tcr;
    Key parts;
};
constexpr std::array<LegKeys, 2> LegKeysOf{{
    {Key::R1Series, Key::R1Range, Key::R1Values, Key::Tol1, Key::Tcr1, Key::R1Parts},
    {Key::R2Series, Key::R2Range, Key::R2Values, Key::Tol2, Key::Tcr2, Key::R2Parts},
}};

// The plain divider's input voltage and load current fill the reference's and the pin
// current's fields.
struct ConditionKeys {
    Key typical;
    Key tolerance;
    Key min;
    Key max;
    Key current;
    Key currentMin;
    Key currentMax;
};
constexpr ConditionKeys RegulatorKeys{Key::Vref, Key::VrefTol, Key::VrefMin, Key::VrefMax,
                                      Key::Ipin, Key::IpinMin, Key::IpinMax};
constexpr ConditionKeys PlainKeys{Key::Vin,   Key::VinTol,   Key::VinMin,  Key::VinMax,
                                  Key::Iload, Key::IloadMin, Key::IloadMax};

const ConditionKeys &ConditionKeysOf(const DesignTexts &texts) {
    return texts.topology == Topology::Divider ? PlainKeys : RegulatorKeys;
}

// A range of two fields, given when either is typed.
void GiveRange(InputTexts &given, Key key, const std::string &low, const std::string &high) {
    if (!IsBlank(low) || !IsBlank(high)) {
        given.Give(key, Joined(low, high));
    }
}

void GiveIfTyped(InputTexts &given, Key key, const std::string &text) {
    if (!IsBlank(text)) {
        given.Give(key, text);
    }
}

void GiveConditions(const DesignTexts &texts, InputTexts &given) {
    const ConditionKeys &keys = ConditionKeysOf(texts);
    given.Give(Key::Topology, std::string(NameOf(texts.topology)));
    given.Give(keys.typical, texts.reference);
    if (texts.referenceMode == RangeMode::MinMax) {
        given.Give(keys.min, texts.referenceMin);
        given.Give(keys.max, texts.referenceMax);
    } else {
        given.Give(keys.tolerance, texts.referenceTolerance);
    }
    given.Give(keys.current, texts.pinCurrent);
    if (!IsBlank(texts.pinCurrentMin) || !IsBlank(texts.pinCurrentMax)) {
        given.Give(keys.currentMin, texts.pinCurrentMin);
        given.Give(keys.currentMax, texts.pinCurrentMax);
    }
    given.Give(Key::Sigma, texts.sigma);
}

// A leg whose tolerance is left empty takes its series' usual one; the reading takes the legs'
// tolerances together, so an empty one beside a typed one is the usual one spelt out.
std::string ToleranceText(const LegTexts &leg, const LegTexts &other) {
    if (!IsBlank(leg.tolerance) || IsBlank(other.tolerance) || leg.source != LegSource::Series) {
        return leg.tolerance;
    }
    const std::optional<double> usual = UsualToleranceOf(leg.series);
    return usual ? std::to_string(*usual * 100) + "%" : leg.tolerance;
}

// A leg of a stock list names its file; the legs' own series come together, so a series beside
// a stock list is the series of both legs, which the list's leg takes no values from.
void GiveLegs(const DesignTexts &texts, InputTexts &given) {
    const bool tcrGiven = !IsBlank(texts.tcr[0]) || !IsBlank(texts.tcr[1]);
    const bool anyTolerance =
        !IsBlank(texts.legs[0].tolerance) || !IsBlank(texts.legs[1].tolerance);
    const bool stocked =
        texts.legs[0].source == LegSource::Stock || texts.legs[1].source == LegSource::Stock;
    for (std::size_t index = 0; index < 2; ++index) {
        const LegTexts &leg = texts.legs[index];
        const LegKeys &keys = LegKeysOf[index];
        if (leg.source == LegSource::Stock) {
            given.Give(keys.values, leg.valuesFile);
            GiveRange(given, keys.range, leg.min, leg.max);
        } else {
            given.Give(stocked ? Key::Series : keys.series, std::string(NameOf(leg.series)));
            given.Give(keys.range, Joined(leg.min, leg.max));
        }
        if (anyTolerance) {
            given.Give(keys.tolerance, ToleranceText(leg, texts.legs[1 - index]));
        }
        // an empty coefficient beside a typed one is none
        if (tcrGiven) {
            given.Give(keys.tcr, IsBlank(texts.tcr[index]) ? "0" : texts.tcr[index]);
        }
    }
    // how legs are made is said only where a leg may have two parts, the only case it shapes
    if (texts.legs[0].parts > 1 || texts.legs[1].parts > 1) {
        for (std::size_t index = 0; index < 2; ++index) {
            given.Give(LegKeysOf[index].parts, std::to_string(texts.legs[index].parts));
        }
        given.Give(Key::Combine, std::string(NameOf(texts.combine)));
    }
    if (texts.oneWayPerValue) {
        given.Give(Key::OneWayPerValue, "true");
    }
    GiveRange(given, Key::Temperature, texts.temperatureMin, texts.temperatureMax);
}

void GiveWindow(const DesignTexts &texts, InputTexts &given) {
    given.Give(Key::Vout, texts.target);
    if (texts.windowMode == RangeMode::Tolerance) {
        given.Give(Key::VoutTol, texts.windowTolerance);
    } else if (texts.windowMode == RangeMode::MinMax) {
        given.Give(Key::Window, Joined(texts.windowMin, texts.windowMax));
    }
}

// The draws shape the search only for a yield; the selected design's run takes them always.
void GiveMonteCarlo(const DesignTexts &texts, InputTexts &given) {
    given.Give(Key::MinYield, texts.minYield);
    given.Give(Key::Mc, texts.draws);
    given.Give(Key::Seed, texts.seed);
    given.Give(Key::Distribution, std::string(NameOf(texts.distribution)));
}

void GiveRanking(const DesignTexts &texts, InputTexts &given) {
    given.Give(Key::Criterion, std::string(NameOf(texts.criterion)));
    GiveRange(given, Key::Current, texts.currentMin, texts.currentMax);
    GiveRange(given, Key::Total, texts.totalMin, texts.totalMax);
    GiveIfTyped(given, Key::MinCurrentRatio, texts.minCurrentRatio);
    given.Give(Key::Sort, std::string(NameOf(texts.ranking)));
    GiveIfTyped(given, Key::TargetCurrent, texts.targetCurrent);
    GiveIfTyped(given, Key::Top, texts.top);
}

// The fields of a range's key, by the end a refusal concerns.
std::vector<Field> EndsOf(RangeEnd end, Field low, Field high) {
    switch (end) {
    case RangeEnd::Low:
        return {low};
    case RangeEnd::High:
        return {high};
    case RangeEnd::Whole:
        break;
    }
    return {low, high};
}

std::vector<Field> FieldsOfKey(Key key, RangeEnd end) {
    switch (key) {
    case Key::Vout:
        return {Field::Target};
    case Key::Window:
        return EndsOf(end, Field::WindowMin, Field::WindowMax);
    case Key::VoutTol:
        return {Field::WindowTolerance};
    case Key::Topology:
        return {Field::Topology};
    case Key::Vref:
    case Key::Vin:
        return {Field::Reference};
    case Key::VrefTol:
    case Key::VinTol:
        return {Field::ReferenceTolerance};
    case Key::VrefMin:
    case Key::VinMin:
        return {Field::ReferenceMin};
    case Key::VrefMax:
    case Key::VinMax:
        return {Field::ReferenceMax};
    case Key::Ipin:
    case Key::Iload:
        return {Field::PinCurrent};
    case Key::IpinMin:
    case Key::IloadMin:
        return {Field::PinCurrentMin};
    case Key::IpinMax:
    case Key::IloadMax:
        return {Field::PinCurrentMax};
    case Key::Sigma:
        return {Field::Sigma};
    case Key::Regulator:
    case Key::Regulators:
        return {Field::Regulator};
    case Key::R1Series:
    case Key::Series:
        return {Field::R1Series};
    case Key::R2Series:
        return {Field::R2Series};
    case Key::R1Range:
    case Key::Range:
        return EndsOf(end, Field::R1Min, Field::R1Max);
    case Key::R2Range:
        return EndsOf(end, Field::R2Min, Field::R2Max);
    case Key::R1Values:
    case Key::Values:
        return {Field::R1ValuesFile};
    case Key::R2Values:
        return {Field::R2ValuesFile};
    case Key::R1Parts:
        return {Field::R1Parts};
    case Key::R2Parts:
        return {Field::R2Parts};
    case Key::Combine:
        return {Field::Combine};
    case Key::OneWayPerValue:
        return {Field::OneWayPerValue};
    case Key::Tol:
    case Key::Tol1:
        return {Field::R1Tolerance};
    case Key::Tol2:
        return {Field::R2Tolerance};
    case Key::Tcr:
    case Key::Tcr1:
        return {Field::R1Tcr};
    case Key::Tcr2:
        return {Field::R2Tcr};
    case Key::Temperature:
        return EndsOf(end, Field::TemperatureMin, Field::TemperatureMax);
    case Key::Criterion:
        return {Field::Criterion};
    case Key::MinYield:
        return {Field::MinYield};
    case Key::Mc:
        return {Field::Draws};
    case Key::Seed:
        return {Field::Seed};
    case Key::Distribution:
        return {Field::Distribution};
    case Key::Current:
        return EndsOf(end, Field::CurrentMin, Field::CurrentMax);
    case Key::Total:
        return EndsOf(end, Field::TotalMin, Field::TotalMax);
    case Key::MinCurrentRatio:
        return {Field::MinCurrentRatio};
    case Key::TargetCurrent:
        return {Field::TargetCurrent};
    case Key::Sort:
        return {Field::Ranking};
    case Key::Top:
        return {Field::Top};
    // The window gives no pair of its own, no thread count and no histogram.
    case Key::R1:
    case Key::R2:
    case Key::Threads:
    case Key::Histogram:
        break;
    }
    return {};
}

// A field's label where a refusal names another input; resivo-cli's option where the window
// gives no labels or has no field for it.
std::string FieldNamer(InputKey key, std::string_view detail, const FieldLabels &labels) {
    const std::vector<Field> fields = FieldsOfKey(key, RangeEnd::Whole);
    return fields.empty() || !labels ? OptionNamer(key, detail) : labels(fields.front());
}

void KeepRefusal(const InputError &error, const FieldLabels &labels,
                 std::vector<FieldError> &errors) {
    const KeyNamer namer = [&labels](InputKey key, std::string_view detail) {
        return FieldNamer(key, detail, labels);
    };
    // The field says which input it is; a refusal of its own text needs no subject.
    const bool ownSubject = error.Kind() == RefusalKind::Data && error.Keys().size() == 1;
    const std::string message = ownSubject ? error.Reason(namer) : error.Message(namer);
    for (const InputKey key : error.Keys()) {
        for (const Field field : FieldsOfKey(key, error.End())) {
            errors.push_back({field, Escaped(message)}); // one line, a NUL shown
        }
    }
}

} // namespace

std::vector<FieldError> FieldErrorsOf(const InputError &error, const FieldLabels &labels) {
    std::vector<FieldError> errors;
    KeepRefusal(error, labels, errors);
    return errors;
}

namespace {

// The fields that give the engine's output window, by the way it is given.
std::vector<Field> WindowFields(const DesignTexts &texts) {
    switch (texts.windowMode) {
    case RangeMode::MinMax:
        return {Field::WindowMin, Field::WindowMax};
    case RangeMode::None:
        return {Field::WindowMode};
    case RangeMode::Tolerance:
        break;
    }
    return {Field::WindowTolerance};
}

} // namespace

InputTexts GivenTexts(const DesignTexts &texts) {
    InputTexts given;
    // The fields hold a preset's figures, so the name alone is the reading's only where it is
    // refused: a plain divider has no preset.
    if (texts.topology == Topology::Divider && !IsBlank(texts.regulator)) {
        given.Give(Key::Regulator, texts.regulator);
    }
    GiveWindow(texts, given);
    GiveConditions(texts, given);
    GiveLegs(texts, given);
    GiveRanking(texts, given);
    if (texts.criterion == Criterion::Yield) {
        GiveMonteCarlo(texts, given);
    }
    return given;
}

namespace {

// A value's own tolerance from a stock list, or the leg's. The candidates are ascending, and a
// record's resistance or part is one of them.
double OwnTolerance(const std::vector<double> &values, const std::vector<double> &tolerances,
                    double value, double leg) {
    const auto at = std::lower_bound(values.begin(), values.end(), value);
    if (tolerances.empty() || at == values.end() || *at != value) {
        return leg;
    }
    return tolerances[static_cast<std::size_t>(at - values.begin())];
}

// A record made without its parts is its nominal resistance alone.
MadeLeg MadeLegOf(const LegParts &parts, double nominal, const std::vector<double> &values,
                  const std::vector<double> &tolerances, double leg) {
    MadeLeg made{parts, {leg, leg}};
    if (parts.count == 0) {
        made.parts = {{nominal, 0.0}, 1, Joint::Single};
    }
    for (std::size_t k = 0; k < made.parts.count; ++k) {
        made.tolerances[k] = OwnTolerance(values, tolerances, made.parts.values[k], leg);
    }
    return made;
}

} // namespace

ResistorTolerances PairTolerances(const DesignSearchInputs &search, const DesignRecord &record) {
    ResistorTolerances tolerances = search.tolerances;
    tolerances.r1 = OwnTolerance(search.r1Values, search.r1Tolerances, record.r1, tolerances.r1);
    tolerances.r2 = OwnTolerance(search.r2Values, search.r2Tolerances, record.r2, tolerances.r2);
    return tolerances;
}

MadeLegs MadeLegsOf(const DesignSearchInputs &search, const DesignRecord &record) {
    return {MadeLegOf(record.r1Parts, record.r1, search.r1Values, search.r1Tolerances,
                      search.tolerances.r1),
            MadeLegOf(record.r2Parts, record.r2, search.r2Values, search.r2Tolerances,
                      search.tolerances.r2)};
}

// resivo-cli's reading, so a text means the same in both.
double ReadPercent(const std::string &text) {
    return ReadPercentage(text);
}

std::vector<Field> FieldsOf(DesignInput input, const DesignTexts &texts) {
    const bool referenceByEnds = texts.referenceMode == RangeMode::MinMax;
    switch (input) {
    case DesignInput::Topology:
        return {Field::Topology};
    case DesignInput::Reference:
        return {Field::Reference};
    case DesignInput::ReferenceRange:
        return referenceByEnds ? std::vector{Field::ReferenceMin, Field::ReferenceMax}
                               : std::vector{Field::ReferenceTolerance};
    case DesignInput::PinCurrent:
        return {Field::PinCurrent};
    case DesignInput::PinCurrentRange:
        return {Field::PinCurrentMin, Field::PinCurrentMax};
    case DesignInput::SigmaK:
        return {Field::Sigma};
    case DesignInput::ToleranceR1:
        return {Field::R1Tolerance};
    case DesignInput::ToleranceR2:
        return {Field::R2Tolerance};
    case DesignInput::R1:
    case DesignInput::R1Candidates:
        return {Field::R1Min, Field::R1Max};
    case DesignInput::R2:
    case DesignInput::R2Candidates:
    case DesignInput::ResistanceRange:
        return {Field::R2Min, Field::R2Max};
    case DesignInput::Target:
        return {Field::Target};
    case DesignInput::Window:
        return WindowFields(texts);
    case DesignInput::Criterion:
        return {Field::Criterion};
    case DesignInput::MinYield:
        return {Field::MinYield};
    case DesignInput::Draws:
        return {Field::Draws};
    case DesignInput::Distribution:
        return {Field::Distribution};
    case DesignInput::CurrentLimit:
        return {Field::CurrentMin, Field::CurrentMax};
    case DesignInput::TotalLimit:
        return {Field::TotalMin, Field::TotalMax};
    case DesignInput::MinCurrentRatio:
        return {Field::MinCurrentRatio};
    case DesignInput::Ranking:
        return {Field::Ranking};
    case DesignInput::Top:
        return {Field::Top};
    case DesignInput::TcrR1:
        return {Field::R1Tcr};
    case DesignInput::TcrR2:
        return {Field::R2Tcr};
    case DesignInput::TemperatureRange:
        return {Field::TemperatureMin, Field::TemperatureMax};
    // No field holds these: the window formats no value, picks the thread count itself and draws
    // no histogram, so a refusal of them is told in the status bar alone.
    case DesignInput::FormattedValue:
    case DesignInput::SignificantDigits:
    case DesignInput::Threads:
    case DesignInput::HistogramBins:
        return {};
    case DesignInput::R1Making:
        return {Field::R1Parts};
    case DesignInput::R2Making:
        return {Field::R2Parts};
    case DesignInput::TargetCurrent:
        return {Field::TargetCurrent};
    }
    return {};
}

DesignReading ReadDesign(const DesignTexts &texts, const StockReader &stock,
                         const FieldLabels &labels) {
    ReadingContext context;
    context.stock = stock;
    Reading<SearchPlan> read;
    try {
        read = ReadSearch(GivenTexts(texts), context);
    } catch (const DesignInputError &error) {
        // an input of the engine's that no text filled: its own words are all there is
        DesignReading reading;
        for (const Field field : FieldsOf(error.Input(), texts)) {
            reading.errors.push_back({field, Escaped(MessageOf(error))});
        }
        return reading;
    }
    DesignReading reading;
    for (const InputError &error : read.refusals) {
        KeepRefusal(error, labels, reading.errors);
    }
    // The selected design's run takes the draws whatever the criterion.
    InputTexts draws;
    GiveMonteCarlo(texts, draws);
    std::optional<MonteCarloSettings> monteCarlo;
    std::optional<double> minYield;
    try {
        monteCarlo = ReadMonteCarlo(
            draws, texts.criterion == Criterion::Yield ? DrawsPerCandidateLimit : PairDrawsLimit);
        minYield = ReadFraction(Key::MinYield, texts.minYield);
    } catch (const InputError &error) {
        if (texts.criterion != Criterion::Yield) {
            KeepRefusal(error, labels, reading.errors);
        }
    }
    std::stable_sort(reading.errors.begin(), reading.errors.end(),
                     [](const FieldError &a, const FieldError &b) { return a.field < b.field; });
    if (!reading.errors.empty() || !read.plan) {
        return reading;
    }
    DesignPlan plan;
    plan.search = std::move(read.plan->search);
    plan.search.monteCarlo = *monteCarlo;
    plan.search.minYield = *minYield;
    plan.legs = read.plan->legs;
    plan.regulator = texts.regulator;
    reading.plan = std::move(plan);
    return reading;
}

} // namespace resivo
