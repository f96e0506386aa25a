/*
 * Describes each input of the designer once, as constant data: its words, its key, its command
 * option and the place in DesignTexts that holds its value. The rows are built on the first call
 * that needs them, from the conditions, the two legs and the search settings in that order, and
 * stay unchanged from then on. FieldRows and GroupRows give the whole lists in order, while RowOf
 * and OptionOf look one field up through an index made from the same rows. The texts are marked
 * for translation but kept in their source language, so a reader has to translate them in the
 * context "resivo::InputsPanel".
 */
#include "designer/FieldTable.h"

#include "inputs/ChoiceNames.h"
#include "inputs/CountLimits.h"

#include <QtGlobal>

#include <array>
#include <type_traits>
#include <vector>

namespace resivo {

namespace {

// A place in DesignTexts, named once by a generic lambda that serves the reading and the
// writing alike: [](auto &t) -> auto & { return t.target; }.
template <typename Place>
constexpr TextAccess TextAt(Place) {
    // The argument has no name because its type alone matters: a lambda without captures can be
    // made anew as Place{}, so the two accessors built here capture nothing either. A place that
    // captured a variable would not compile. Given const texts, the generic lambda's auto &
    // becomes a const reference, which suits the reading accessor.
    return {[](const DesignTexts &texts) -> const std::string & { return Place{}(texts); },
            [](DesignTexts &texts) -> std::string & {
                // The reference points into the caller's texts, so writing through it changes that
                // design directly; it is good only as long as those texts live.
                return Place{}(texts);
            }};
}

// The counterpart of TextAt for a value picked from a list. Enumerations and plain numbers all
// travel as int, so one accessor type serves every choice whatever the type of its place, and the
// int is the one a ChoiceItem carries.
template <typename Place>
constexpr ChoiceAccess ChoiceAt(Place) {
    // The reading side gives a copy as int, to be matched with the value of one of the row's
    // items.
    return {[](const DesignTexts &texts) { return static_cast<int>(Place{}(texts)); },
            [](DesignTexts &texts, int value) {
                // It must be a reference: with plain auto the assignment below would change a
                // local copy and the design would keep its old choice.
                auto &choice = Place{}(texts);
                // decltype of a reference is a reference type, and an int cannot be cast to a
                // reference to an enumeration, hence remove_cvref_t. The value is not compared
                // with the row's items here, so the caller has to pass one that an item holds.
                choice = static_cast<std::remove_cvref_t<decltype(choice)>>(value);
            }};
}

// Makes an item whose name comes from the NameOf overload for its enumeration, so the table does
// not spell that name a second time. Lists that write the name out beside the value have to keep
// it right by hand.
template <typename Choice>
ChoiceItem Named(FieldWords words, Choice choice) {
    // The order is the one the other lists write by hand: the words to translate, the value as
    // ChoiceAt reads and writes it, then the name that stays the same in every language.
    return {words, static_cast<int>(choice), NameOf(choice)};
}

// The rows refer to these lists and do not copy them, so the lists have to be filled before the
// rows are read and must not change afterwards. Globals of one source file are set up from top to
// bottom; a call to FieldRows from another file's global initializer could come too early and find
// them empty.
const std::vector<ChoiceItem> TopologyItems{
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Feedback: reference across R2")},
          Topology::Feedback),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Adjust: reference across R1")},
          Topology::Adjust),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Plain divider: input across R1 + R2")},
          Topology::Divider),
};

// The order matters here, as the reference's list below is cut from this one by count. "none" has
// to stay third: a mode put in front of it would push "min_max" or itself out of place, and the
// count of 2 would no longer mean all but "none".
const std::vector<ChoiceItem> WindowModeItems{
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "± %")},
     static_cast<int>(RangeMode::Tolerance),
     "tolerance"},
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "min..max")},
     static_cast<int>(RangeMode::MinMax),
     "min_max"},
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "No window: rank every pair")},
     static_cast<int>(RangeMode::None),
     "none"},
};
// the reference always has a range: its list is the window's without "none"
const std::span<const ChoiceItem> ReferenceModeItems(WindowModeItems.data(), 2);

