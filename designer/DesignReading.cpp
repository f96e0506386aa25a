#include "designer/DesignReading.h"

#include "inputs/CountLimits.h"

#include "calc/CalculationError.h"
#include "inputs/ChoiceNames.h"

#include <algorithm>
#include <charconv>

namespace resivo {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

bool IsBlank(std::string_view text) {
    return TrimmedSpaces(text).empty();
}

// The words resivo-cli adds to a refusal of the engine's readers, without the option's name.
template <typename Reader>
auto Refusing(std::string_view text, Reader &&reader) {
    try {
        return reader();
    } catch (const CalculationError &error) {
        throw Error(Quoted(text) + ": " + error.what());
    }
}

// A count in decimal digits up to the limit resivo-cli's option has, refused in its words.
std::uint64_t ReadCount(const std::string &text, CountLimit limit) {
    const std::string_view digits = TrimmedSpaces(text);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    const bool allDigits = !digits.empty() && end == digits.data() + digits.size();
    if (!allDigits || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw Error(Quoted(text) + " is not a count: expected decimal digits");
    }
    if (error == std::errc::result_out_of_range || count > limit.most) {
        throw Error(Quoted(text) + " is " + std::string(limit.beyond) + ": at most " +
                    std::to_string(limit.most));
    }
    return count;
}

double ReadFraction(const std::string &text) {
    const std::string_view trimmed = TrimmedSpaces(text);
    if (!trimmed.empty() && trimmed.back() == '%') {
        return ReadPercent(text);
    }
    return ReadPlainNumber(text);
}

// Reads field after field, keeping every refusal, so that all the fields at fault turn red at
// once and not one after the other.
class Reader {
public:
    template <typename Read>
    auto Take(Field field, Read &&read) -> std::optional<decltype(read())> {
        try {
            return read();
        } catch (const Error &error) {
            errors_.push_back({field, error.what()});
            return std::nullopt;
        }
    }

    std::optional<double> Value(Field field, const std::string &text, Quantity quantity) {
        return Take(field,
                    [&] { return Refusing(text, [&] { return ParseValue(text, quantity); }); });
    }

    std::optional<double> Percent(Field field, const std::string &text) {
        return Take(field, [&] { return ReadPercent(text); });
    }

    // Both ends of a range of two fields; MIN above MAX marks the first.
    std::optional<Interval> Range(Field minField, const std::string &min, Field maxField,
                                  const std::string &max, Quantity quantity) {
        const auto low = Value(minField, min, quantity);
        const auto high = Value(maxField, max, quantity);
        if (!low || !high) {
            return std::nullopt;
        }
        if (*low > *high) {
            Refuse(minField, Quoted(min) + " lies above the highest (" + Quoted(max) + ")");
            return std::nullopt;
        }
        return Interval{*low, *high};
    }

    // A range that may be left out: both fields empty.
    std::optional<Interval> OptionalRange(Field minField, const std::string &min, Field maxField,
                                          const std::string &max, Quantity quantity, bool &given) {
        given = !IsBlank(min) || !IsBlank(max);
        return given ? Range(minField, min, maxField, max, quantity) : std::nullopt;
    }

    void Refuse(Field field, std::string message) {
        errors_.push_back({field, std::move(message)});
    }

