#include "cli/SearchCommand.h"

#include "cli/CliError.h"
#include "cli/GivenTexts.h"
#include "cli/ProgressBar.h"
#include "cli/SeriesValidator.h"
#include "cli/Terminal.h"
#include "design/DesignError.h"
#include "inputs/ChoiceNames.h"
#include "inputs/CountLimits.h"
#include "inputs/DesignReading.h"
#include "inputs/InputKey.h"
#include "inputs/InputsJson.h"
#include "inputs/MessageText.h"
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
  resivo-cli search --vout 3.3 --vout-tol 3% --vref 0.8 --r1-parts 2 --r2-parts 2 --sort parts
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

CLI::App *SearchCommand::Declare(CLI::App &program) {
    return program.add_subcommand(
        std::string(Name), "Every pair of standard values whose output stays inside a window");
}

SearchCommand::SearchCommand(CLI::App &program)
    : command_(Declare(program)) {
    command_->add_option("--vout", vout_, "Wanted output voltage")->type_name("V")->required();
    windowOption_ = command_
                        ->add_option("--window", window_,
                                     "Where the output range must lie; without it and --vout-tol "
                                     "every pair is ranked by error (default --sort error --top " +
                                         std::to_string(TopWithoutWindow) + ")")
                        ->type_name("MIN..MAX");
    command_->add_option("--vout-tol", voutTolerance_, "The window is vout × (1 ± PCT)")
        ->type_name("PCT")
        ->excludes(windowOption_);
    conditions_.AddTo(*command_);

    auto *series = command_
                       ->add_option("--series", series_,
                                    "Series of both resistors (of a leg without a values file)")
                       ->type_name("SERIES")
                       ->check(SeriesValidator())
                       ->default_str(std::string(DefaultTextOf(InputKey::Series)));
    r1SeriesOption_ = command_->add_option("--r1-series", r1Series_, "Series of R1")
                          ->type_name("SERIES")
                          ->check(SeriesValidator());
    auto *r2Series = command_->add_option("--r2-series", r2Series_, "Series of R2")
                         ->type_name("SERIES")
                         ->check(SeriesValidator());
    r1SeriesOption_->excludes(series);
    r2Series->excludes(series);

    auto *range = command_
                      ->add_option("--range", range_,
                                   "Values of both resistors: each part's value, so a leg of "
                                   "two parts may reach twice MAX (or half MIN)")
                      ->type_name("MIN..MAX")
                      ->default_str(std::string(DefaultTextOf(InputKey::Range)));
    r1RangeOption_ = command_->add_option("--r1-range", r1Range_, "Values of R1: each part's value")
                         ->type_name("MIN..MAX");
    auto *r2Range = command_->add_option("--r2-range", r2Range_, "Values of R2: each part's value")
                        ->type_name("MIN..MAX");
    r1RangeOption_->excludes(range);
    r2Range->excludes(range);
    legs_.AddTo(*command_, series, r1SeriesOption_, r2Series);

    tolerances_.AddTo(*command_, "the series' usual tolerance (E6 20% … E192 0.5%)");
    temperature_.AddTo(*command_);

    command_
        ->add_option("--criterion", criterion_,
                     "What must lie in the window: the worst-case range, the RSS range, or "
                     "a Monte Carlo yield of at least --min-yield")
        ->type_name("KIND")
        // "none" is what a search without a window means, not a word to type
        ->check(CLI::IsMember(NameList(NamesOf<Criterion>().first(TypedCriteria))))
        ->default_str(std::string(DefaultTextOf(InputKey::Criterion)));
    command_->add_option("--min-yield", minYield_, "With --criterion yield (\"0.999\", \"99.9%\")")
        ->type_name("FRACTION")
        ->default_str(std::string(DefaultTextOf(InputKey::MinYield)));
    monteCarlo_.AddTo(*command_, "Draws per candidate with --criterion yield",
                      MonteCarloOptions::Draws::ByDefault, DrawsPerCandidateLimit);
    command_
        ->add_option("--threads", threads_,
                     "Threads of the yield search; 0 is every core (at most " +
                         std::to_string(ThreadsLimit.most) + ")")
        ->type_name("N")
        ->default_str(std::string(DefaultTextOf(InputKey::Threads)));

    command_->add_option("--current", current_, "Limits of the current through R2 (\"100u..1m\")")
        ->type_name("MIN..MAX");
    command_->add_option("--total", total_, "Limits of R1 + R2")->type_name("MIN..MAX");
    command_
        ->add_option("--min-current-ratio", minCurrentRatio_,
                     "Least current through R2 as a multiple of the pin current (the load "
                     "current of a plain divider)")
        ->type_name("X");

    command_
        ->add_option("--target-current", targetCurrent_,
                     "Wanted current through R2: ties of the ranking go to the nearest")
        ->type_name("A");
    command_
        ->add_option("--sort", ranking_,
                     "order: R1 then R2 ascending, streamed; error: |vout − target|; "
                     "spread: worst-case width; current; yield (descending); score: "
                     "|error| ÷ vout + |current − target current| ÷ target current (needs "
                     "--target-current); parts: fewest resistors, then error. Figures tie when "
                     "they are equal exactly. Ties: nearest --target-current, then fewer "
                     "resistors; without it fewer resistors, then lower current; then pair "
                     "order; exact outputs have an error of exactly 0")
        ->type_name("KEY")
        ->check(CLI::IsMember(NameList(NamesOf<Ranking>())).description(""))
        ->default_str(std::string(DefaultTextOf(InputKey::Sort)));
    command_
        ->add_option("--top", top_,
                     "Keep only the first N (at most " + std::to_string(TopLimit.most) +
                         "); without it a ranked search keeps every design it accepts, and one "
                         "that may keep more than a quarter of the machine's memory holds is "
                         "refused")
        ->type_name("N");
    powerOption_ = command_->add_flag("--power", power_,
                                      "Add each resistor's dissipation at nominal (r1_power, "
                                      "r2_power), to check its rating, and in a table the "
                                      "impedance and total too; not with --format lines");
    format_.AddTo(*command_, Formats);
    DeclareNeeds(*command_, SearchNeeds());
    command_->footer(std::string(Examples));
}