// The choice does not change the table: a leg has both its series row and its stock list row
// whichever source is picked. Hiding or ignoring the one not in use is up to the reader of the
// rows.
const std::vector<ChoiceItem> SourceItems{
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "Series")},
     static_cast<int>(LegSource::Series),
     "series"},
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "Stock list file")},
     static_cast<int>(LegSource::Stock),
     "stock"},
};

// The series go by their own names, in no language.
const std::vector<ChoiceItem> SeriesItems = [] {
    // The lambda runs once, while this file's globals are set up, so that the list can be const
    // although a loop fills it. Its order is that of AllSeries, and a series added there appears
    // here by itself.
    std::vector<ChoiceItem> items;
    for (const ESeries each : AllSeries) {
        // The words stay empty on purpose, so an item of this list has to be shown by its name;
        // looking up a translation for it would find no text.
        items.push_back({{}, static_cast<int>(each), NameOf(each)});
    }
    return items;
}();

// The value is the count of parts itself, not a place in the list: "Up to 2" writes 2 into the
// leg's parts, and reading gives 2 back, although the item stands at index 1.
const std::vector<ChoiceItem> PartsItems{
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "1")}, 1, "1"},
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "Up to 2")}, 2, "2"},
};

// QT_TRANSLATE_NOOP3 expands to a braced pair of text and remark, which is why these calls have no
// braces of their own. The remark "joined" keeps this "Series" apart from the "Series" of
// SourceItems, so that a language may use different words for parts in series and for a standard
// series.
const std::vector<ChoiceItem> CombineItems{
    Named(QT_TRANSLATE_NOOP3("resivo::InputsPanel", "Series", "joined"), Combination::Series),
    Named(QT_TRANSLATE_NOOP3("resivo::InputsPanel", "Parallel", "joined"), Combination::Parallel),
    Named(QT_TRANSLATE_NOOP3("resivo::InputsPanel", "Both", "joined"), Combination::Both),
};

// The values run against the positions: the first item holds 1 and the second 0, the two being
// cast to the type of oneWayPerValue. An item must therefore be found by its value; taking the
// list index for the value would swap the two meanings.
const std::vector<ChoiceItem> WaysItems{
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "One way per value")}, 1, "one"},
    {{QT_TRANSLATE_NOOP("resivo::InputsPanel", "Every way")}, 0, "every"},
};

// The order here is only the order of showing. What is stored is the enumeration's value, so items
// may be moved without changing what a design means.
const std::vector<ChoiceItem> CriterionItems{
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Worst case")}, Criterion::WorstCase),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "RSS")}, Criterion::Rss),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Yield")}, Criterion::Yield),
};

// Both items bear on the Monte Carlo draws, whose width the Sigma row sets for the normal one:
// there the band's ends lie that many standard deviations from the middle.
const std::vector<ChoiceItem> DistributionItems{
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Uniform")}, Distribution::Uniform),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Normal")}, Distribution::Normal),
};

// "Yield" stands here and in CriterionItems with the same context and no remark, so both share one
// translation. If a language needs two words, one of them has to get a remark as the lists of
// CombineItems do.
const std::vector<ChoiceItem> RankingItems{
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Pair order")}, Ranking::Order),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Error")}, Ranking::Error),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Spread")}, Ranking::Spread),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Divider current")}, Ranking::Current),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Yield")}, Ranking::Yield),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Score: error and current")}, Ranking::Score),
    Named({QT_TRANSLATE_NOOP("resivo::InputsPanel", "Fewest parts")}, Ranking::Parts),
};