    std::vector<FieldError> &Errors() { return errors_; }

private:
    std::vector<FieldError> errors_;
};

// Around a typical value, or from its own ends.
std::optional<Interval> AroundOrBetween(Reader &reader, RangeMode mode, double typical,
                                        Field toleranceField, const std::string &tolerance,
                                        Field minField, const std::string &min, Field maxField,
                                        const std::string &max, Quantity quantity) {
    if (mode == RangeMode::MinMax) {
        return reader.Range(minField, min, maxField, max, quantity);
    }
    const auto fraction = reader.Percent(toleranceField, tolerance);
    if (!fraction) {
        return std::nullopt;
    }
    const double low = typical * (1 - *fraction);
    const double high = typical * (1 + *fraction);
    return Interval{std::min(low, high), std::max(low, high)};
}

void ReadConditions(Reader &reader, const DesignTexts &texts, DividerConditions &conditions,
                    bool &complete) {
    conditions.topology = texts.topology;
    const bool plain = texts.topology == Topology::Divider;
    const auto vref = reader.Value(Field::Reference, texts.reference, Quantity::Voltage);
    if (vref && *vref == 0) {
        // resivo-cli's words for --vin and --vref
        reader.Refuse(Field::Reference,
                      Quoted(texts.reference) + (plain ? " divides nothing: it must not be zero"
                                                       : " is no reference: it must not be zero"));
    }
    // As resivo-cli refuses --regulator with --topology divider: a preset has a reference.
    if (plain && !texts.regulator.empty()) {
        reader.Refuse(Field::Regulator, "a preset names a regulator, which has a reference: a "
                                        "plain divider takes an input voltage instead");
    }
    const auto vrefRange =
        vref ? AroundOrBetween(reader, texts.referenceMode, *vref, Field::ReferenceTolerance,
                               texts.referenceTolerance, Field::ReferenceMin, texts.referenceMin,
                               Field::ReferenceMax, texts.referenceMax, Quantity::Voltage)
             : std::nullopt;
    const auto ipin = reader.Value(Field::PinCurrent, texts.pinCurrent, Quantity::Current);
    bool ipinRangeGiven = false;
    const auto ipinRange =
        reader.OptionalRange(Field::PinCurrentMin, texts.pinCurrentMin, Field::PinCurrentMax,
                             texts.pinCurrentMax, Quantity::Current, ipinRangeGiven);
    const auto sigma = reader.Take(Field::Sigma, [&] { return ReadPlainNumber(texts.sigma); });
    complete = vref && vrefRange && ipin && (ipinRange || !ipinRangeGiven) && sigma;
    if (!complete) {
        return;
    }
    conditions.vref = *vref;
    conditions.vrefRange = *vrefRange;
    conditions.ipin = *ipin;
    conditions.ipinRange = ipinRangeGiven ? *ipinRange : Interval{*ipin, *ipin};
    conditions.sigmaK = *sigma;
}

// The leg's values from a series, cut to its range.
std::optional<std::vector<double>> SeriesLeg(Reader &reader, const LegTexts &leg, std::size_t index,
                                             const Interval &range) {
    const Field minField = LegFields[index][1];
    const std::string rangeText = leg.min + ".." + leg.max;
    auto values = reader.Take(minField, [&] {
        try {
            return SeriesValues(leg.series, range.min, range.max);
        } catch (const DesignInputError &error) {
            throw Error(Quoted(rangeText) + ": " + error.what());
        }
    });
    if (values && values->empty()) {
        reader.Refuse(minField,
                      Quoted(rangeText) + " holds no value of " + std::string(NameOf(leg.series)));
        return std::nullopt;
    }
    return values;
}

// The leg's values from its stock list, cut to the range when one is given, as resivo-cli's
// --r1-values and --r2-values read them: a bad line is refused on the file, a range that leaves
// nothing on the range, and a value without a tolerance of its own, when the leg has none to
// give it, on the tolerance.
std::optional<StockList> StockLeg(Reader &reader, const LegTexts &leg, std::size_t index,
                                  const std::optional<Interval> &cut,
                                  std::optional<double> tolerance, const StockReader &stock) {
    const Field fileField = LegSourceFields[index][1];
    if (IsBlank(leg.valuesFile)) {
        reader.Refuse(fileField, "no stock list: give its file");
        return std::nullopt;
    }
    auto list = reader.Take(fileField, [&] {
        try {
            return stock ? stock(leg.valuesFile) : ReadStockFile(leg.valuesFile);
        } catch (const StockListError &error) {
            throw Error(error.what());
        }
    });
    if (!list) {
        return std::nullopt;
    }
    const Field minField = LegFields[index][1];
    if (cut) {
        try {
            list = CutToRange(*list, *cut);
        } catch (const DesignInputError &error) {
            reader.Refuse(minField, error.what());
            return std::nullopt;
        }
        if (list->values.empty()) {
            reader.Refuse(minField, "no value of " + Quoted(leg.valuesFile) + " lies in the range");
            return std::nullopt;
        }
    }
    return reader.Take(LegFields[index][3], [&] {
        try {
            return WithDefaultTolerance(std::move(*list), tolerance,
                                        index == 0 ? DesignInput::ToleranceR1
                                                   : DesignInput::ToleranceR2);
        } catch (const StockListError &error) {
            throw Error(std::string(error.what()) + ": give a tolerance");
        } catch (const DesignInputError &error) {
            throw Error(error.what());
        }
    });
}

// One leg's candidates and tolerance; false when a field is refused. A stock list's leg has
// each value's own tolerance; the leg's own stands for them where one is needed (the largest of
// them, when none was typed), as resivo-cli takes it.
bool ReadLeg(Reader &reader, const LegTexts &leg, std::size_t index, const StockReader &stock,
             DesignPlan &plan, double &tolerance) {
    const auto &fields = LegFields[index];
    const bool stocked = leg.source == LegSource::Stock;
    plan.series[index] = leg.series;
    // a stock list is cut only by a range given; a series always has one
    const bool ranged = !stocked || !IsBlank(leg.min) || !IsBlank(leg.max);
    const auto range =
        ranged ? reader.Range(fields[1], leg.min, fields[2], leg.max, Quantity::Resistance)
               : std::optional<Interval>(Interval{0, 0});
    std::optional<double> fraction;
    if (!IsBlank(leg.tolerance)) {
        fraction = reader.Percent(fields[3], leg.tolerance);
    } else if (!stocked) {
        fraction = UsualToleranceOf(leg.series);
        if (!fraction) {
            reader.Refuse(fields[3], std::string(NameOf(leg.series)) +
                                         " has no usual tolerance: give a tolerance");
        }
    }
    if (!range || (!fraction && (!stocked || !IsBlank(leg.tolerance)))) {
        return false;
    }
    plan.ranges[index] = *range;
    std::vector<double> &values = index == 0 ? plan.search.r1Values : plan.search.r2Values;
    if (!stocked) {
        auto series = SeriesLeg(reader, leg, index, *range);
        if (!series) {
            return false;
        }
        tolerance = *fraction;
        values = std::move(*series);
        return true;
    }
    const auto list =
        StockLeg(reader, leg, index, ranged ? range : std::optional<Interval>(), fraction, stock);
    if (!list) {
        return false;
    }
    plan.valuesFiles[index] = leg.valuesFile;
    plan.cut[index] = ranged;
    plan.toleranceGiven[index] = fraction.has_value();
    values = ResistancesOf(*list);
    std::vector<double> own = TolerancesOf(*list);
    tolerance = fraction ? *fraction : *std::max_element(own.begin(), own.end());
    (index == 0 ? plan.search.r1Tolerances : plan.search.r2Tolerances) = std::move(own);
    return true;
}

// What resivo-cli cannot be told, refused as it refuses it: its range options cut every stock
// list or none, and its --tol1 and --tol2 come together.
void RefuseUnsaid(Reader &reader, const DesignTexts &texts) {
    const auto ranged = [&](const LegTexts &leg) {
        return leg.source == LegSource::Series || !IsBlank(leg.min) || !IsBlank(leg.max);
    };
    for (std::size_t index = 0; index < 2; ++index) {
        const LegTexts &leg = texts.legs[index];
        const LegTexts &other = texts.legs[1 - index];
        const std::string otherName = index == 0 ? "R2" : "R1";
        if (!ranged(leg) && ranged(other)) {
            reader.Refuse(LegFields[index][1],
                          "the whole list goes only with " + otherName +
                              "'s whole list too (resivo-cli's range options cut every stock "
                              "list): give this leg's lowest and highest");
        }
        // a series without a typed tolerance is its usual one, which resivo-cli takes unasked
        if (leg.source == LegSource::Stock && IsBlank(leg.tolerance) && !IsBlank(other.tolerance)) {
            reader.Refuse(LegFields[index][3],
                          otherName + "'s tolerance is given, and resivo-cli takes the two "
                                      "together (--tol1 and --tol2): give this leg's too");
        }
    }
}

// The temperature coefficients and the temperatures they drift over, which come together as
// resivo-cli's --tcr1, --tcr2 and --temperature do; an empty coefficient is none.
bool ReadDrift(Reader &reader, const DesignTexts &texts, ResistorTolerances &tolerances) {
    std::array<std::optional<double>, 2> tcrs{0.0, 0.0};
    bool tcrGiven = false;
    for (std::size_t index = 0; index < 2; ++index) {
        const std::string &text = texts.tcr[index];
        if (!IsBlank(text)) {
            tcrGiven = true;
            tcrs[index] =
                reader.Take(LegFields[index][4], [&] { return ReadPartsPerMillion(text); });
        }
    }
    const bool rangeGiven = !IsBlank(texts.temperatureMin) || !IsBlank(texts.temperatureMax);
    if (tcrGiven && !rangeGiven) {
        reader.Refuse(Field::TemperatureMin, "a temperature coefficient needs the temperatures: "
                                             "give the lowest and the highest in °C");
        return false;
    }
    if (rangeGiven && !tcrGiven) {
        reader.Refuse(Field::R1Tcr, "the temperatures widen the bands by the resistors' drift: "
                                    "give a temperature coefficient");
        return false;
    }
    if (!rangeGiven) {
        return true;
    }
    const auto low =
        reader.Take(Field::TemperatureMin, [&] { return ReadPlainNumber(texts.temperatureMin); });
    const auto high =
        reader.Take(Field::TemperatureMax, [&] { return ReadPlainNumber(texts.temperatureMax); });
    if (!tcrs[0] || !tcrs[1] || !low || !high) {
        return false;
    }
    tolerances.tcr1 = *tcrs[0];
    tolerances.tcr2 = *tcrs[1];
    tolerances.temperature = {*low, *high};
    return true;
}

bool ReadLimits(Reader &reader, const DesignTexts &texts, DesignLimits &limits) {
    bool given = false;
    bool complete = true;
    const auto current =
        reader.OptionalRange(Field::CurrentMin, texts.currentMin, Field::CurrentMax,
                             texts.currentMax, Quantity::Current, given);
    complete = complete && (current || !given);
    limits.current = current;
    const auto total = reader.OptionalRange(Field::TotalMin, texts.totalMin, Field::TotalMax,
                                            texts.totalMax, Quantity::Resistance, given);
    complete = complete && (total || !given);
    limits.total = total;
    if (!IsBlank(texts.minCurrentRatio)) {
        limits.minCurrentRatio = reader.Take(
            Field::MinCurrentRatio, [&] { return ReadPlainNumber(texts.minCurrentRatio); });
        complete = complete && limits.minCurrentRatio.has_value();
    }
    return complete;
}

bool ReadCriterion(Reader &reader, const DesignTexts &texts, DesignSearchInputs &search) {
    search.criterion = texts.criterion;
    search.ranking = texts.ranking;
    search.monteCarlo.distribution = texts.distribution;
    const auto minYield =
        reader.Take(Field::MinYield, [&] { return ReadFraction(texts.minYield); });
    // every candidate's draws in a yield search, otherwise the selected design's run alone
    const CountLimit drawsLimit =
        texts.criterion == Criterion::Yield ? DrawsPerCandidateLimit : PairDrawsLimit;
    const auto draws =
        reader.Take(Field::Draws, [&] { return ReadCount(texts.draws, drawsLimit); });
    const auto seed = reader.Take(Field::Seed, [&] { return ReadCount(texts.seed, SeedLimit); });
    if (!IsBlank(texts.targetCurrent)) {
        search.targetCurrent =
            reader.Value(Field::TargetCurrent, texts.targetCurrent, Quantity::Current);
        if (!search.targetCurrent) {
            return false;
        }
    }
    std::optional<std::size_t> top;
    if (texts.windowMode == RangeMode::None && IsBlank(texts.top)) {
        search.top = TopWithoutWindow;
    } else if (!IsBlank(texts.top)) {
        top = reader.Take(Field::Top, [&] { return ReadCount(texts.top, TopLimit); });
        if (!top) {
            return false;
        }
        search.top = *top;
    }
    if (!minYield || !draws || !seed) {
        return false;
    }
    search.minYield = *minYield;
    search.monteCarlo.draws = *draws;
    search.monteCarlo.seed = *seed;
    return true;
}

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
    case DesignInput::FormattedValue:
    case DesignInput::SignificantDigits:
    // The window picks the thread count itself; no field holds it.
    case DesignInput::Threads:
    // The window draws no histogram.
    case DesignInput::HistogramBins:
    case DesignInput::R1Making:
        return {Field::R1Parts};
    case DesignInput::R2Making:
        return {Field::R2Parts};
    case DesignInput::TargetCurrent:
        return {Field::TargetCurrent};
    }
    return {Field::Target};
}

