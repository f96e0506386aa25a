#include "inputs/DesignReading.h"

#include "inputs/ChoiceNames.h"
#include "inputs/CountLimits.h"
#include "inputs/MessageText.h"
#include "inputs/TextReading.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <variant>

namespace resivo {

namespace {

using Key = InputKey;

// What the bounds of R1 ÷ R2 that every search starts from are worked out from.
constexpr std::array<DesignInput, 2> RatioInputs{DesignInput::Window, DesignInput::ReferenceRange};

// What the figures of the candidates are worked out from.
constexpr std::array<DesignInput, 6> CandidateInputs{
    DesignInput::R1Candidates,   DesignInput::R2Candidates, DesignInput::Reference,
    DesignInput::ReferenceRange, DesignInput::PinCurrent,   DesignInput::PinCurrentRange};

// Reads step after step, keeping every refusal, so that a front end can show all the inputs at
// fault at once; a step refused leaves its part of the plan unread.
class Refusals {
public:
    template <typename Step>
    auto Take(Step &&step) -> std::optional<decltype(step())> {
        try {
            return step();
        } catch (const InputError &error) {
            Keep(error);
            return std::nullopt;
        }
    }

    // A step of no result: whether it was read.
    template <typename Step>
    bool Do(Step &&step) {
        return Take([&] {
                   step();
                   return true;
               })
            .has_value();
    }

    // An input read twice (a tolerance that a stock list takes as well, a range that a pair's
    // rule has refused already) is refused once, by the first reading of it.
    void Keep(const InputError &error) {
        const auto same = [&](const InputError &kept) {
            return kept.Keys() == error.Keys() && kept.End() == error.End();
        };
        if (std::none_of(errors_.begin(), errors_.end(), same)) {
            errors_.push_back(error);
        }
    }