// The regulator and the figures it fills, down to the pin current.
std::vector<FieldRow> ConditionRows() {
    using enum FieldGroup;
    // Inside this function the bare names after .group are those of FieldGroup, so Topology means
    // the group here and not the enumeration of topologies. Designated members must follow the
    // order of their declaration, and those left out keep their defaults. A Choice row gives
    // .items and .choice, the others give .text. The two rows for how a range is given have a key
    // but no option. WindowMin and WindowMax share "--window" and are told apart by .part, whereas
    // the reference's and the pin current's ends have an option each.
    return {
        {.field = Field::Regulator,
         .kind = FieldKind::Preset,
         .group = Regulator,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Preset")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Regulator preset")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "A regulator of the library or of your own file (resivo/regulators.json in your "
             "configuration folder); choosing one fills the topology, the reference and the pin "
             "current, which stay editable. Type part of a name to search.")},
         .key = "regulator",
         .option = "--regulator",
         .text = TextAt([](auto &t) -> auto & { return t.regulator; })},
        {.field = Field::Topology,
         .kind = FieldKind::Choice,
         .group = Topology,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Topology")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Where the reference sits: across R2 (feedback pin) or across R1 (adjust pin); or "
             "no regulator: an input voltage across R1 + R2, the output at their junction")},
         .key = "topology",
         .option = "--topology",
         .items = TopologyItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.topology; })},
        {.field = Field::Target,
         .group = Target,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Output")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The wanted output voltage (\"3.3\", \"5 V\")")},
         .key = "target",
         .option = "--vout",
         .text = TextAt([](auto &t) -> auto & { return t.target; })},
        {.field = Field::WindowMode,
         .kind = FieldKind::Choice,
         .group = Target,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Window given as")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The window around the output as a tolerance, or by its "
                                   "ends; or no window: every pair is accepted and ranked "
                                   "(worst-case criterion only)")},
         .key = "window_mode",
         .items = WindowModeItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.windowMode; })},
        {.field = Field::WindowTolerance,
         .group = Target,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Window ±")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The window is the output × (1 ∓ this) (\"2%\" or \"2\")")},
         .key = "window_tolerance",
         .option = "--vout-tol",
         .text = TextAt([](auto &t) -> auto & { return t.windowTolerance; })},
        {.field = Field::WindowMin,
         .group = Target,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Window lowest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest output the window allows")},
         .key = "window_min",
         .option = "--window",
         .part = OptionPart::Min,
         .text = TextAt([](auto &t) -> auto & { return t.windowMin; })},
        {.field = Field::WindowMax,
         .group = Target,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Window highest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest output the window allows")},
         .key = "window_max",
         .option = "--window",
         .part = OptionPart::Max,
         .text = TextAt([](auto &t) -> auto & { return t.windowMax; })},
        // the typical value first, as in the pin current's group, then how its range is given
        {.field = Field::Reference,
         .group = Reference,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Typical")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Reference typical")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Typical reference voltage (\"0.8\", \"1.25 V\")")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Typical input")},
         .plainTip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel", "Typical input voltage across R1 + R2 (\"12\", \"3.3 V\")")},
         .key = "reference",
         .option = "--vref",
         .plainOption = "--vin",
         .text = TextAt([](auto &t) -> auto & { return t.reference; })},
        {.field = Field::ReferenceMode,
         .kind = FieldKind::Choice,
         .group = Reference,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Range given as")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Reference range given as")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The reference's range as a tolerance, or by its ends")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Input range given as")},
         .plainTip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel", "The input voltage's range as a tolerance, or by its ends")},
         .key = "reference_mode",
         .items = ReferenceModeItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.referenceMode; })},
        {.field = Field::ReferenceTolerance,
         .group = Reference,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Tolerance ±")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Reference tolerance ±")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The range is the reference × (1 ∓ this) (\"1%\" or \"1\")")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Input tolerance ±")},
         .plainTip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "The range is the input voltage × (1 ∓ this) (\"5%\" or \"5\")")},
         .key = "reference_tolerance",
         .option = "--vref-tol",
         .plainOption = "--vin-tol",
         .text = TextAt([](auto &t) -> auto & { return t.referenceTolerance; })},
        {.field = Field::ReferenceMin,
         .group = Reference,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Reference lowest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest reference voltage")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest input")},
         .plainTip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest input voltage")},
         .key = "reference_min",
         .option = "--vref-min",
         .plainOption = "--vin-min",
         .text = TextAt([](auto &t) -> auto & { return t.referenceMin; })},
        {.field = Field::ReferenceMax,
         .group = Reference,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Reference highest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest reference voltage")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest input")},
         .plainTip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest input voltage")},
         .key = "reference_max",
         .option = "--vref-max",
         .plainOption = "--vin-max",
         .text = TextAt([](auto &t) -> auto & { return t.referenceMax; })},
        {.field = Field::PinCurrent,
         .group = PinCurrent,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Typical")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Pin current typical")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Typical current of the sense pin (\"50n\", \"-1 µA\")")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Typical load current")},
         .plainTip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                        "Typical current the load draws from the junction "
                                        "(\"1u\"; below zero it feeds the junction)")},
         .key = "pin_current",
         .option = "--ipin",
         .plainOption = "--iload",
         .text = TextAt([](auto &t) -> auto & { return t.pinCurrent; })},
        {.field = Field::PinCurrentMin,
         .group = PinCurrent,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Pin current lowest")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Lowest pin current; empty with the highest: the typical value alone")},
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "typical")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest load current")},
         .plainTip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Lowest load current; empty with the highest: the typical value alone")},
         .key = "pin_current_min",
         .option = "--ipin-min",
         .plainOption = "--iload-min",
         .text = TextAt([](auto &t) -> auto & { return t.pinCurrentMin; })},
        {.field = Field::PinCurrentMax,
         .group = PinCurrent,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest")},
         .name = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Pin current highest")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Highest pin current; empty with the lowest: the typical value alone")},
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "typical")},
         .plainLabel = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest load current")},
         .plainTip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Highest load current; empty with the lowest: the typical value alone")},
         .key = "pin_current_max",
         .option = "--ipin-max",
         .plainOption = "--iload-max",
         .text = TextAt([](auto &t) -> auto & { return t.pinCurrentMax; })},
    };
}

