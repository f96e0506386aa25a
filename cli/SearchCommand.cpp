#include "cli/SearchCommand.h"

#include "cli/CliError.h"
#include "inputs/MessageText.h"
#include "cli/OptionText.h"
#include "cli/ProgressBar.h"
#include "cli/SeriesValidator.h"
#include "cli/Terminal.h"
#include "design/DesignError.h"
#include "inputs/ChoiceNames.h"
#include "inputs/InputsJson.h"
#include "records/SearchColumns.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 5> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json, OutputFormat::Ndjson,
                                              OutputFormat::Lines};

// The criteria --criterion takes: those before Criterion::None.
constexpr std::size_t TypedCriteria = static_cast<std::size_t>(Criterion::None);

// What the bounds of R1 ÷ R2 that every search starts from are worked out from.
constexpr std::array<DesignInput, 2> RatioInputs{DesignInput::Window, DesignInput::ReferenceRange};

// What the figures of the candidates are worked out from.
constexpr std::array<DesignInput, 6> CandidateInputs{
    DesignInput::R1Candidates,   DesignInput::R2Candidates, DesignInput::Reference,
    DesignInput::ReferenceRange, DesignInput::PinCurrent,   DesignInput::PinCurrentRange};

constexpr std::string_view Examples =
    R"(Examples:
  resivo-cli search --vout 3.3 --window 3.0..3.6 --vref 0.8 --series E24
  resivo-cli search --vout 5 --vout-tol 3% --vref 1.25 --vref-tol 0.5% --sort error --top 5
  resivo-cli search --vout 1.8 --vout-tol 3 --vref 0.6 --ipin 100n --current 50u..1m
  resivo-cli search --vout 5 --vref 1.25 --series E192 --range 1k..1M --target-current 100u \
      --sort score
  resivo-cli search --vout 3.3 --window 3.2..3.4 --vref 0.8 --criterion yield --mc 2000 \
      --min-yield 99% --sort yield --top 10 --format json
  resivo-cli search --vout 5 --vout-tol 3% --vref 1.25 --tol 1% --tcr 100 --temperature -40..85
  resivo-cli search --vout 3.3 --vout-tol 3% --vref 0.8 --values stock.txt --tol 1% --sort error
  resivo-cli search --vout 3.3 --vout-tol 2% --vref 0.8 --r2-parts 2 --sort error --top 5
  resivo-cli search --vout 2.5 --vout-tol 2% --topology divider --vin 12 --iload 1u --tol 0.1%

)"
    R"(A stock list (--values, --r1-values, --r2-values) holds one value a line in any form the )"
    R"(options take, with an optional tolerance after a comma ("4K7, 1%"), "#" comments and )"
    R"(blank lines; or a CSV whose header's first column is "value" (and optionally )"
    R"("tolerance"). A value without its own tolerance takes --tol (or --tol1/--tol2), which )"
    R"(must then be given. A range option given cuts the list; the default range does not.

)"
    R"(A leg of --r1-parts/--r2-parts 2 is one of its values or two of them (the same one )"
    R"(twice too) in series or in parallel (--combine); r1_parts and r2_parts name the )"
    R"(resistors ("4K7+150R", "10K||10K"), parts counts them.)";

} // namespace

struct SearchCommand::Plan {
    DesignSearchInputs search;
    OutputFormat format = OutputFormat::Csv;
    CandidateSource r1{ESeries::E96, {0, 0}};
    CandidateSource r2{ESeries::E96, {0, 0}};
};