    std::vector<InputError> &Errors() { return errors_; }

private:
    std::vector<InputError> errors_;
};

GivenText Source(const InputTexts &texts, Key key) {
    return {key, texts.Text(key), texts.Given(key) ? Given::Typed : Given::Default};
}

// ---- the conditions -------------------------------------------------------------------------

bool Plain(const InputTexts &texts) {
    return ChoiceNamed<Topology>(texts.Text(Key::Topology)) == Topology::Divider;
}

constexpr std::array<Key, 7> RegulatorKeys{Key::Vref, Key::VrefMin, Key::VrefMax, Key::VrefTol,
                                           Key::Ipin, Key::IpinMin, Key::IpinMax};
constexpr std::array<Key, 7> PlainKeys{Key::Vin,   Key::VinMin,   Key::VinMax,  Key::VinTol,
                                       Key::Iload, Key::IloadMin, Key::IloadMax};

// A regulator's figures have no place in a plain divider, nor the divider's in a regulator's
// design: an input of the other kind is a mistake the user is told of, not one left unused.
void RefuseOtherTopologysInputs(const InputTexts &texts, bool plain) {
    for (const Key key : plain ? RegulatorKeys : PlainKeys) {
        if (texts.Given(key)) {
            throw InputError::Usage(
                {key}, plain ? Ref(key) + " is a regulator's: " + Ref(Key::Topology) +
                                   " divider takes " + Ref(Key::Vin) + " and " + Ref(Key::Iload) +
                                   " instead"
                             : Ref(key) + " requires " + Ref(Key::Topology) + " divider");
        }
    }
    if (plain && texts.Given(Key::Regulator)) {
        throw InputError::Usage({Key::Regulator},
                                Ref(Key::Regulator) +
                                    " names a regulator, which has a reference: a plain divider "
                                    "(" +
                                    Ref(Key::Topology) + " divider) takes " + Ref(Key::Vin) +
                                    " instead");
    }
}

double NonZero(const InputTexts &texts, Key key, std::string_view why) {
    const std::string text = texts.Text(key);
    const double volts = ReadValue(key, text, Quantity::Voltage);
    try {
        ValidateReference(volts);
    } catch (const DesignInputError &) {
        throw InputError({key}, Quoted(text) + std::string(why));
    }
    return volts;
}

// A tolerance around a typical value: below 100 %, the range would reach zero or change its
// sign, which no reference, input voltage or window of a real divider does.
double ReadTolerance(const InputTexts &texts, Key key) {
    const std::string text = texts.Text(key);
    const double tolerance = ReadPercent(key, text);
    if (!(tolerance >= 0.0 && tolerance < 1.0)) {
        throw InputError({key}, Quoted(text) + " is no tolerance: it must be at least 0% and "
                                               "below 100%");
    }
    return tolerance;
}

// A range of two keys, given together or not at all.
std::optional<Interval> EndsOf(const InputTexts &texts, Key min, Key max, Quantity quantity) {
    if (!texts.Given(min)) {
        return std::nullopt;
    }
    return Interval{ReadValue(min, texts.Text(min), quantity),
                    ReadValue(max, texts.Text(max), quantity)};
}

DividerConditions PlainConditions(const InputTexts &texts) {
    if (!texts.Given(Key::Vin)) {
        throw InputError::Usage({Key::Vin},
                                Ref(Key::Topology) + " divider requires " + Ref(Key::Vin));
    }
    DividerConditions conditions;
    conditions.topology = Topology::Divider;
    conditions.vref = NonZero(texts, Key::Vin, " divides nothing: it must not be zero");
    conditions.vrefRange = {conditions.vref, conditions.vref};
    if (const auto ends = EndsOf(texts, Key::VinMin, Key::VinMax, Quantity::Voltage)) {
        conditions.vrefRange = *ends;
    } else if (texts.Given(Key::VinTol)) {
        conditions.vrefRange = ToleranceRange(conditions.vref, ReadTolerance(texts, Key::VinTol));
    }
    conditions.ipin = ReadValue(Key::Iload, texts.Text(Key::Iload), Quantity::Current);
    conditions.ipinRange = EndsOf(texts, Key::IloadMin, Key::IloadMax, Quantity::Current)
                               .value_or(Interval{conditions.ipin, conditions.ipin});
    conditions.sigmaK = ReadNumber(Key::Sigma, texts.Text(Key::Sigma));
    return conditions;
}

double Reference(const InputTexts &texts) {
    return NonZero(texts, Key::Vref, " is no reference: it must not be zero");
}

Interval ReferenceRange(const InputTexts &texts, double vref) {
    if (const auto ends = EndsOf(texts, Key::VrefMin, Key::VrefMax, Quantity::Voltage)) {
        return *ends;
    }
    if (texts.Given(Key::VrefTol)) {
        return ToleranceRange(vref, ReadTolerance(texts, Key::VrefTol));
    }
    return {vref, vref};
}

double PinCurrent(const InputTexts &texts) {
    return ReadValue(Key::Ipin, texts.Text(Key::Ipin), Quantity::Current);
}

// Only the inputs the user gave replace the preset's figures; the defaults of the topology and
// the pin current do not.
DividerConditions PresetConditions(const InputTexts &texts, const Regulator &preset) {
    ConditionOverrides overrides;
    if (texts.Given(Key::Topology)) {
        overrides.topology = *ChoiceNamed<Topology>(texts.Text(Key::Topology));
    }
    if (texts.Given(Key::Vref)) {
        overrides.vref = Reference(texts);
    }
    if (texts.Given(Key::VrefMin)) {
        overrides.vrefRange = ReferenceRange(texts, 0);
    } else if (texts.Given(Key::VrefTol)) {
        overrides.vrefTolerance = ReadTolerance(texts, Key::VrefTol);
    }
    if (texts.Given(Key::Ipin)) {
        overrides.ipin = PinCurrent(texts);
    }
    overrides.ipinRange = EndsOf(texts, Key::IpinMin, Key::IpinMax, Quantity::Current);
    return ConditionsOf(preset, overrides, ReadNumber(Key::Sigma, texts.Text(Key::Sigma)));
}

// Where one input and its range come from: the typical value's key, and the range's (its two
// ends, or a tolerance around the typical value, or the typical value alone).
struct RangedKeys {
    DesignInput typical;
    DesignInput range;
    Key value;
    Key min;
    Key max;
    std::optional<Key> tolerance; // none for a range of two ends alone
};

void AddRangedSources(const InputTexts &texts, InputSources &sources, const RangedKeys &keys) {
    sources.Add(keys.typical, {Source(texts, keys.value)});
    if (texts.Given(keys.min)) {
        sources.Add(keys.range, {Source(texts, keys.min), Source(texts, keys.max)});
    } else if (keys.tolerance && texts.Given(*keys.tolerance)) {
        sources.Add(keys.range, {Source(texts, *keys.tolerance)});
    } else {
        sources.Add(keys.range, {Source(texts, keys.value)});
    }
}

// What the preset filled, and no input replaced, the user knows by the preset's name.
void AddPresetSources(const InputTexts &texts, InputSources &sources) {
    const std::vector<GivenText> preset{Source(texts, Key::Regulator)};
    if (!texts.Given(Key::Topology)) {
        sources.Add(DesignInput::Topology, preset);
    }
    if (!texts.Given(Key::Vref)) {
        sources.Add(DesignInput::Reference, preset);
    }
    if (!texts.Given(Key::VrefMin) && !texts.Given(Key::VrefTol)) {
        sources.Add(DesignInput::ReferenceRange, preset);
    }
    if (!texts.Given(Key::Ipin)) {
        sources.Add(DesignInput::PinCurrent, preset);
    }
    if (!texts.Given(Key::IpinMin)) {
        sources.Add(DesignInput::PinCurrentRange, preset);
    }
}

// ---- the candidates -------------------------------------------------------------------------

// The keys of one leg: its series, its range and its stock list, each for both legs or its own.
struct LegKeys {
    Key series;
    Key range;
    Key values;
    Key tolerance;
};
constexpr std::array<LegKeys, 2> OwnKeys{{{Key::R1Series, Key::R1Range, Key::R1Values, Key::Tol1},
                                          {Key::R2Series, Key::R2Range, Key::R2Values, Key::Tol2}}};

Key SeriesKey(const InputTexts &texts, std::size_t leg) {
    return texts.Given(Key::R1Series) ? OwnKeys[leg].series : Key::Series;
}

Key RangeKey(const InputTexts &texts, std::size_t leg) {
    return texts.Given(Key::R1Range) ? OwnKeys[leg].range : Key::Range;
}

std::optional<Key> ValuesKey(const InputTexts &texts, std::size_t leg) {
    if (texts.Given(Key::Values)) {
        return Key::Values;
    }
    if (texts.Given(OwnKeys[leg].values)) {
        return OwnKeys[leg].values;
    }
    return std::nullopt;
}

// The tolerance typed for the leg, if any: what the values of a stock list without their own
// take.
std::optional<double> TypedTolerance(const InputTexts &texts, std::size_t leg) {
    if (texts.Given(Key::Tol)) {
        return ReadPercent(Key::Tol, texts.Text(Key::Tol));
    }
    if (texts.Given(Key::Tol1)) {
        const Key own = OwnKeys[leg].tolerance;
        return ReadPercent(own, texts.Text(own));
    }
    return std::nullopt;
}

std::vector<double> SeriesLeg(ESeries series, Interval range, Key key, const std::string &text) {
    std::vector<double> values;
    try {
        values = SeriesValues(series, range.min, range.max);
    } catch (const DesignInputError &error) {
        throw InputError({key}, Quoted(text) + ": " + MessageOf(error));
    }
    if (values.empty()) {
        throw InputError({key}, Quoted(text) + " holds no value of " + std::string(NameOf(series)));
    }
    return values;
}

// What a stock list's own words leave to the front end: where the default comes from.
[[noreturn]] void RefuseWithoutTolerance(const StockListError &error, Key tolerance) {
    const std::string message = MessageOf(error);
    const std::size_t prefix = error.Source().size() + 2 +
                               (error.Line() > 0 ? std::to_string(error.Line()).size() + 1 : 0);
    const std::string remedy = ": give " + Ref(Key::Tol, "PCT") + " (or " + Ref(Key::Tol1) +
                               " and " + Ref(Key::Tol2) + ")";
    const StockListError worded(error.Fault(), error.Source(), error.Line(), error.RefusedText(),
                                std::string(message.substr(prefix)) + Worded(remedy, OptionNamer));
    throw InputError(RefusalKind::Data, {tolerance}, {}, std::string(message) + remedy)
        .StandingFor(std::make_exception_ptr(worded));
}

// A stock list's own refusal, keyed by the input that named its file.
template <typename Read>
StockList ReadingStock(Key key, Read &&read) {
    try {
        return read();
    } catch (const StockListError &error) {
        throw InputError(RefusalKind::Data, {key}, {}, MessageOf(error))
            .StandingFor(std::current_exception());
    }
}

// Each distinct file of a reading read once, its list or its refusal given to every leg that
// names it: a pipe (`--values <(cat list)`, /dev/stdin) has its bytes only once, and a FIFO
// opened a second time would wait for a writer that never comes.
class StockFilesRead {
public:
    explicit StockFilesRead(const ReadingContext &context)
        : context_(context) {}