DesignReading ReadDesign(const DesignTexts &texts, const StockReader &stock) {
    Reader reader;
    DesignPlan plan;
    DesignSearchInputs &search = plan.search;
    const auto target = reader.Value(Field::Target, texts.target, Quantity::Voltage);
    std::optional<Interval> window;
    const bool windowless = texts.windowMode == RangeMode::None;
    if (windowless) {
        // As resivo-cli: only the worst case, whose range is worked out anyway, goes without
        // a window; the RSS and the yield are tested against one.
        if (texts.criterion != Criterion::WorstCase) {
            reader.Refuse(Field::Criterion, std::string(NameOf(texts.criterion)) +
                                                " needs a window: give it as ± % or min..max");
        }
        window = Interval{0, 0};
    } else if (target) {
        window = AroundOrBetween(reader, texts.windowMode, *target, Field::WindowTolerance,
                                 texts.windowTolerance, Field::WindowMin, texts.windowMin,
                                 Field::WindowMax, texts.windowMax, Quantity::Voltage);
    }
    bool conditionsRead = false;
    ReadConditions(reader, texts, search.conditions, conditionsRead);
    std::array<double, 2> tolerances{};
    const bool r1Read = ReadLeg(reader, texts.legs[0], 0, stock, plan, tolerances[0]);
    const bool r2Read = ReadLeg(reader, texts.legs[1], 1, stock, plan, tolerances[1]);
    RefuseUnsaid(reader, texts);
    ResistorTolerances drift{0, 0};
    const bool driftRead = ReadDrift(reader, texts, drift);
    const bool criterionRead = ReadCriterion(reader, texts, search);
    const bool limitsRead = ReadLimits(reader, texts, search.limits);

    DesignReading reading;
    if (!reader.Errors().empty() || !target || !window || !conditionsRead || !r1Read || !r2Read ||
        !driftRead || !criterionRead || !limitsRead) {
        reading.errors = std::move(reader.Errors());
        std::stable_sort(
            reading.errors.begin(), reading.errors.end(),
            [](const FieldError &a, const FieldError &b) { return a.field < b.field; });
        return reading;
    }
    plan.regulator = texts.regulator;
    search.target = *target;
    search.window = *window;
    if (windowless) {
        search.criterion = Criterion::None;
    }
    search.tolerances = {tolerances[0], tolerances[1], drift.tcr1, drift.tcr2, drift.temperature};
    search.r1Making = {texts.legs[0].parts, texts.combine};
    search.r2Making = {texts.legs[1].parts, texts.combine};
    try {
        ValidateSearch(search);
    } catch (const DesignInputError &error) {
        for (const Field field : FieldsOf(error.Input(), texts)) {
            reading.errors.push_back({field, error.what()});
        }
        return reading;
    } catch (const CalculationError &error) {
        // What the bounds of R1 ÷ R2 every search starts from are worked out from.
        for (const Field field : WindowFields(texts)) {
            reading.errors.push_back({field, error.what()});
        }
        reading.errors.push_back({Field::Reference, error.what()});
        return reading;
    }
    reading.plan = std::move(plan);
    return reading;
}

} // namespace resivo