SearchCommand::SearchCommand(CLI::App &program)
    : command_(program.add_subcommand(
          "search", "Every pair of standard values whose output stays inside a window")) {
    command_->add_option("--vout", vout_, "Wanted output voltage")->type_name("V")->required();
    windowOption_ =
        command_
            ->add_option("--window", window_,
                         "Where the output range must lie; without it and --vout-tol "
                         "every pair is ranked by error (default --sort error --top 10)")
            ->type_name("MIN..MAX");
    voutToleranceOption_ =
        command_->add_option("--vout-tol", voutTolerance_, "The window is vout × (1 ± PCT)")
            ->type_name("PCT")
            ->excludes(windowOption_);
    conditions_.AddTo(*command_);

    auto *series = command_
                       ->add_option("--series", series_,
                                    "Series of both resistors (of a leg without a values file)")
                       ->type_name("SERIES")
                       ->check(SeriesValidator())
                       ->default_str(series_);
    r1SeriesOption_ = command_->add_option("--r1-series", r1Series_, "Series of R1")
                          ->type_name("SERIES")
                          ->check(SeriesValidator());
    auto *r2Series = command_->add_option("--r2-series", r2Series_, "Series of R2")
                         ->type_name("SERIES")
                         ->check(SeriesValidator());
    r1SeriesOption_->needs(r2Series)->excludes(series);
    r2Series->needs(r1SeriesOption_)->excludes(series);

    auto *range = command_->add_option("--range", range_, "Values of both resistors")
                      ->type_name("MIN..MAX")
                      ->default_str(range_);
    rangeOption_ = range;
    r1RangeOption_ =
        command_->add_option("--r1-range", r1Range_, "Values of R1")->type_name("MIN..MAX");
    auto *r2Range =
        command_->add_option("--r2-range", r2Range_, "Values of R2")->type_name("MIN..MAX");
    r1RangeOption_->needs(r2Range)->excludes(range);
    r2Range->needs(r1RangeOption_)->excludes(range);
    legs_.AddTo(*command_, series, r1SeriesOption_, r2Series);

    tolerances_.AddTo(*command_, "the series' usual tolerance (E6 20% … E192 0.5%)");
    temperature_.AddTo(*command_);

    criterionOption_ =
        command_
            ->add_option("--criterion", criterion_,
                         "What must lie in the window: the worst-case range, the RSS range, or "
                         "a Monte Carlo yield of at least --min-yield")
            ->type_name("KIND")
            // "none" is what a search without a window means, not a word to type
            ->check(CLI::IsMember(NameList(NamesOf<Criterion>().first(TypedCriteria))))
            ->default_str(criterion_);
    minYieldOption_ =
        command_
            ->add_option("--min-yield", minYield_, "With --criterion yield (\"0.999\", \"99.9%\")")
            ->type_name("FRACTION")
            ->default_str(minYield_);
    monteCarlo_.AddTo(*command_, "Draws per candidate with --criterion yield",
                      MonteCarloOptions::Draws::ByDefault, DrawsPerCandidateLimit);
    threadsOption_ = command_
                         ->add_option("--threads", threads_,
                                      "Threads of the yield search; 0 is every core (at most " +
                                          std::to_string(ThreadsLimit.most) + ")")
                         ->type_name("N")
                         ->default_str(threads_);

    currentOption_ =
        command_
            ->add_option("--current", current_, "Limits of the current through R2 (\"100u..1m\")")
            ->type_name("MIN..MAX");
    totalOption_ =
        command_->add_option("--total", total_, "Limits of R1 + R2")->type_name("MIN..MAX");
    minCurrentRatioOption_ =
        command_
            ->add_option("--min-current-ratio", minCurrentRatio_,
                         "Least current through R2 as a multiple of the pin current (the load "
                         "current of a plain divider)")
            ->type_name("X");

    targetCurrentOption_ =
        command_
            ->add_option("--target-current", targetCurrent_,
                         "Wanted current through R2: ties of the ranking go to the nearest")
            ->type_name("A");
    rankingOption_ =
        command_
            ->add_option("--sort", ranking_,
                         "order: R1 then R2 ascending, streamed; error: |vout − target|; "
                         "spread: worst-case width; current; yield (descending); score: "
                         "|error| ÷ vout + |current − target current| ÷ target current (needs "
                         "--target-current). Ties: nearest --target-current, else lower current, "
                         "then pair order; exact outputs have an error of exactly 0")
            ->type_name("KEY")
            ->check(CLI::IsMember(NameList(NamesOf<Ranking>())).description(""))
            ->default_str(ranking_);
    topOption_ =
        command_
            ->add_option("--top", top_,
                         "Keep only the first N (at most " + std::to_string(TopLimit.most) + ")")
            ->type_name("N");
    powerOption_ = command_->add_flag("--power", power_,
                                      "Add each resistor's dissipation at nominal (r1_power, "
                                      "r2_power), to check its rating, and in a table the "
                                      "impedance and total too; not with --format lines");
    format_.AddTo(*command_, Formats);
    command_->footer(std::string(Examples));
}

bool SearchCommand::Chosen() const {
    return command_->parsed();
}

std::optional<Interval> SearchCommand::Window(double vout) const {
    if (windowOption_->count() > 0) {
        return OptionWindow("--window", window_);
    }
    if (voutToleranceOption_->count() > 0) {
        const double tolerance = OptionPercent("--vout-tol", voutTolerance_);
        if (tolerance == 0) {
            throw OptionError("--vout-tol", Quoted(voutTolerance_) + " leaves an empty window: "
                                                                     "give a tolerance above zero");
        }
        return ToleranceRange(vout, tolerance);
    }
    return std::nullopt;
}