// What differs between the legs' rows: their fields, and their names in a file and a command.
struct LegNames {
    // The panel group that all rows of the leg go into; Combine and OneWayPerValue join R2's group
    // later, from SearchRows.
    FieldGroup group;
    // LegRows reads these by position, so the order is part of the contract: a key put in the
    // middle would shift all later ones to the wrong fields without any compile error, as long as
    // the size is adapted.
    std::array<std::string_view, 8> keys; // source, series, values, min, max, tol, tcr, parts
    // Two fewer than the keys, because the source has no option and the lowest and highest value
    // share the one at index 2. From there on the positions differ from those of the keys: the
    // tolerance is key 5 but option 3.
    std::array<const char *, 6> options;  // series, values, range, tol, tcr, parts
};
// Index 0 is R1 and index 1 is R2, in step with LegFields, LegSourceFields, LegPartsFields and the
// legs of DesignTexts. The names are written out in full since they follow no single pattern: the
// number leads in "--r1-range" but ends "--tol1" and "--tcr1".
constexpr std::array<LegNames, 2> Legs{{
    {FieldGroup::R1,
     {"r1_source", "r1_series", "r1_values", "r1_min", "r1_max", "r1_tolerance", "r1_tcr",
      "r1_parts"},
     {"--r1-series", "--r1-values", "--r1-range", "--tol1", "--tcr1", "--r1-parts"}},
    {FieldGroup::R2,
     {"r2_source", "r2_series", "r2_values", "r2_min", "r2_max", "r2_tolerance", "r2_tcr",
      "r2_parts"},
     {"--r2-series", "--r2-values", "--r2-range", "--tol2", "--tcr2", "--r2-parts"}},
}};

