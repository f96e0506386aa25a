#include "cli/ForwardCommand.h"

#include "cli/CliError.h"
#include "inputs/MessageText.h"
#include "cli/OptionText.h"
#include "design/DesignSearch.h"
#include "design/Divider.h"
#include "design/MonteCarlo.h"
#include "inputs/InputsJson.h"
#include "records/OutputFormat.h"
#include "records/PairColumns.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace resivo {

namespace {

constexpr double DefaultTolerance = 0.01;

// What the figures of a pair are worked out from, named when their arithmetic fails.
constexpr std::array<DesignInput, 6> PairInputs{
    DesignInput::R1,         DesignInput::R2,
    DesignInput::Reference,  DesignInput::ReferenceRange,
    DesignInput::PinCurrent, DesignInput::PinCurrentRange};

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli forward 4K7 1K5 --vref 0.8
  resivo-cli forward 10k 4.99k --vref 1.25 --vref-tol 1% --tol 0.5 --topology adjust --ipin 50u
  resivo-cli forward 4.7k 1.5k --vref 0.8 --mc 100000 --seed 7 --window 3.2..3.4 --format json
  resivo-cli forward 10k 10k --vref 1 --tol 1% --tcr 100 --temperature -40..85
  resivo-cli forward 100k 22k --topology divider --vin 12 --vin-tol 2% --iload 1u)";

} // namespace

ForwardCommand::ForwardCommand(CLI::App &program)
    : command_(program.add_subcommand(
          "forward", "The output of one resistor pair: nominal, worst case, RSS, currents and "
                     "dissipation, and a Monte Carlo run on request")) {
    command_
        ->add_option("R1", r1_,
                     "From the output to the sense node (\"4K7\", \"4.7k\"); of a plain "
                     "divider, from --vin to the output")
        ->required();
    command_
        ->add_option("R2", r2_,
                     "From the sense node to ground (or the adjust resistor); of a plain "
                     "divider, from the output to ground")
        ->required();
    conditions_.AddTo(*command_);
    tolerances_.AddTo(*command_, "1%");
    temperature_.AddTo(*command_);
    // No-break spaces keep each figure with its percent sign when the help is wrapped.
    CLI::Option *draws = monteCarlo_.AddTo(
        *command_,
        "Run a Monte Carlo analysis of N draws: the 0.135\u00a0%, 50\u00a0% and 99.865\u00a0% "
        "points of the output (mc_low, mc_median, mc_high), ± 3 standard deviations and the "
        "median of a normal spread, and its mean and standard deviation (mc_mean, mc_sigma)",
        MonteCarloOptions::Draws::OnRequest, PairDrawsLimit);
    windowOption_ = command_
                        ->add_option("--window", window_,
                                     "With --mc: the yield is the fraction of draws in MIN..MAX")
                        ->type_name("MIN..MAX")
                        ->needs(draws);
    histogramOption_ =
        command_
            ->add_option("--histogram", histogram_,
                         "With --mc and --format json: count the outputs into N equal bins from "
                         "the lowest to the highest, written after the records as \"histogram\": "
                         "{\"low\", \"high\", \"counts\"} (1 to " +
                             std::to_string(MaxHistogramBins) + ")")
            ->type_name("N")
            ->needs(draws);
    format_.AddTo(*command_, Formats);
    command_->footer(std::string(Examples));
}

bool ForwardCommand::Chosen() const {
    return command_->parsed();
}

InputSources ForwardCommand::Sources() const {
    InputSources sources;
    sources.Add(DesignInput::R1, {{"R1", r1_}});
    sources.Add(DesignInput::R2, {{"R2", r2_}});
    conditions_.AddSources(sources);
    tolerances_.AddSources(sources);
    temperature_.AddSources(sources);
    monteCarlo_.AddSources(sources);
    sources.Add(DesignInput::Window, {{"--window", window_}});
    return sources;
}

// 0 bins would be no histogram at all, so it is refused as a count beyond the limit is.
std::size_t ForwardCommand::HistogramBins() const {
    if (histogramOption_->count() == 0) {
        return 0;
    }
    // Only JSON has a place for figures of the whole run beside the records.
    if (format_.Chosen() != OutputFormat::Json) {
        throw UsageError("--histogram is written in JSON alone: it takes --format json");
    }
    const std::uint64_t bins =
        OptionCount("--histogram", histogram_, {MaxHistogramBins, "too many bins"});
    if (bins == 0) {
        throw OptionError("--histogram",
                          Quoted(histogram_) + " bins make no histogram: at least 1");
    }
    return static_cast<std::size_t>(bins);
}

void ForwardCommand::Run(OutputStream &out) const {
    const double r1 = OptionResistance("R1", r1_);
    const double r2 = OptionResistance("R2", r2_);
    const DividerConditions conditions = conditions_.Conditions();
    const ResistorTolerances tolerances = temperature_.WithDrift(
        tolerances_.Tolerances(DefaultTolerance, DefaultTolerance, "forward"));
    std::optional<Interval> window;
    if (windowOption_->count() > 0) {
        window = OptionWindow("--window", window_);
    }
    const InputSources sources = Sources();
    sources.Refusing({}, [&] {
        ValidateResistances(r1, r2, conditions.topology);
        ValidateConditions(conditions);
        ValidateTolerances(tolerances);
    });

    const PairAnalysis pair =
        sources.Refusing(PairInputs, [&] { return AnalysePair(r1, r2, tolerances, conditions); });
    std::optional<MonteCarloResult> monteCarlo;
    std::optional<MonteCarloSettings> settings;
    if (monteCarlo_.Requested()) {
        settings = monteCarlo_.Settings();
        settings->histogramBins = HistogramBins();
        monteCarlo = sources.Refusing(PairInputs, [&] {
            return RunMonteCarlo(r1, r2, tolerances, conditions, *settings, window);
        });
    }

    const PairRecord record{r1, r2, pair, monteCarlo};
    RecordColumns<PairRecord> columns = PairColumns(monteCarlo.has_value(), window.has_value());
    WriterSettings writerSettings{columns.Columns(),
                                  PairInputsJson(r1, r2, conditions, tolerances, settings, window),
                                  TableWriter::Layout::Fields};
    if (monteCarlo && monteCarlo->histogram) {
        writerSettings.trailing["histogram"] = HistogramJson(*monteCarlo->histogram);
    }
    const auto writer = MakeWriter(format_.Chosen(), std::move(writerSettings), out);
    writer->Begin();
    columns.Write(*writer, record);
    writer->End();
}

} // namespace resivo