void SearchCommand::AddWindow(DesignSearchInputs &search) const {
    const std::optional<Interval> window = Window(search.target);
    if (window) {
        search.window = *window;
        return;
    }
    if (search.criterion != Criterion::WorstCase) {
        throw UsageError("search: --criterion " + criterion_ +
                         " needs a window: give --window MIN..MAX or --vout-tol PCT");
    }
    search.criterion = Criterion::None;
}

void SearchCommand::AddRanking(DesignSearchInputs &search) const {
    if (targetCurrentOption_->count() > 0) {
        search.targetCurrent = OptionValue("--target-current", targetCurrent_, Quantity::Current);
    }
    const bool windowless = search.criterion == Criterion::None;
    search.ranking = windowless && rankingOption_->count() == 0 ? Ranking::Error
                                                                : *ChoiceNamed<Ranking>(ranking_);
    if (search.ranking == Ranking::Score && !search.targetCurrent) {
        throw UsageError("--sort score needs --target-current");
    }
    if (topOption_->count() > 0) {
        search.top = static_cast<std::size_t>(OptionCount("--top", top_, TopLimit));
    } else if (windowless) {
        search.top = TopWithoutWindow;
    }
}

void SearchCommand::AddCandidates(Plan &plan) const {
    const bool bySeries = r1SeriesOption_->count() == 0;
    plan.r1.series = *SeriesNamed(bySeries ? series_ : r1Series_);
    plan.r2.series = *SeriesNamed(bySeries ? series_ : r2Series_);
    const bool byRange = r1RangeOption_->count() == 0;
    const char *r1RangeName = byRange ? "--range" : "--r1-range";
    const char *r2RangeName = byRange ? "--range" : "--r2-range";
    const std::string &r1RangeText = byRange ? range_ : r1Range_;
    const std::string &r2RangeText = byRange ? range_ : r2Range_;
    plan.r1.range = OptionRange(r1RangeName, r1RangeText, Quantity::Resistance);
    plan.r2.range = OptionRange(r2RangeName, r2RangeText, Quantity::Resistance);
    const auto valuesOf = [](ESeries series, Interval range, const char *option,
                             const std::string &text) {
        std::vector<double> values;
        try {
            values = SeriesValues(series, range.min, range.max);
        } catch (const DesignInputError &error) {
            throw OptionError(option, Quoted(text) + ": " + error.what());
        }
        if (values.empty()) {
            throw OptionError(option,
                              Quoted(text) + " holds no value of " + std::string(NameOf(series)));
        }
        return values;
    };
    if (!legs_.FileOf(true)) {
        plan.search.r1Values = valuesOf(plan.r1.series, plan.r1.range, r1RangeName, r1RangeText);
    }
    if (!legs_.FileOf(false)) {
        plan.search.r2Values = valuesOf(plan.r2.series, plan.r2.range, r2RangeName, r2RangeText);
    }
    AddStock(plan);
}

// A stock list is cut by a range the user typed only: the default range is the series'.
void SearchCommand::AddStock(Plan &plan) const {
    const bool byRange = r1RangeOption_->count() == 0;
    const bool cut = !byRange || rangeOption_->count() > 0;
    for (const bool r1 : {true, false}) {
        CandidateSource &source = r1 ? plan.r1 : plan.r2;
        const std::optional<std::string> file = legs_.FileOf(r1);
        if (!file) {
            continue;
        }
        source.valuesFile = *file;
        source.cut = cut;
        const std::string rangeName = byRange ? "--range" : (r1 ? "--r1-range" : "--r2-range");
        LegOptions::Stock stock =
            legs_.Read(r1, cut ? std::optional<Interval>(source.range) : std::nullopt, rangeName,
                       tolerances_.Typed(r1));
        (r1 ? plan.search.r1Values : plan.search.r2Values) = std::move(stock.values);
        (r1 ? plan.search.r1Tolerances : plan.search.r2Tolerances) = std::move(stock.tolerances);
    }
    plan.search.r1Making = legs_.Making(true);
    plan.search.r2Making = legs_.Making(false);
}