bool SearchCommand::Chosen() const {
    return command_->parsed();
}

// The listing shows the worst-case range of every pair: of a search by another criterion it
// would show a range the search never tested.
void SearchCommand::RefuseListingOfAnotherCriterion(const InputTexts &texts) const {
    const std::string worst(NameOf(Criterion::WorstCase));
    const std::string criterion = texts.Text(InputKey::Criterion);
    if (format_.Chosen() == OutputFormat::Lines && criterion != worst) {
        throw UsageError("--format lines lists the worst-case range: it takes --criterion " +
                         worst + ", not " + criterion);
    }
    // The listing's lines have no place for more figures.
    if (format_.Chosen() == OutputFormat::Lines && powerOption_->count() > 0) {
        throw UsageError("--power adds columns that --format lines has no place for");
    }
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
    const std::optional<NoPairReason> why = WhyNoPairCanMeet(search);
    return "search: no pair found: none of the candidates " +
           std::string(Kept[static_cast<std::size_t>(search.criterion)]) +
           (limited ? " within the limits" : "") + (why ? ": " + std::string(WordsOf(*why)) : "");
}

std::optional<std::string> SearchCommand::Run(OutputStream &out) const {
    const InputTexts texts = GivenTexts(*command_);
    RefuseListingOfAnotherCriterion(texts);
    Reading<SearchPlan> reading = ReadSearch(texts, conditions_.Context());
    if (!reading.plan) {
        reading.refusals.front().Raise();
    }
    SearchPlan &plan = *reading.plan;
    const OutputFormat format = format_.Chosen();
    // A table stays within 100 columns of a terminal: the legs' figures join it when the
    // powers are asked for, which widen it anyway.
    const bool legs = format != OutputFormat::Table || power_;
    // Scripts get the parts in every format; a table shows them where a leg may have two.
    const bool parts = format != OutputFormat::Table || plan.search.r1Making.parts > 1 ||
                       plan.search.r2Making.parts > 1;
    RecordColumns<DesignRecord> columns = SearchColumns(plan.search.criterion, power_, legs, parts);
    WriterSettings settings{columns.Columns(),
                            SearchInputsJson(plan.search, plan.legs[0], plan.legs[1])};
    if (format == OutputFormat::Lines) {
        settings.unit = UseListingUnit(plan.search);
    }
    const auto writer = MakeWriter(format, std::move(settings), out);
    const InputSources sources = SearchSources(texts);
    std::size_t written = 0;
    try {
        sources.Refusing(CandidateInputs,
                         [&] { WriteRecords(plan.search, columns, *writer, out, written); });
    } catch (const std::exception &error) {
        // The engine refuses what it can before the first record, and then nothing is written.
        // Should anything still fail after it, the records written reach the reader whole, in
        // well-formed output.
        if (written > 0) {
            writer->Abort(MessageOf(error));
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
