#include "cli/ForwardCommand.h"

#include "cli/CliError.h"
#include "cli/GivenTexts.h"
#include "design/DesignSearch.h"
#include "design/Divider.h"
#include "design/MonteCarlo.h"
#include "inputs/DesignReading.h"
#include "inputs/InputsJson.h"
#include "records/OutputFormat.h"
#include "records/PairRecordOutput.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace resivo {

namespace {

constexpr std::array<OutputFormat, 3> Formats{OutputFormat::Table, OutputFormat::Csv,
                                              OutputFormat::Json};

constexpr std::string_view Examples = R"(Examples:
  resivo-cli forward 4K7 1K5 --vref 0.8
  resivo-cli forward 10k 4.99k --vref 1.25 --vref-tol 1% --tol 0.5 --topology adjust --ipin 50u
  resivo-cli forward 4.7k 1.5k --vref 0.8 --mc 100000 --seed 7 --window 3.2..3.4 --format json
  resivo-cli forward 10k 10k --vref 1 --tol 1% --tcr 100 --temperature -40..85
  resivo-cli forward 100k 22k --topology divider --vin 12 --vin-tol 2% --iload 1u)";

} // namespace

CLI::App *ForwardCommand::Declare(CLI::App &program) {
    return program.add_subcommand(
        std::string(Name),
        "The output of one resistor pair: nominal, worst case, RSS, currents and "
        "dissipation, and a Monte Carlo run on request");
}

ForwardCommand::ForwardCommand(CLI::App &program)
    : command_(Declare(program)) {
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
    monteCarlo_.AddTo(
        *command_,
        "Run a Monte Carlo analysis of N draws: the 0.135\u00a0%, 50\u00a0% and 99.865\u00a0% "
        "points of the output (mc_low, mc_median, mc_high), ± 3 standard deviations and the "
        "median of a normal spread, and its mean and standard deviation (mc_mean, mc_sigma)",
        MonteCarloOptions::Draws::OnRequest, PairDrawsLimit);
    command_
        ->add_option("--window", window_,
                     "With --mc: the yield is the fraction of draws in MIN..MAX")
        ->type_name("MIN..MAX");
    histogramOption_ =
        command_
            ->add_option("--histogram", histogram_,
                         "With --mc and --format json: count the outputs into N equal bins from "
                         "the lowest to the highest, written after the records as \"histogram\": "
                         "{\"low\", \"high\", \"counts\"} (1 to " +
                             std::to_string(MaxHistogramBins) + ")")
            ->type_name("N");
    format_.AddTo(*command_, Formats);
    DeclareNeeds(*command_, PairNeeds());
    command_->footer(std::string(Examples));
}

bool ForwardCommand::Chosen() const {
    return command_->parsed();
}

// Only JSON has a place for figures of the whole run beside the records.
void ForwardCommand::RefuseHistogramOutsideJson() const {
    if (histogramOption_->count() > 0 && format_.Chosen() != OutputFormat::Json) {
        throw UsageError("--histogram is written in JSON alone: it takes --format json");
    }
}

void ForwardCommand::Run(OutputStream &out) const {
    RefuseHistogramOutsideJson();
    const InputTexts texts = GivenTexts(*command_);
    const Reading<PairPlan> reading = ReadPair(texts, conditions_.Context());
    if (!reading.plan) {
        reading.refusals.front().Raise();
    }
    const PairPlan &plan = *reading.plan;
    const InputSources sources = PairSources(texts);
    const PairAnalysis pair = sources.Refusing(PairArithmeticInputs(), [&] {
        return AnalysePair(plan.r1, plan.r2, plan.tolerances, plan.conditions);
    });
    std::optional<MonteCarloResult> monteCarlo;
    if (plan.monteCarlo) {
        monteCarlo = sources.Refusing(PairArithmeticInputs(), [&] {
            return RunMonteCarlo(plan.r1, plan.r2, plan.tolerances, plan.conditions,
                                 *plan.monteCarlo, plan.window);
        });
    }
    WritePairRecord(format_.Chosen(), plan, {plan.r1, plan.r2, pair, monteCarlo}, out);
}

} // namespace resivo