// A leg of a stock list has each value's own tolerance; the leg's own stands for them where
// one is needed (the largest of them, when none was typed).
ResistorTolerances SearchCommand::TolerancesOf(const Plan &plan) const {
    const auto defaultOf = [&plan](bool r1) -> std::optional<double> {
        const std::vector<double> &own = r1 ? plan.search.r1Tolerances : plan.search.r2Tolerances;
        if (!own.empty()) {
            return *std::max_element(own.begin(), own.end());
        }
        return UsualToleranceOf(r1 ? plan.r1.series : plan.r2.series);
    };
    const ESeries withoutTolerance = defaultOf(true) ? plan.r2.series : plan.r1.series;
    return temperature_.WithDrift(tolerances_.Tolerances(
        defaultOf(true), defaultOf(false),
        "search: " + std::string(NameOf(withoutTolerance)) + " has no usual tolerance"));
}

void SearchCommand::AddLimits(DesignSearchInputs &inputs) const {
    if (currentOption_->count() > 0) {
        inputs.limits.current = OptionRange("--current", current_, Quantity::Current);
    }
    if (totalOption_->count() > 0) {
        inputs.limits.total = OptionRange("--total", total_, Quantity::Resistance);
    }
    if (minCurrentRatioOption_->count() > 0) {
        inputs.limits.minCurrentRatio = OptionNumber("--min-current-ratio", minCurrentRatio_);
    }
}

// As the parser refuses an option that needs another: these only shape the yield search, and
// a user who gives them without it would take the worst case for a yield.
void SearchCommand::RefuseUnusedOptions() const {
    legs_.RefuseUnused();
    if (criterion_ == NameOf(Criterion::Yield)) {
        return;
    }
    const std::array<const CLI::Option *, 3> yieldOnly{minYieldOption_, monteCarlo_.FirstGiven(),
                                                       threadsOption_};
    for (const CLI::Option *option : yieldOnly) {
        if (option != nullptr && option->count() > 0) {
            throw UsageError(option->get_name() + " requires --criterion yield");
        }
    }
}

// The listing shows the worst-case range of every pair: of a search by another criterion it
// would show a range the search never tested.
void SearchCommand::RefuseListingOfAnotherCriterion() const {
    const std::string worst(NameOf(Criterion::WorstCase));
    if (format_.Chosen() == OutputFormat::Lines && criterion_ != worst) {
        throw UsageError("--format lines lists the worst-case range: it takes --criterion " +
                         worst + ", not " + criterion_);
    }
    // The listing's lines have no place for more figures.
    if (format_.Chosen() == OutputFormat::Lines && powerOption_->count() > 0) {
        throw UsageError("--power adds columns that --format lines has no place for");
    }
}

SearchCommand::Plan SearchCommand::MakePlan() const {
    Plan plan;
    DesignSearchInputs &search = plan.search;
    search.target = OptionValue("--vout", vout_, Quantity::Voltage);
    search.conditions = conditions_.Conditions();
    AddCandidates(plan);
    search.tolerances = TolerancesOf(plan);
    search.criterion = *ChoiceNamed<Criterion>(criterion_);
    AddWindow(search);
    search.minYield = OptionFraction("--min-yield", minYield_);
    search.monteCarlo = monteCarlo_.Settings();
    search.threads = static_cast<unsigned>(OptionCount("--threads", threads_, ThreadsLimit));
    AddLimits(search);
    AddRanking(search);
    plan.format = format_.Chosen();
    return plan;
}

InputSources SearchCommand::Sources() const {
    struct OptionSource {
        DesignInput input;
        std::string_view option;
        std::string SearchCommand::*text;
    };
    static constexpr std::array<OptionSource, 10> OptionSources{{
        {DesignInput::Target, "--vout", &SearchCommand::vout_},
        {DesignInput::Criterion, "--criterion", &SearchCommand::criterion_},
        {DesignInput::MinYield, "--min-yield", &SearchCommand::minYield_},
        {DesignInput::CurrentLimit, "--current", &SearchCommand::current_},
        {DesignInput::TotalLimit, "--total", &SearchCommand::total_},
        {DesignInput::MinCurrentRatio, "--min-current-ratio", &SearchCommand::minCurrentRatio_},
        {DesignInput::Ranking, "--sort", &SearchCommand::ranking_},
        {DesignInput::Top, "--top", &SearchCommand::top_},
        {DesignInput::Threads, "--threads", &SearchCommand::threads_},
        {DesignInput::TargetCurrent, "--target-current", &SearchCommand::targetCurrent_},
    }};
    InputSources sources;
    for (const OptionSource &source : OptionSources) {
        sources.Add(source.input, {{source.option, this->*source.text}});
    }
    if (windowOption_->count() > 0) {
        sources.Add(DesignInput::Window, {{"--window", window_}});
    } else {
        sources.Add(DesignInput::Window, {{"--vout-tol", voutTolerance_}});
    }
    if (r1RangeOption_->count() > 0) {
        sources.Add(DesignInput::R1Candidates, {{"--r1-range", r1Range_}});
        sources.Add(DesignInput::R2Candidates, {{"--r2-range", r2Range_}});
    } else {
        sources.Add(DesignInput::R1Candidates, {{"--range", range_}});
        sources.Add(DesignInput::R2Candidates, {{"--range", range_}});
    }
    conditions_.AddSources(sources);
    tolerances_.AddSources(sources);
    temperature_.AddSources(sources);
    monteCarlo_.AddSources(sources);
    return sources;
}