// The leg is a template argument, not a parameter, because the place lambdas below use it and may
// capture nothing: TextAt and ChoiceAt make them anew from their type. A leg known only at run
// time would have to be captured, and Place{} would then not compile.
template <std::size_t Leg>
std::vector<FieldRow> LegRows() {
    // A reference to constant data that lasts as long as the program, so the keys and options put
    // into the rows stay valid after this function returns.
    const LegNames &names = Legs[Leg];
    // By position these are the series, the lowest value, the highest value, the tolerance and the
    // TCR. The source and the stock list come from LegSourceFields and the parts from
    // LegPartsFields, so the fields are gathered from three tables.
    const auto &fields = LegFields[Leg];
    // Counted from 0, so R1 has leg 0 and R2 has leg 1. The cast is made once here, as the index
    // is a std::size_t and the rows take an int.
    constexpr int leg = static_cast<int>(Leg);
    // The "%1" in the words stands for the leg, so both legs share one set of texts and one
    // translation of each. For Leg 1 the row of the lowest value gets the key "r2_min", the option
    // "--r2-range" with the part Min, and the place legs[1].min. The TCR is the exception among
    // the places: it is kept in tcr[Leg], beside the legs and not within them.
    return {
        {.field = LegSourceFields[Leg][0],
         .kind = FieldKind::Choice,
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 values from")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Where %1's values come from: a standard series, or a stock "
                                   "list of the values you have")},
         .key = names.keys[0],
         .items = SourceItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.legs[Leg].source; })},
        {.field = fields[0],
         .kind = FieldKind::Choice,
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 series")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The standard series %1's values come from")},
         .key = names.keys[1],
         .option = names.options[0],
         .items = SeriesItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.legs[Leg].series; })},
        {.field = LegSourceFields[Leg][1],
         .kind = FieldKind::File,
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 stock list")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The file of %1's values: one value a line (\"4K7\" or "
                                   "\"4K7, 1%\"; \"#\" comments) or a CSV with a \"value\" "
                                   "column (and \"tolerance\"); read again when it changes")},
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "file")},
         .key = names.keys[2],
         .option = names.options[1],
         .text = TextAt([](auto &t) -> auto & { return t.legs[Leg].valuesFile; })},
        {.field = fields[1],
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 lowest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Lowest value of each part of %1 (\"1k\", \"4K7\"), not of the "
                                   "leg: two parts in parallel may make half of it")},
         .key = names.keys[3],
         .option = names.options[2],
         .part = OptionPart::Min,
         .text = TextAt([](auto &t) -> auto & { return t.legs[Leg].min; })},
        {.field = fields[2],
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 highest")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Highest value of each part of %1 (\"1M\", \"97.6k\"), not of the "
             "leg: two parts in series may make twice it")},
         .key = names.keys[4],
         .option = names.options[2],
         .part = OptionPart::Max,
         .text = TextAt([](auto &t) -> auto & { return t.legs[Leg].max; })},
        {.field = fields[3],
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 tolerance")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Tolerance of %1's parts (\"1%\"); empty: the series' usual "
                                   "one")},
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "usual")},
         .key = names.keys[5],
         .option = names.options[3],
         .text = TextAt([](auto &t) -> auto & { return t.legs[Leg].tolerance; })},
        {.field = fields[4],
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 TCR")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Temperature coefficient of %1 in ppm/°C (\"100\" or "
                                   "\"100ppm\"), its sign unknown; empty: none")},
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "none")},
         .key = names.keys[6],
         .option = names.options[4],
         .text = TextAt([](auto &t) -> auto & { return t.tcr[Leg]; })},
        {.field = LegPartsFields[Leg],
         .kind = FieldKind::Choice,
         .group = names.group,
         .leg = leg,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "%1 parts")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "What %1 may be made of: one of its values, or also two of "
                                   "them (the same one twice too) joined as Combine says")},
         .key = names.keys[7],
         .option = names.options[5],
         .items = PartsItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.legs[Leg].parts; })},
    };
}