    StockList Read(const std::string &file) {
        auto found = read_.find(file);
        if (found == read_.end()) {
            found = read_.emplace(file, ReadNow(file)).first;
        }
        if (const auto *refusal = std::get_if<std::exception_ptr>(&found->second)) {
            std::rethrow_exception(*refusal);
        }
        return std::get<StockList>(found->second);
    }

private:
    std::variant<StockList, std::exception_ptr> ReadNow(const std::string &file) const {
        try {
            return context_.stock ? context_.stock(file) : ReadStockFile(file);
        } catch (const StockListError &) {
            return std::current_exception();
        }
    }

    const ReadingContext &context_;
    std::map<std::string, std::variant<StockList, std::exception_ptr>> read_;
};

// Reads the leg's file, cuts it to `range` when one was given, and gives each value without its
// own tolerance the one typed.
void StockLeg(const InputTexts &texts, StockFilesRead &files, std::size_t leg, SearchPlan &plan) {
    const Key key = *ValuesKey(texts, leg);
    const std::string file = texts.Text(key);
    if (TrimmedSpaces(file).empty()) {
        throw InputError({key}, "no stock list: give its file");
    }
    StockList list = ReadingStock(key, [&] { return files.Read(file); });
    CandidateSource &source = plan.legs[leg];
    source.valuesFile = file;
    // A stock list is cut by a range given only: the default range is the series'.
    source.cut = texts.Given(Key::Range) || texts.Given(Key::R1Range);
    const Key rangeKey = RangeKey(texts, leg);
    if (source.cut) {
        try {
            list = CutToRange(list, source.range);
        } catch (const DesignInputError &error) {
            throw InputError({rangeKey}, MessageOf(error));
        }
        if (list.values.empty()) {
            throw InputError({rangeKey}, "no value of " + Quoted(file) + " lies in the range");
        }
    }
    const std::optional<double> tolerance = TypedTolerance(texts, leg);
    source.defaultTolerance = tolerance;
    try {
        list = WithDefaultTolerance(std::move(list), tolerance,
                                    leg == 0 ? DesignInput::ToleranceR1 : DesignInput::ToleranceR2);
    } catch (const StockListError &error) {
        RefuseWithoutTolerance(error, OwnKeys[leg].tolerance);
    }
    (leg == 0 ? plan.search.r1Values : plan.search.r2Values) = ResistancesOf(list);
    (leg == 0 ? plan.search.r1Tolerances : plan.search.r2Tolerances) = TolerancesOf(list);
}

LegMaking Making(const InputTexts &texts, Key parts) {
    LegMaking making;
    making.parts =
        static_cast<unsigned>(ReadCount(parts, texts.Text(parts), {2, "too many parts"}));
    making.combine = *ChoiceNamed<Combination>(texts.Text(Key::Combine));
    return making;
}

void ReadCandidates(const InputTexts &texts, const ReadingContext &context, SearchPlan &plan,
                    Refusals &refusals) {
    for (std::size_t leg = 0; leg < 2; ++leg) {
        CandidateSource &source = plan.legs[leg];
        const Key seriesKey = SeriesKey(texts, leg);
        source.series = *SeriesNamed(texts.Text(seriesKey));
        const Key rangeKey = RangeKey(texts, leg);
        const std::string rangeText = texts.Text(rangeKey);
        source.range = ReadRange(rangeKey, rangeText, Quantity::Resistance);
        if (!ValuesKey(texts, leg)) {
            (leg == 0 ? plan.search.r1Values : plan.search.r2Values) =
                SeriesLeg(source.series, source.range, rangeKey, rangeText);
        }
    }
    // each leg's list refused on its own
    StockFilesRead files(context);
    for (std::size_t leg = 0; leg < 2; ++leg) {
        if (ValuesKey(texts, leg)) {
            refusals.Do([&] { StockLeg(texts, files, leg, plan); });
        }
    }
    plan.search.r1Making = Making(texts, Key::R1Parts);
    plan.search.r2Making = Making(texts, Key::R2Parts);
    plan.search.oneWayPerValue = texts.Given(Key::OneWayPerValue);
}

// A leg of a stock list has each value's own tolerance; the leg's own stands for them where
// one is needed (the largest of them, when none was typed).
ResistorTolerances LegTolerances(const InputTexts &texts, const SearchPlan &plan) {
    const auto defaultOf = [&plan](std::size_t leg) -> std::optional<double> {
        const std::vector<double> &own =
            leg == 0 ? plan.search.r1Tolerances : plan.search.r2Tolerances;
        if (!own.empty()) {
            return *std::max_element(own.begin(), own.end());
        }
        return UsualToleranceOf(plan.legs[leg].series);
    };
    const ESeries withoutTolerance = defaultOf(0) ? plan.legs[1].series : plan.legs[0].series;
    return ReadTolerances(texts, defaultOf(0), defaultOf(1),
                          "search: " + std::string(NameOf(withoutTolerance)) +
                              " has no usual tolerance");
}

// ---- the rest of a search -------------------------------------------------------------------

// Inputs that come in pairs, or need another to mean anything.
constexpr std::array<NeededInput, 18> Needs{{
    {Key::R1Series, Key::R2Series},
    {Key::R2Series, Key::R1Series},
    {Key::R1Range, Key::R2Range},
    {Key::R2Range, Key::R1Range},
    {Key::Tol1, Key::Tol2},
    {Key::Tol2, Key::Tol1},
    {Key::Tcr1, Key::Tcr2},
    {Key::Tcr2, Key::Tcr1},
    {Key::Tcr, Key::Temperature},
    {Key::Tcr1, Key::Temperature},
    {Key::VrefMin, Key::VrefMax},
    {Key::VrefMax, Key::VrefMin},
    {Key::IpinMin, Key::IpinMax},
    {Key::IpinMax, Key::IpinMin},
    {Key::VinMin, Key::VinMax},
    {Key::VinMax, Key::VinMin},
    {Key::IloadMin, Key::IloadMax},
    {Key::IloadMax, Key::IloadMin},
}};

// A pair's draws are asked for by their count alone: the rest of the run means nothing without.
constexpr std::array<NeededInput, 4> PairRunNeeds{{
    {Key::Seed, Key::Mc},
    {Key::Distribution, Key::Mc},
    {Key::Window, Key::Mc},
    {Key::Histogram, Key::Mc},
}};

// Every input of the table given without the one it needs is refused.
void RefuseWithoutNeeded(const InputTexts &texts, std::span<const NeededInput> needs) {
    for (const auto &[given, needed] : needs) {
        if (texts.Given(given) && !texts.Given(needed)) {
            throw InputError::Usage({needed}, Ref(given) + " requires " + Ref(needed));
        }
    }
}

// As a parser refuses an input that needs another: these only shape the yield search, and a user
// who gives them without it would take the worst case for a yield.
void RefuseUnused(const InputTexts &texts) {
    RefuseWithoutNeeded(texts, Needs);
    if (texts.Given(Key::Combine) && texts.Text(Key::R1Parts) != "2" &&
        texts.Text(Key::R2Parts) != "2") {
        throw InputError::Usage({Key::Combine}, Ref(Key::Combine) + " requires " +
                                                    Ref(Key::R1Parts) + " 2 or " +
                                                    Ref(Key::R2Parts) + " 2");
    }
    if (texts.Text(Key::Criterion) == NameOf(Criterion::Yield)) {
        return;
    }
    for (const Key key : {Key::MinYield, Key::Mc, Key::Seed, Key::Distribution, Key::Threads}) {
        if (texts.Given(key)) {
            throw InputError::Usage({key},
                                    Ref(key) + " requires " + Ref(Key::Criterion) + " yield");
        }
    }
}

std::optional<Interval> Window(const InputTexts &texts, double vout) {
    if (texts.Given(Key::Window)) {
        return ReadWindow(Key::Window, texts.Text(Key::Window));
    }
    if (texts.Given(Key::VoutTol)) {
        const std::string text = texts.Text(Key::VoutTol);
        const double tolerance = ReadTolerance(texts, Key::VoutTol);
        if (tolerance == 0) {
            throw InputError({Key::VoutTol}, Quoted(text) + " leaves an empty window: give a "
                                                            "tolerance above zero");
        }
        return ToleranceRange(vout, tolerance);
    }
    return std::nullopt;
}

// No divider makes an output of zero or below: a negative regulator's is given as its magnitude.
double ReadTarget(const InputTexts &texts) {
    const std::string text = texts.Text(Key::Vout);
    const double vout = ReadValue(Key::Vout, text, Quantity::Voltage);
    if (!(vout > 0.0)) {
        throw InputError({Key::Vout}, Quoted(text) + " is no output: it must be above zero (a "
                                                     "negative regulator's as its magnitude)");
    }
    return vout;
}

void ReadWindowOf(const InputTexts &texts, DesignSearchInputs &search) {
    const std::optional<Interval> window = Window(texts, search.target);
    if (window) {
        search.window = *window;
        return;
    }
    if (search.criterion != Criterion::WorstCase) {
        throw InputError::Usage(
            {Key::Criterion}, "search: " + Ref(Key::Criterion) + " " + texts.Text(Key::Criterion) +
                                  " needs a window: give " + Ref(Key::Window, "MIN..MAX") + " or " +
                                  Ref(Key::VoutTol, "PCT"));
    }
    search.criterion = Criterion::None;
}

void ReadLimits(const InputTexts &texts, DesignLimits &limits) {
    if (texts.Given(Key::Current)) {
        limits.current = ReadLimit(Key::Current, texts.Text(Key::Current), Quantity::Current);
    }
    if (texts.Given(Key::Total)) {
        limits.total = ReadLimit(Key::Total, texts.Text(Key::Total), Quantity::Resistance);
    }
    if (texts.Given(Key::MinCurrentRatio)) {
        limits.minCurrentRatio = ReadNumber(Key::MinCurrentRatio, texts.Text(Key::MinCurrentRatio));
    }
}

void ReadRanking(const InputTexts &texts, DesignSearchInputs &search) {
    if (texts.Given(Key::TargetCurrent)) {
        search.targetCurrent =
            ReadValue(Key::TargetCurrent, texts.Text(Key::TargetCurrent), Quantity::Current);
    }
    const bool windowless = search.criterion == Criterion::None;
    search.ranking = windowless && !texts.Given(Key::Sort)
                         ? Ranking::Error
                         : *ChoiceNamed<Ranking>(texts.Text(Key::Sort));
    if (search.ranking == Ranking::Score && !search.targetCurrent) {
        throw InputError::Usage({Key::Sort},
                                Ref(Key::Sort) + " score needs " + Ref(Key::TargetCurrent));
    }
}

void ReadTop(const InputTexts &texts, DesignSearchInputs &search) {
    if (texts.Given(Key::Top)) {
        search.top = static_cast<std::size_t>(ReadCount(Key::Top, texts.Text(Key::Top), TopLimit));
    } else if (search.criterion == Criterion::None) {
        search.top = TopWithoutWindow;
    }
}

// How many legs a search makes of `values` as `making` says: each value alone, and with two
// parts every unordered pair of them in each joint asked for; at most the largest count.
std::uint64_t LegsOf(std::size_t values, const LegMaking &making) {
    const auto count = static_cast<std::uint64_t>(values);
    if (making.parts < 2) {
        return count;
    }
    const std::uint64_t joints = making.combine == Combination::Both ? 2 : 1;
    return count + count * (count + 1) / 2 * joints;
}

std::uint64_t SaturatedProduct(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    return a != 0 && b > Most / a ? Most : a * b;
}

// A ranked search without a top holds every record it accepts until it ends: one that may accept
// more than the memory allowed for them is refused before it starts, and told to keep a top.
void RefuseUnboundedTop(const DesignSearchInputs &search, std::uint64_t budget) {
    if (search.ranking == Ranking::Order || search.top) {
        return; // streamed, or bounded by its top
    }
    const std::uint64_t pairs = SaturatedProduct(LegsOf(search.r1Values.size(), search.r1Making),
                                                 LegsOf(search.r2Values.size(), search.r2Making));
    const std::uint64_t most = RecordsWithin(budget);
    if (pairs <= most) {
        return;
    }
    throw InputError::Usage(
        {Key::Top}, "search: without " + Ref(Key::Top) + " this search may keep up to " +
                        std::to_string(pairs) + " designs, more than the " + std::to_string(most) +
                        " that a quarter of this machine's memory holds: give " +
                        Ref(Key::Top, "N") + " of at most " + std::to_string(most) +
                        ", or rank in pair order");
}

InputSources SourcesOfSearch(const InputTexts &texts) {
    static constexpr std::array<std::pair<DesignInput, Key>, 10> Direct{{
        {DesignInput::Target, Key::Vout},
        {DesignInput::Criterion, Key::Criterion},
        {DesignInput::MinYield, Key::MinYield},
        {DesignInput::CurrentLimit, Key::Current},
        {DesignInput::TotalLimit, Key::Total},
        {DesignInput::MinCurrentRatio, Key::MinCurrentRatio},
        {DesignInput::Ranking, Key::Sort},
        {DesignInput::Top, Key::Top},
        {DesignInput::Threads, Key::Threads},
        {DesignInput::TargetCurrent, Key::TargetCurrent},
    }};
    InputSources sources;
    for (const auto &[input, key] : Direct) {
        sources.Add(input, {{key, texts.Text(key)}});
    }
    const Key window = texts.Given(Key::Window) ? Key::Window : Key::VoutTol;
    sources.Add(DesignInput::Window, {{window, texts.Text(window)}});
    sources.Add(DesignInput::R1Candidates, {{RangeKey(texts, 0), texts.Text(RangeKey(texts, 0))}});
    sources.Add(DesignInput::R2Candidates, {{RangeKey(texts, 1), texts.Text(RangeKey(texts, 1))}});
    AddConditionSources(texts, sources);
    AddToleranceSources(texts, sources);
    return sources;
}

// A pair's resistors are the usual 1 % parts unless a tolerance is given.
constexpr double PairTolerance = 0.01;

std::size_t HistogramBins(const InputTexts &texts) {
    const std::string text = texts.Text(Key::Histogram);
    const std::uint64_t bins = ReadCount(Key::Histogram, text, {MaxHistogramBins, "too many bins"});
    // 0 bins would be no histogram at all, so it is refused as a count beyond the limit is.
    if (bins == 0) {
        throw InputError({Key::Histogram}, Quoted(text) + " bins make no histogram: at least 1");
    }
    return static_cast<std::size_t>(bins);
}

std::optional<MonteCarloSettings> PairMonteCarlo(const InputTexts &texts) {
    if (!texts.Given(Key::Mc)) {
        return std::nullopt;
    }
    MonteCarloSettings settings = ReadMonteCarlo(texts, PairDrawsLimit);
    if (texts.Given(Key::Histogram)) {
        settings.histogramBins = HistogramBins(texts);
    }
    return settings;
}

// Which steps of a search's reading were read: the engine's faults of the others would be of
// inputs left at their defaults.
struct StepsRead {
    bool target = false;
    bool conditions = false;
    bool candidates = false;
    bool tolerances = false;
    bool window = false;
    bool minYield = false;
    bool draws = false;
    bool threads = false;
    bool limits = false;
    bool ranking = false;
    bool top = false;