void SearchCommand::WriteRecords(const DesignSearchInputs &search,
                                 RecordColumns<DesignRecord> &columns, RecordWriter &writer,
                                 OutputStream &out, std::size_t &written) {
    const bool streamed = search.ranking == Ranking::Order;
    // A bar between streamed records on the same terminal would tear them apart.
    const bool barShown = search.criterion == Criterion::Yield &&
                          IsTerminal(StandardStream::Error) &&
                          !(streamed && IsTerminal(StandardStream::Output));
    ProgressBar bar(barShown);
    // The engine reports progress in steps of 1/256 of the rows of R1, on this thread, between
    // records: a record held for a pipe goes out then, though the next one is long in coming.
    const SearchProgress progress = [&bar, &out](double fraction) {
        bar.Update(fraction);
        out.FlushIfDue();
    };

    const auto write = [&](const DesignRecord &record) {
        columns.Write(writer, record);
        ++written;
    };

    if (streamed) {
        writer.Begin();
        // The engine stops after --top records.
        StreamDesigns(
            search,
            [&](const DesignRecord &record) {
                write(record);
                return !out.Failed();
            },
            progress, InputChecks::Done);
    } else {
        const std::vector<DesignRecord> records = FindDesigns(search, progress, InputChecks::Done);
        bar.Finish();
        writer.Begin();
        for (const DesignRecord &record : records) {
            write(record);
        }
    }
    bar.Finish();
    writer.End();
}

std::string SearchCommand::NothingFound(const DesignSearchInputs &search) {
    // Indexed by Criterion.
    static constexpr std::array<std::string_view, 4> Kept{
        "keeps its worst-case output range in the window",
        "keeps its RSS output range in the window",
        "reaches --min-yield in the window",
        "is left",
    };
    const bool limited =
        search.limits.current || search.limits.total || search.limits.minCurrentRatio;
    return "search: no pair found: none of the candidates " +
           std::string(Kept[static_cast<std::size_t>(search.criterion)]) +
           (limited ? " within the limits" : "");
}

std::optional<std::string> SearchCommand::Run(OutputStream &out) const {
    RefuseUnusedOptions();
    RefuseListingOfAnotherCriterion();
    Plan plan = MakePlan();
    const InputSources sources = Sources();
    // Every refusal of the inputs is raised here, before the first byte is written.
    sources.Refusing(RatioInputs, [&] { ValidateSearch(plan.search); });
    // A table stays within 100 columns of a terminal: the legs' figures join it when the
    // powers are asked for, which widen it anyway.
    const bool legs = plan.format != OutputFormat::Table || power_;
    // Scripts get the parts in every format; a table shows them where a leg may have two.
    const bool parts = plan.format != OutputFormat::Table || plan.search.r1Making.parts > 1 ||
                       plan.search.r2Making.parts > 1;
    RecordColumns<DesignRecord> columns = SearchColumns(plan.search.criterion, power_, legs, parts);
    WriterSettings settings{columns.Columns(), SearchInputsJson(plan.search, plan.r1, plan.r2)};
    if (plan.format == OutputFormat::Lines) {
        settings.unit = UseListingUnit(plan.search);
    }
    // On the candidates the engine searches, so the search itself checks nothing again.
    sources.Refusing(CandidateInputs, [&] { CheckSearchFigures(plan.search); });
    const auto writer = MakeWriter(plan.format, std::move(settings), out);
    std::size_t written = 0;
    try {
        sources.Refusing(CandidateInputs,
                         [&] { WriteRecords(plan.search, columns, *writer, out, written); });
    } catch (const std::exception &error) {
        // The engine refuses what it can before the first record, and then nothing is written.
        // Should anything still fail after it, the records written reach the reader whole, in
        // well-formed output.
        if (written > 0) {
            writer->Abort(error.what());
            out.Flush();
        }
        throw;
    }
    if (written == 0) {
        return NothingFound(plan.search);
    }
    return std::nullopt;
}

} // namespace resivo