// The drift, the criterion and its Monte Carlo settings, the limits and the ranking.
std::vector<FieldRow> SearchRows() {
    using enum FieldGroup;
    // A clause that both temperature tips end with. It is passed as .tipArgument for their "%1",
    // so it is translated once and cannot come to differ between the two.
    const FieldWords drift{QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                             "the tolerances hold at 25 °C, and each TCR widens "
                                             "its band by its drift over the range; both empty: "
                                             "no drift")};
    // Shown in an empty field where empty means no limit, no drift or no target. Fields whose
    // emptiness means something else have their own word, such as "all" for Top.
    const FieldWords none{QT_TRANSLATE_NOOP("resivo::InputsPanel", "none")};
    // Bare names after .group are again those of FieldGroup. The temperature, current and total
    // rows come in pairs that share one option, the first giving its Min and the second its Max.
    // Combine and OneWayPerValue are in R2's group but leave .leg unset, as they concern both legs
    // and have no "%1" for one. Top's "%1" is a number, so it comes through .tipNumber and not
    // .tipArgument: the tip then always agrees with the TopWithoutWindow constant.
    return {
        // after R2's parts: the one joint of both legs
        {.field = Field::Combine,
         .kind = FieldKind::Choice,
         .group = R2,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Combine")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "How a leg of two parts is joined: in series, in parallel, or either")},
         .key = "combine",
         .option = "--combine",
         .items = CombineItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.combine; })},
        {.field = Field::OneWayPerValue,
         .kind = FieldKind::Choice,
         .group = R2,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Ways of a value")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Of the designs whose legs have the same nominal resistances, show one: the fewest "
             "resistors, then the parts of the lowest E-series (E3 first), then the first in pair "
             "order; so the top holds that many distinct values. Every way shows 69 kΩ as "
             "1K+68K and as 22K+47K")},
         .key = "one_way_per_value",
         .option = "--one-way-per-value",
         .items = WaysItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.oneWayPerValue; })},
        {.field = Field::TemperatureMin,
         .group = Temperature,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Lowest °C")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Lowest temperature the design must hold at (\"-40\"); %1")},
         .tipArgument = drift,
         .placeholder = none,
         .key = "temperature_min",
         .option = "--temperature",
         .part = OptionPart::Min,
         .text = TextAt([](auto &t) -> auto & { return t.temperatureMin; })},
        {.field = Field::TemperatureMax,
         .group = Temperature,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Highest °C")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Highest temperature the design must hold at (\"85\"); %1")},
         .tipArgument = drift,
         .placeholder = none,
         .key = "temperature_max",
         .option = "--temperature",
         .part = OptionPart::Max,
         .text = TextAt([](auto &t) -> auto & { return t.temperatureMax; })},
        {.field = Field::Criterion,
         .kind = FieldKind::Choice,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Criterion")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "What must lie inside the window for a pair to be accepted")},
         .key = "criterion",
         .option = "--criterion",
         .items = CriterionItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.criterion; })},
        {.field = Field::MinYield,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Minimum yield")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "With the yield criterion: the least share inside the window "
                                   "(\"0.999\", \"99.9%\")")},
         .key = "min_yield",
         .option = "--min-yield",
         .text = TextAt([](auto &t) -> auto & { return t.minYield; })},
        {.field = Field::Draws,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Draws")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "Monte Carlo draws per candidate, and for the selected design's figures")},
         .key = "draws",
         .option = "--mc",
         .text = TextAt([](auto &t) -> auto & { return t.draws; })},
        {.field = Field::Distribution,
         .kind = FieldKind::Choice,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Distribution")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Uniform over each band and range, or normal with the band's "
                                   "ends at ∓ σ standard deviations")},
         .key = "distribution",
         .option = "--distribution",
         .items = DistributionItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.distribution; })},
        {.field = Field::Seed,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Seed")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Seed of the Monte Carlo draws")},
         .key = "seed",
         .option = "--seed",
         .text = TextAt([](auto &t) -> auto & { return t.seed; })},
        {.field = Field::Sigma,
         .group = Criterion,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "σ per tolerance")},
         .tip = {QT_TRANSLATE_NOOP(
             "resivo::InputsPanel",
             "How many standard deviations a tolerance or a range's half-width is")},
         .key = "sigma",
         .option = "--sigma",
         .text = TextAt([](auto &t) -> auto & { return t.sigma; })},
        {.field = Field::CurrentMin,
         .group = Limits,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Current lowest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Least current through R2 (\"100u\"); both empty: no limit")},
         .placeholder = none,
         .key = "current_min",
         .option = "--current",
         .part = OptionPart::Min,
         .text = TextAt([](auto &t) -> auto & { return t.currentMin; })},
        {.field = Field::CurrentMax,
         .group = Limits,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Current highest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Most current through R2 (\"1m\"); both empty: no limit")},
         .placeholder = none,
         .key = "current_max",
         .option = "--current",
         .part = OptionPart::Max,
         .text = TextAt([](auto &t) -> auto & { return t.currentMax; })},
        {.field = Field::TotalMin,
         .group = Limits,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "R1 + R2 lowest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Least total resistance; both empty: no limit")},
         .placeholder = none,
         .key = "total_min",
         .option = "--total",
         .part = OptionPart::Min,
         .text = TextAt([](auto &t) -> auto & { return t.totalMin; })},
        {.field = Field::TotalMax,
         .group = Limits,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "R1 + R2 highest")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Most total resistance; both empty: no limit")},
         .placeholder = none,
         .key = "total_max",
         .option = "--total",
         .part = OptionPart::Max,
         .text = TextAt([](auto &t) -> auto & { return t.totalMax; })},
        {.field = Field::MinCurrentRatio,
         .group = Limits,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Current ratio")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Least current through R2 as a multiple of the pin current; "
                                   "empty: no limit")},
         .placeholder = none,
         .plainTip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                        "Least current through R2 as a multiple of the load "
                                        "current; empty: no limit")},
         .key = "min_current_ratio",
         .option = "--min-current-ratio",
         .text = TextAt([](auto &t) -> auto & { return t.minCurrentRatio; })},
        {.field = Field::Ranking,
         .kind = FieldKind::Choice,
         .group = Ranking,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Rank by")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "The order of the results")},
         .key = "ranking",
         .option = "--sort",
         .items = RankingItems,
         .choice = ChoiceAt([](auto &t) -> auto & { return t.ranking; })},
        {.field = Field::TargetCurrent,
         .group = Ranking,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Target current")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "The wanted current through R2 (\"100u\"): the score ranks by "
                                   "it, and ties of the other rankings go to the nearest; empty: "
                                   "none")},
         .placeholder = none,
         .key = "target_current",
         .option = "--target-current",
         .text = TextAt([](auto &t) -> auto & { return t.targetCurrent; })},
        {.field = Field::Top,
         .group = Ranking,
         .label = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Top")},
         .tip = {QT_TRANSLATE_NOOP("resivo::InputsPanel",
                                   "Keep only the first N; empty: every accepted pair, or %1 "
                                   "without a window")},
         .tipNumber = TopWithoutWindow,
         .placeholder = {QT_TRANSLATE_NOOP("resivo::InputsPanel", "all")},
         .key = "top",
         .option = "--top",
         .text = TextAt([](auto &t) -> auto & { return t.top; })},
    };
}

