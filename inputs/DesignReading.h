#pragma once

#include "design/design.h"
#include "inputs/CountLimits.h"
#include "inputs/InputError.h"
#include "inputs/InputSources.h"
#include "inputs/InputTexts.h"
#include "inputs/InputsJson.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace resivo {

// What a reading takes from outside the texts: the regulator a preset's name names, and the
// stock list of a file. A front end raises its own errors from them (an unknown name, a file
// that cannot be read); they leave the reading as they are.
struct ReadingContext {
    std::function<Regulator(const std::string &name)> preset;
    // ReadStockFile when empty.
    std::function<StockList(const std::string &path)> stock;
    // The bytes of records a ranked search without a top may hold; 0: RecordMemoryBudget().
    std::uint64_t recordBudget = 0;
};

// A search's inputs as the engine takes them, with what the records' inputs name beside them.
struct SearchPlan {
    DesignSearchInputs search;
    std::array<CandidateSource, 2> legs{CandidateSource{ESeries::E96, {0, 0}},
                                        CandidateSource{ESeries::E96, {0, 0}}};
};

// The plan, or every refusal of the texts in reading order; a front end that stops at the
// first raises refusals.front().
template <typename Plan>
struct Reading {
    std::optional<Plan> plan;
    std::vector<InputError> refusals;
};

// An input that means nothing without another: a front end whose parser refuses it on its own
// declares these, and the reading refuses it for every other.
struct NeededInput {
    InputKey given;
    InputKey needed;
};
std::span<const NeededInput> SearchNeeds();
std::vector<NeededInput> PairNeeds();

// Reads every text of a search: the target and its window, the conditions (a regulator's, a
// preset's or a plain divider's), each leg's candidates from a series and range or a stock
// list, the tolerances with their drift, the criterion, the Monte Carlo draws, the limits and
// the ranking; then validates the whole search as the engine does, so that a search of the plan
// refuses nothing. Without a window the criterion is the worst case only, ranked by error, the
// top TopWithoutWindow unless one is given.
Reading<SearchPlan> ReadSearch(const InputTexts &texts, const ReadingContext &context);

// One pair's analysis as the engine takes it, with a Monte Carlo run when draws are given.
struct PairPlan {
    double r1 = 0;
    double r2 = 0;
    DividerConditions conditions;
    ResistorTolerances tolerances;
    std::optional<MonteCarloSettings> monteCarlo;
    std::optional<Interval> window; // the run's yield window
};

// Reads R1 and R2, the conditions, the tolerances (1 % unless given) with their drift, and the
// draws, their histogram and yield window; then validates them as the engine does.
Reading<PairPlan> ReadPair(const InputTexts &texts, const ReadingContext &context);

// Which keys filled each input of a pair's analysis.
InputSources PairSources(const InputTexts &texts);

// What the figures of a pair are worked out from, named when their arithmetic fails.
std::span<const DesignInput> PairArithmeticInputs();

// Which keys filled each input of a search, for a refusal the engine raises while it searches.
InputSources SearchSources(const InputTexts &texts);

// Why no pair of any candidates can meet the search, where its inputs alone say so: a window
// below a regulator's reference, or above a plain divider's input voltage, with no pin or load
// current to carry the output there; nothing where the candidates decide. Keyed, so that each
// front end words it; WordsOf gives resivo-cli's words.
enum class NoPairReason : std::uint8_t { BelowReference, AboveInputVoltage };
std::optional<NoPairReason> WhyNoPairCanMeet(const DesignSearchInputs &search);
std::string_view WordsOf(NoPairReason reason);

// The conditions alone, as a search and a pair's analysis take them; raises InputError.
DividerConditions ReadConditions(const InputTexts &texts, const ReadingContext &context);

// Which keys filled the conditions' inputs, for a refusal the engine raises later.
void AddConditionSources(const InputTexts &texts, InputSources &sources);

// The resistors' tolerances as given (--tol, or --tol1 and --tol2), else the defaults; with the
// drift of --tcr and --temperature. Raises InputError; `whyNoDefault` says why a default is
// missing.
ResistorTolerances ReadTolerances(const InputTexts &texts, std::optional<double> r1Default,
                                  std::optional<double> r2Default, const std::string &whyNoDefault);

// The Monte Carlo draws, at most `mostDraws`, their seed and distribution.
MonteCarloSettings ReadMonteCarlo(const InputTexts &texts, CountLimit mostDraws);

// Which keys filled the tolerances, the drift and the draws.
void AddToleranceSources(const InputTexts &texts, InputSources &sources);

} // namespace resivo