    bool Has(DesignInput input) const {
        switch (input) {
        case DesignInput::Topology:
        case DesignInput::Reference:
        case DesignInput::ReferenceRange:
        case DesignInput::PinCurrent:
        case DesignInput::PinCurrentRange:
        case DesignInput::SigmaK:
            return conditions;
        case DesignInput::R1:
        case DesignInput::R2:
        case DesignInput::R1Candidates:
        case DesignInput::R2Candidates:
        case DesignInput::ResistanceRange:
        case DesignInput::R1Making:
        case DesignInput::R2Making:
            return candidates;
        case DesignInput::ToleranceR1:
        case DesignInput::ToleranceR2:
        case DesignInput::TcrR1:
        case DesignInput::TcrR2:
        case DesignInput::TemperatureRange:
            return candidates && tolerances;
        case DesignInput::Target:
        case DesignInput::Window:
            return target && window;
        case DesignInput::Criterion:
        case DesignInput::Ranking:
            return window && ranking;
        case DesignInput::TargetCurrent:
            return ranking;
        case DesignInput::MinYield:
            return minYield;
        case DesignInput::Draws:
        case DesignInput::Distribution:
            return draws;
        case DesignInput::Threads:
            return threads;
        case DesignInput::CurrentLimit:
        case DesignInput::TotalLimit:
        case DesignInput::MinCurrentRatio:
            return limits;
        case DesignInput::Top:
            return top;
        case DesignInput::FormattedValue:
        case DesignInput::SignificantDigits:
        case DesignInput::HistogramBins:
            break;
        }
        return false;
    }
};

} // namespace

std::vector<NeededInput> PairNeeds() {
    std::vector<NeededInput> needs(Needs.begin(), Needs.end());
    needs.insert(needs.end(), PairRunNeeds.begin(), PairRunNeeds.end());
    return needs;
}

std::span<const NeededInput> SearchNeeds() {
    return Needs;
}

Reading<PairPlan> ReadPair(const InputTexts &texts, const ReadingContext &context) {
    Refusals refusals;
    PairPlan plan;
    refusals.Do([&] { RefuseWithoutNeeded(texts, PairNeeds()); });
    refusals.Do([&] { plan.r1 = ReadResistance(Key::R1, texts.Text(Key::R1)); });
    refusals.Do([&] { plan.r2 = ReadResistance(Key::R2, texts.Text(Key::R2)); });
    refusals.Do([&] { plan.conditions = ReadConditions(texts, context); });
    refusals.Do(
        [&] { plan.tolerances = ReadTolerances(texts, PairTolerance, PairTolerance, "forward"); });
    refusals.Do([&] {
        if (texts.Given(Key::Window)) {
            plan.window = ReadWindow(Key::Window, texts.Text(Key::Window));
        }
    });
    refusals.Do([&] { plan.monteCarlo = PairMonteCarlo(texts); });
    if (refusals.Errors().empty()) {
        refusals.Do([&] {
            PairSources(texts).Refusing({}, [&] {
                ValidateResistances(plan.r1, plan.r2, plan.conditions.topology);
                ValidateConditions(plan.conditions);
                ValidateTolerances(plan.tolerances);
            });
        });
    }
    Reading<PairPlan> reading;
    reading.refusals = std::move(refusals.Errors());
    if (reading.refusals.empty()) {
        reading.plan = plan;
    }
    return reading;
}

InputSources PairSources(const InputTexts &texts) {
    InputSources sources;
    sources.Add(DesignInput::R1, {{Key::R1, texts.Text(Key::R1)}});
    sources.Add(DesignInput::R2, {{Key::R2, texts.Text(Key::R2)}});
    AddConditionSources(texts, sources);
    AddToleranceSources(texts, sources);
    sources.Add(DesignInput::Window, {{Key::Window, texts.Text(Key::Window)}});
    return sources;
}

std::span<const DesignInput> PairArithmeticInputs() {
    static constexpr std::array Inputs{DesignInput::R1,         DesignInput::R2,
                                       DesignInput::Reference,  DesignInput::ReferenceRange,
                                       DesignInput::PinCurrent, DesignInput::PinCurrentRange};
    return Inputs;
}

InputSources SearchSources(const InputTexts &texts) {
    return SourcesOfSearch(texts);
}

std::string_view WordsOf(NoPairReason reason) {
    switch (reason) {
    case NoPairReason::BelowReference:
        return "the window lies below the lowest reference, and a regulator's output is at least "
               "its reference";
    case NoPairReason::AboveInputVoltage:
        break;
    }
    return "the window lies above the highest input voltage, and a plain divider's output is at "
           "most its input";
}

std::optional<NoPairReason> WhyNoPairCanMeet(const DesignSearchInputs &search) {
    if (search.criterion == Criterion::None) {
        return std::nullopt; // every pair is ranked
    }
    const DividerConditions &conditions = search.conditions;
    const bool plain = conditions.topology == Topology::Divider;
    // A pin current out of the sense node, or a load feeding the junction, can carry the output
    // past the reference or the input voltage.
    if (conditions.ipinRange.min < 0.0) {
        return std::nullopt;
    }
    if (!plain && search.window.max < conditions.vrefRange.min) {
        return NoPairReason::BelowReference;
    }
    if (plain && search.window.min > conditions.vrefRange.max) {
        return NoPairReason::AboveInputVoltage;
    }
    return std::nullopt;
}

DividerConditions ReadConditions(const InputTexts &texts, const ReadingContext &context) {
    const bool plain = Plain(texts);
    RefuseOtherTopologysInputs(texts, plain);
    if (plain) {
        return PlainConditions(texts);
    }
    if (texts.Given(Key::Regulator)) {
        return PresetConditions(texts, context.preset(texts.Text(Key::Regulator)));
    }
    if (!texts.Given(Key::Vref)) {
        throw InputError::Usage({Key::Vref}, Ref(Key::Vref) + " is required (or " +
                                                 Ref(Key::Regulator, "NAME") + ")");
    }
    DividerConditions conditions;
    conditions.topology = *ChoiceNamed<Topology>(texts.Text(Key::Topology));
    conditions.vref = Reference(texts);
    conditions.vrefRange = ReferenceRange(texts, conditions.vref);
    conditions.ipin = PinCurrent(texts);
    conditions.ipinRange = EndsOf(texts, Key::IpinMin, Key::IpinMax, Quantity::Current)
                               .value_or(Interval{conditions.ipin, conditions.ipin});
    conditions.sigmaK = ReadNumber(Key::Sigma, texts.Text(Key::Sigma));
    return conditions;
}

void AddConditionSources(const InputTexts &texts, InputSources &sources) {
    sources.Add(DesignInput::Topology, {{Key::Topology, texts.Text(Key::Topology)}});
    sources.Add(DesignInput::SigmaK, {Source(texts, Key::Sigma)});
    if (Plain(texts)) {
        AddRangedSources(texts, sources,
                         {DesignInput::Reference, DesignInput::ReferenceRange, Key::Vin,
                          Key::VinMin, Key::VinMax, Key::VinTol});
        AddRangedSources(texts, sources,
                         {DesignInput::PinCurrent, DesignInput::PinCurrentRange, Key::Iload,
                          Key::IloadMin, Key::IloadMax, std::nullopt});
        return;
    }
    AddRangedSources(texts, sources,
                     {DesignInput::Reference, DesignInput::ReferenceRange, Key::Vref, Key::VrefMin,
                      Key::VrefMax, Key::VrefTol});
    AddRangedSources(texts, sources,
                     {DesignInput::PinCurrent, DesignInput::PinCurrentRange, Key::Ipin,
                      Key::IpinMin, Key::IpinMax, std::nullopt});
    if (texts.Given(Key::Regulator)) {
        AddPresetSources(texts, sources);
    }
}

ResistorTolerances ReadTolerances(const InputTexts &texts, std::optional<double> r1Default,
                                  std::optional<double> r2Default,
                                  const std::string &whyNoDefault) {
    ResistorTolerances tolerances;
    if (texts.Given(Key::Tol)) {
        const double tolerance = ReadPercent(Key::Tol, texts.Text(Key::Tol));
        tolerances = {tolerance, tolerance};
    } else if (texts.Given(Key::Tol1)) {
        tolerances = {ReadPercent(Key::Tol1, texts.Text(Key::Tol1)),
                      ReadPercent(Key::Tol2, texts.Text(Key::Tol2))};
    } else if (!r1Default || !r2Default) {
        throw InputError::Usage({Key::Tol1}, whyNoDefault + ": give " + Ref(Key::Tol, "PCT") +
                                                 " (or " + Ref(Key::Tol1) + " and " +
                                                 Ref(Key::Tol2) + ")");
    } else {
        tolerances = {*r1Default, *r2Default};
    }
    if (!texts.Given(Key::Temperature)) {
        return tolerances;
    }
    if (texts.Given(Key::Tcr)) {
        tolerances.tcr1 = ReadCoefficient(Key::Tcr, texts.Text(Key::Tcr));
        tolerances.tcr2 = tolerances.tcr1;
    } else if (texts.Given(Key::Tcr1)) {
        tolerances.tcr1 = ReadCoefficient(Key::Tcr1, texts.Text(Key::Tcr1));
        tolerances.tcr2 = ReadCoefficient(Key::Tcr2, texts.Text(Key::Tcr2));
    } else {
        throw InputError::Usage({Key::Tcr1}, Ref(Key::Temperature) +
                                                 " widens the bands by the resistors' drift: "
                                                 "give " +
                                                 Ref(Key::Tcr, "PPM") + " (or " + Ref(Key::Tcr1) +
                                                 " and " + Ref(Key::Tcr2) + ")");
    }
    tolerances.temperature = ReadTemperatures(Key::Temperature, texts.Text(Key::Temperature));
    return tolerances;
}

MonteCarloSettings ReadMonteCarlo(const InputTexts &texts, CountLimit mostDraws) {
    MonteCarloSettings settings;
    settings.draws = ReadCount(Key::Mc, texts.Text(Key::Mc), mostDraws);
    settings.seed = ReadCount(Key::Seed, texts.Text(Key::Seed), SeedLimit);
    settings.distribution = *ChoiceNamed<Distribution>(texts.Text(Key::Distribution));
    return settings;
}

void AddToleranceSources(const InputTexts &texts, InputSources &sources) {
    const auto addPair = [&](DesignInput r1, DesignInput r2, Key both, Key own1, Key own2) {
        if (texts.Given(both)) {
            sources.Add(r1, {{both, texts.Text(both)}});
            sources.Add(r2, {{both, texts.Text(both)}});
        } else if (texts.Given(own1)) {
            sources.Add(r1, {{own1, texts.Text(own1)}});
            sources.Add(r2, {{own2, texts.Text(own2)}});
        }
    };
    addPair(DesignInput::ToleranceR1, DesignInput::ToleranceR2, Key::Tol, Key::Tol1, Key::Tol2);
    addPair(DesignInput::TcrR1, DesignInput::TcrR2, Key::Tcr, Key::Tcr1, Key::Tcr2);
    if (texts.Given(Key::Temperature)) {
        sources.Add(DesignInput::TemperatureRange,
                    {{Key::Temperature, texts.Text(Key::Temperature)}});
    }
    sources.Add(DesignInput::Draws, {{Key::Mc, texts.Text(Key::Mc)}});
    sources.Add(DesignInput::Distribution, {{Key::Distribution, texts.Text(Key::Distribution)}});
}

Reading<SearchPlan> ReadSearch(const InputTexts &texts, const ReadingContext &context) {
    Refusals refusals;
    SearchPlan plan;
    DesignSearchInputs &search = plan.search;
    StepsRead read;
    refusals.Do([&] { RefuseUnused(texts); });
    read.target = refusals.Do([&] { search.target = ReadTarget(texts); });
    read.conditions = refusals.Do([&] { search.conditions = ReadConditions(texts, context); });
    const std::size_t before = refusals.Errors().size();
    read.candidates = refusals.Do([&] { ReadCandidates(texts, context, plan, refusals); }) &&
                      refusals.Errors().size() == before;
    read.tolerances = refusals.Do([&] { search.tolerances = LegTolerances(texts, plan); });
    search.criterion = *ChoiceNamed<Criterion>(texts.Text(Key::Criterion));
    read.window = read.target && refusals.Do([&] { ReadWindowOf(texts, search); });
    read.minYield = refusals.Do(
        [&] { search.minYield = ReadFraction(Key::MinYield, texts.Text(Key::MinYield)); });
    read.draws =
        refusals.Do([&] { search.monteCarlo = ReadMonteCarlo(texts, DrawsPerCandidateLimit); });
    read.threads = refusals.Do([&] {
        search.threads =
            static_cast<unsigned>(ReadCount(Key::Threads, texts.Text(Key::Threads), ThreadsLimit));
    });
    read.limits = refusals.Do([&] { ReadLimits(texts, search.limits); });
    if (read.window) {
        read.ranking = refusals.Do([&] { ReadRanking(texts, search); });
        read.top = refusals.Do([&] { ReadTop(texts, search); });
    }
    if (read.candidates && read.ranking && read.top) {
        const std::uint64_t budget =
            context.recordBudget != 0 ? context.recordBudget : RecordMemoryBudget();
        refusals.Do([&] { RefuseUnboundedTop(search, budget); });
    }
    const InputSources sources = SearchSources(texts);
    // The engine's own faults of every input that was read, beside the refusals of the texts:
    // one input's fault never hides another's.
    for (const DesignInputError &fault : SearchInputFaults(search)) {
        if (read.Has(fault.Input())) {
            refusals.Do([&] { sources.Refuse(fault); });
        }
    }
    if (refusals.Errors().empty()) {
        // Every refusal of the inputs is raised here, before a front end shows any record.
        refusals.Do([&] {
            sources.Refusing(RatioInputs, [&] { ValidateSearch(search); });
            sources.Refusing(CandidateInputs, [&] { CheckSearchFigures(search); });
        });
    }
    Reading<SearchPlan> reading;
    reading.refusals = std::move(refusals.Errors());
    if (reading.refusals.empty()) {
        reading.plan = std::move(plan);
    }
    return reading;
}

} // namespace resivo