// Joins the partial lists into the one order that FieldRows hands out. A new field goes into the
// function whose group it belongs to, and its place there is its place among all rows.
std::vector<FieldRow> MakeRows() {
    // The conditions come first, so row 0 is the regulator preset.
    std::vector<FieldRow> rows = ConditionRows();
    // The order keeps each group's rows together: SearchRows begins with two rows of R2's group,
    // so it has to follow LegRows<1>() directly. Putting anything between the two would split that
    // group.
    for (const std::vector<FieldRow> &more : {LegRows<0>(), LegRows<1>(), SearchRows()}) {
        // The elements of a braced list are const, so the rows are copied here and not moved. This
        // happens once in a run and the items are only referred to, so the cost is small.
        rows.insert(rows.end(), more.begin(), more.end());
    }
    // No check is made for a field that is given twice or left out; RowOf relies on each having
    // exactly one row.
    return rows;
}

// The single owner of the rows. All access goes through here, including that of RowOf, so that
// whichever function is called first finds them built.
const std::vector<FieldRow> &Rows() {
    // A local static is built on the first call, after which the item lists above must already be
    // filled, and C++ makes that safe even when threads call at once. Being const, the vector
    // never moves its elements, so spans and references to rows hold until the program ends.
    static const std::vector<FieldRow> rows = MakeRows();
    return rows;
}

const std::vector<GroupRow> Groups{
    {FieldGroup::Regulator, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Re&gulator")}, {}},
    {FieldGroup::Topology, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Topology")}, {}},
    {FieldGroup::Target, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Target &output")}, {}},
    {FieldGroup::Reference,
     {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Reference")},
     {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Input voltage")}},
    {FieldGroup::PinCurrent,
     {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Pin current")},
     {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Loa&d current")}},
    {FieldGroup::R1, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "R&1")}, {}},
    {FieldGroup::R2, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "R&2")}, {}},
    {FieldGroup::Temperature, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "Te&mperature")}, {}},
    {FieldGroup::Criterion, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Criterion")}, {}},
    {FieldGroup::Limits, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "&Limits")}, {}},
    {FieldGroup::Ranking, {QT_TRANSLATE_NOOP("resivo::InputsPanel", "R&anking")}, {}},
};

} // namespace

// A view of the shared rows, not a copy: it is cheap to take, and it may be kept.
std::span<const FieldRow> FieldRows() {
    return Rows();
}

// Finds a field's row without searching, through an index from the field's number to its position.
// The field must be a real one, with a number below FieldCount, since neither array access checks
// its range.
const FieldRow &RowOf(Field field) {
    // Made on the first call and kept, so the walk over all rows is done once. Its initializer
    // calls Rows(), which builds the rows if nobody has asked for them yet.
    static const std::array<std::size_t, FieldCount> index = [] {
        // All entries start at 0, which is also the position of the regulator preset. A Field
        // added without a row would thus get the preset's row and no error, so the enumeration and
        // the rows have to grow together.
        std::array<std::size_t, FieldCount> at{};
        // Each row enters its position under its own field, so rows may be reordered freely
        // without touching the index. Were a field to have two rows, the later would win.
        for (std::size_t row = 0; row < Rows().size(); ++row) {
            at[static_cast<std::size_t>(Rows()[row].field)] = row;
        }
        return at;
    }();
    // Two steps: the field's number gives the position, the position gives the row. Target, for
    // example, is the third of ConditionRows, so its entry is 2.
    return Rows()[index[static_cast<std::size_t>(field)]];
}

// Unlike the rows, the groups are a plain global, so this view is good only once this file's
// globals have been set up.
std::span<const GroupRow> GroupRows() {
    return Groups;
}

// Gives the option that sets the field under the given topology. Reference is "--vin" for the
// plain divider and "--vref" for Feedback and Adjust, while Target has one option and is "--vout"
// for all three. A field without any option, such as WindowMode, gives the default of its row, so
// callers have to allow for that.
const char *OptionOf(Field field, Topology topology) {
    const FieldRow &row = RowOf(field);
    // Both conditions are needed: most rows set no plainOption, and for them the divider has to
    // fall back to the common option instead of returning null.
    return topology == Topology::Divider && row.plainOption != nullptr ? row.plainOption
                                                                       : row.option;
}

} // namespace resivo
