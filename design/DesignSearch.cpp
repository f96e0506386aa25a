#include "design/DesignSearch.h"

#include "calc/CheckedMath.h"
#include "calc/PairRunWalk.h"
#include "design/DesignError.h"
#include "design/Divider.h"
#include "design/StandardSeries.h"
#include "design/detail/CancelPoll.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/LegCandidates.h"
#include "design/detail/OneWayPerValue.h"
#include "design/detail/OrderedChunks.h"
#include "design/detail/PairEvaluator.h"
#include "design/detail/TopRecords.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace resivo {

using namespace detail; // the engine's internals

namespace {

// Pairs that draw per chunk of a yield search: small enough to spread a long run over the workers,
// large enough that handing chunks over costs little beside their draws.
constexpr std::size_t YieldChunkColumns = 4;

// Progress is told in steps of 1/ProgressSteps at most.
constexpr double ProgressSteps = 256.0;

void ValidateCandidates(const char *name, DesignInput input, const std::vector<double> &values) {
    if (values.empty()) {
        throw DesignInputError(input, InputFault::Empty,
                               std::string("there are no candidates for ") + name);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(values[i] > 0.0) || !std::isfinite(values[i])) {
            throw DesignInputError(
                input, values[i] > 0.0 ? InputFault::NotFinite : InputFault::NotPositive,
                std::string("every candidate for ") + name + " must be a positive number");
        }
        if (values[i] < LowestResistance || values[i] > HighestResistance) {
            throw DesignInputError(input, InputFault::OutOfBounds,
                                   std::string("every candidate for ") + name +
                                       " must lie between 1 mΩ and 1 TΩ");
        }
        if (i > 0 && !(values[i - 1] < values[i])) {
            throw DesignInputError(input, InputFault::NotAscending,
                                   std::string("the candidates for ") + name +
                                       " must be strictly ascending");
        }
    }
}

// A leg's own tolerances: one for each candidate, each as ValidateTolerances takes the leg's.
void ValidateOwnTolerances(const std::vector<double> &own, const std::vector<double> &values,
                           const ResistorTolerances &tolerances, bool r1) {
    if (own.empty()) {
        return;
    }
    if (own.size() != values.size()) {
        throw DesignInputError(r1 ? DesignInput::ToleranceR1 : DesignInput::ToleranceR2,
                               InputFault::Conflict,
                               std::string("the tolerances of ") + (r1 ? "R1" : "R2") +
                                   " must be one for each candidate");
    }
    for (const double tolerance : own) {
        ResistorTolerances each = tolerances;
        (r1 ? each.r1 : each.r2) = tolerance;
        ValidateTolerances(each);
    }
}

void ValidateMaking(const char *name, DesignInput input, LegMaking making) {
    if (making.parts < 1 || making.parts > 2) {
        throw DesignInputError(input, InputFault::OutOfBounds,
                               std::string("a leg of ") + name + " has one part or two");
    }
    if (making.combine > Combination::Both) {
        throw DesignInputError(input, InputFault::Unknown,
                               std::string("the joint of ") + name + "'s parts is unknown");
    }
}

void ValidateLimit(const char *name, DesignInput input, const std::optional<Interval> &limit) {
    if (limit && !(limit->min <= limit->max)) {
        throw DesignInputError(input, InputFault::Inverted,
                               std::string("the ") + name + " limit must not end below its start");
    }
}

void ValidateLimits(const DesignLimits &limits) {
    ValidateLimit("divider current", DesignInput::CurrentLimit, limits.current);
    ValidateLimit("R1 + R2", DesignInput::TotalLimit, limits.total);
    if (limits.minCurrentRatio &&
        !(*limits.minCurrentRatio >= 0.0 && std::isfinite(*limits.minCurrentRatio))) {
        throw DesignInputError(DesignInput::MinCurrentRatio,
                               *limits.minCurrentRatio < 0.0 ? InputFault::Negative
                                                             : InputFault::NotFinite,
                               "the ratio of divider current to pin current must be a number of "
                               "at least 0");
    }
}

void ValidateWindow(const DesignSearchInputs &inputs) {
    if (inputs.criterion == Criterion::None) {
        if (!std::isfinite(inputs.target)) {
            throw DesignInputError(DesignInput::Target, InputFault::NotFinite,
                                   "the target must be finite");
        }
        return;
    }
    if (!std::isfinite(inputs.target) || !std::isfinite(inputs.window.min) ||
        !std::isfinite(inputs.window.max)) {
        throw DesignInputError(std::isfinite(inputs.target) ? DesignInput::Window
                                                            : DesignInput::Target,
                               InputFault::NotFinite, "the target and its window must be finite");
    }
    if (inputs.window.min > inputs.window.max) {
        throw DesignInputError(DesignInput::Window, InputFault::Inverted,
                               "the window must not end below its start");
    }
    if (inputs.window.min == inputs.window.max) {
        throw DesignInputError(DesignInput::Window, InputFault::Empty,
                               "the window is empty: it must end above its start");
    }
    if (inputs.target < inputs.window.min || inputs.target > inputs.window.max) {
        throw DesignInputError(DesignInput::Target, InputFault::Outside,
                               "the window must contain the target");
    }
}

void ValidateRanking(const DesignSearchInputs &inputs) {
    if (inputs.criterion > Criterion::None) {
        throw DesignInputError(DesignInput::Criterion, InputFault::Unknown,
                               "the criterion is unknown");
    }
    if (inputs.ranking > Ranking::Parts) {
        throw DesignInputError(DesignInput::Ranking, InputFault::Unknown, "the ranking is unknown");
    }
    if (inputs.ranking == Ranking::Yield && inputs.criterion != Criterion::Yield) {
        throw DesignInputError(DesignInput::Ranking, InputFault::Conflict,
                               "a ranking by yield needs the yield criterion");
    }
    if (inputs.ranking == Ranking::Score && !inputs.targetCurrent) {
        throw DesignInputError(DesignInput::Ranking, InputFault::Conflict,
                               "a ranking by score needs a target current");
    }
    if (inputs.ranking == Ranking::Score && inputs.target == 0.0) {
        throw DesignInputError(DesignInput::Target, InputFault::NotPositive,
                               "a ranking by score needs a target other than 0");
    }
}

void ValidateTargetCurrent(const DesignSearchInputs &inputs) {
    if (inputs.targetCurrent &&
        !(*inputs.targetCurrent > 0.0 && std::isfinite(*inputs.targetCurrent))) {
        throw DesignInputError(DesignInput::TargetCurrent,
                               std::isfinite(*inputs.targetCurrent) ? InputFault::NotPositive
                                                                    : InputFault::NotFinite,
                               "the target current must be a number above 0");
    }
}

void ValidateMinYield(const DesignSearchInputs &inputs) {
    if (!(inputs.minYield >= 0.0 && inputs.minYield <= 1.0)) {
        throw DesignInputError(DesignInput::MinYield, InputFault::OutOfBounds,
                               "the yield must lie between 0 and 1");
    }
}

void ValidateTop(const DesignSearchInputs &inputs) {
    if (inputs.top && *inputs.top == 0) {
        throw DesignInputError(DesignInput::Top, InputFault::NotPositive,
                               "a top of 0 keeps nothing");
    }
}

void ValidateThreads(const DesignSearchInputs &inputs) {
    if (inputs.threads > MaxSearchThreads) {
        throw DesignInputError(DesignInput::Threads, InputFault::OutOfBounds,
                               "a search takes at most 1024 threads");
    }
}

void ValidateDraws(const DesignSearchInputs &inputs) {
    if (inputs.criterion != Criterion::Yield) {
        return;
    }
    if (inputs.monteCarlo.draws == 0) {
        throw DesignInputError(DesignInput::Draws, InputFault::NotPositive,
                               "a yield needs at least one draw");
    }
    if (inputs.monteCarlo.draws > MaxYieldDraws) {
        throw DesignInputError(DesignInput::Draws, InputFault::OutOfBounds,
                               "a yield search takes at most 100,000,000 draws for each pair");
    }
    if (inputs.monteCarlo.distribution > Distribution::Normal) {
        throw DesignInputError(DesignInput::Distribution, InputFault::Unknown,
                               "the distribution is unknown");
    }
}

unsigned ThreadsOf(const DesignSearchInputs &inputs) {
    if (inputs.criterion != Criterion::Yield) {
        return 1; // the other criteria cost less than handing work to threads
    }
    if (inputs.threads != 0) {
        return inputs.threads;
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

class ProgressReport {
public:
    ProgressReport(const SearchProgress &progress, std::size_t rows)
        : progress_(progress)
        , rows_(static_cast<double>(rows)) {}

    void RowsDone(std::size_t rows) {
        if (!progress_) {
            return;
        }
        const double step = std::floor(static_cast<double>(rows) / rows_ * ProgressSteps);
        if (step > lastStep_) {
            lastStep_ = step;
            progress_(step / ProgressSteps);
        }
    }

private:
    const SearchProgress &progress_;
    double rows_;
    double lastStep_ = 0.0;
};

// A pair of a yield search may draw MaxYieldDraws times; the other criteria's pairs cost a
// fraction of a microsecond.
std::size_t PollPairsOf(const DesignSearchInputs &inputs) {
    return inputs.criterion == Criterion::Yield ? 1 : SearchPollPairs;
}

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The sinks below take the accepted records in pair order. Wants sees a record before
// Complete has filled it, so that a ranked search passes over one that misses its top cheaply;
// Take returns false to stop the search. WantsError(e, vout) is whether the least exact |error|
// the pair can have (LowestError) is at most ErrorBound(), the bound a worker thread is given a
// copy of: a tie of the primary key may still win on the tie-breaker. The search is a template
// over the sink, so that both are inlined into its loop over the pairs.

class CallbackSink {
public:
    CallbackSink(const std::function<bool(const DesignRecord &)> &sink,
                 std::optional<std::size_t> top)
        : sink_(sink)
        , left_(top.value_or(0))
        , counted_(top.has_value()) {}

    bool Wants(const DesignRecord &) const { return true; }
    bool GatesByError() const { return false; }
    bool BoundsBySureErrors() const { return false; }
    bool WantsError(double, double) const { return true; }
    double ErrorBound() const { return Unbounded; }
    bool StopsAtTop() const { return counted_; }
    bool Take(const DesignRecord &record) {
        if (!sink_(record)) {
            return false;
        }
        return !counted_ || --left_ > 0;
    }

private:
    const std::function<bool(const DesignRecord &)> &sink_;
    std::size_t left_;
    bool counted_;
};

// The error of the doubles can stray from the exact error by a few units in the last place of
// the output; a gate by error passes over only what misses the top by more.
constexpr double ErrorGateSlack = 1e-12;

// The least and the most the exact |error| of a pair can be, from the error and output of the
// doubles.
double LowestError(double error, double vout) {
    return std::fabs(error) - ErrorGateSlack * std::fabs(vout);
}
double HighestError(double error, double vout) {
    return std::fabs(error) + ErrorGateSlack * std::fabs(vout);
}

// A top by error gates by its own bound; a top by score by the error that bound allows: the score
// |error| ÷ |target| + |current − target current| ÷ target current is at least the first term
// (adding a term that is not negative never rounds below it), so a pair whose least exact |error|
// exceeds bound × |target| scores above the bound. The factor 1 + 10⁻¹⁵ covers the rounding of
// that product and of the quotient, |target| × the least normal double a quotient that would
// underflow to 0.
class TopSink {
public:
    TopSink(std::size_t limit, const RankingKeys &keys, double target)
        : top_(limit, keys)
        , ranking_(keys.ranking())
        , scoreScale_(std::fabs(target) * (1.0 + 1e-15))
        , scoreFloor_(std::fabs(target) * std::numeric_limits<double>::min()) {}

    bool Wants(const DesignRecord &record) const { return top_.Admits(record); }
    bool GatesByError() const { return ranking_ == Ranking::Error || ranking_ == Ranking::Score; }
    // The errors of pairs sure to be records bound only a top by error.
    bool BoundsBySureErrors() const { return ranking_ == Ranking::Error; }
    bool WantsError(double error, double vout) const {
        return LowestError(error, vout) <= ErrorBound();
    }
    double ErrorBound() const {
        switch (ranking_) {
        case Ranking::Error:
            return top_.KeyBound();
        case Ranking::Score:
            return top_.KeyBound() * scoreScale_ + scoreFloor_;
        default:
            return Unbounded;
        }
    }
    bool StopsAtTop() const { return false; }
    bool Take(const DesignRecord &record) {
        top_.Insert(record);
        return true;
    }
    std::vector<DesignRecord> Sorted() && { return std::move(top_).Sorted(); }

private:
    TopRecords top_;
    Ranking ranking_;
    double scoreScale_;
    double scoreFloor_;
};

class AllSink {
public:
    bool Wants(const DesignRecord &) const { return true; }
    bool GatesByError() const { return false; }
    bool BoundsBySureErrors() const { return false; }
    bool WantsError(double, double) const { return true; }
    double ErrorBound() const { return Unbounded; }
    bool StopsAtTop() const { return false; }
    bool Take(const DesignRecord &record) {
        records_.push_back(record);
        return true;
    }
    std::vector<DesignRecord> &Records() { return records_; }

private:
    std::vector<DesignRecord> records_;
};

// The candidates of each row, walked or, where the runs cannot be walked, every column.
class CandidateRuns {
public:
    explicit CandidateRuns(const PairEvaluator &evaluator)
        : evaluator_(evaluator)
        , walk_(
              evaluator.Columns(),
              [&evaluator](std::size_t row, std::size_t column) {
                  return evaluator.BeforeRun(row, column);
              },
              [&evaluator](std::size_t row, std::size_t column) {
                  return evaluator.AfterRun(row, column);
              }) {}

    PairRun For(std::size_t row) {
        return evaluator_.RunsCanBeWalked() ? walk_.For(row) : PairRun{0, evaluator_.Columns()};
    }

private:
    using Test = std::function<bool(std::size_t, std::size_t)>;

    const PairEvaluator &evaluator_;
    PairRunWalk<Test, Test> walk_;
};

template <typename Sink>
bool TakeAccepted(const PairEvaluator &evaluator, std::size_t row, std::size_t column, Sink &sink) {
    DesignRecord record{};
    if (evaluator.Accept(row, column, record) && sink.Wants(record)) {
        evaluator.Complete(row, column, record);
        return sink.Take(record);
    }
    return true;
}

// How far from the target, at most, an output can lie whose pair a top by error with this bound
// may still keep: the gate (LowestError against the bound) passes over a pair whose |error|
// exceeds bound + ErrorGateSlack × |vout|, and with |vout| ≤ |target| + |error| any pair beyond
// (bound + ErrorGateSlack × |target|) ÷ (1 − ErrorGateSlack) is passed over. Four times the slack
// on both terms covers that quotient and the rounding of every step of the gate and of this sum,
// a few units in the last place of the bound and the target, which the slack exceeds by four
// orders of magnitude.
double NearEnough(double bound, double target) {
    return bound + 4.0 * ErrorGateSlack * (bound + std::fabs(target));
}

// The first column of the run for which `before` no longer holds, by bisection, for a test that
// holds for a leading part of the run and for nothing after it.
template <typename Before>
std::size_t FirstNotBefore(PairRun run, Before &&before) {
    std::size_t first = run.first;
    std::size_t end = run.end;
    while (first < end) {
        const std::size_t middle = first + (end - first) / 2;
        if (before(middle)) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    return first;
}

// The part of a run whose nominal outputs lie within `reach` of the target, by bisection, for
// outputs that never rise or never fall along the run: the columns outside it are the ones the
// gate of a top by error passes over, so the run is looked at in the same pair order as before,
// only without them. The whole run when an output probed is not finite (the pairs then raise as
// they did).
PairRun NearTarget(const PairEvaluator &evaluator, std::size_t row, PairRun run, double target,
                   double reach) {
    bool finite = true;
    const auto output = [&](std::size_t column) {
        double vout = 0.0;
        finite = evaluator.NominalOutputs(row, {column, column + 1}, &vout) && finite;
        return vout;
    };
    const double low = target - reach;
    const double high = target + reach;
    const bool rising = output(run.first) <= output(run.end - 1);
    const std::size_t from = FirstNotBefore(run, [&](std::size_t column) {
        return rising ? output(column) < low : output(column) > high;
    });
    const std::size_t to = FirstNotBefore(run, [&](std::size_t column) {
        return rising ? output(column) <= high : output(column) >= low;
    });
    if (!finite) {
        return run;
    }
    return {from, std::max(from, to)};
}

// A top by error looks at the nominal outputs of a run first: a pair whose error misses the top
// is passed over before anything else of it is worked out, and where the outputs of a row are
// monotone only the columns near the target are looked at at all (a k-nearest walk: the bound
// of the top, once full, leaves a few columns of each row). A yield search asks its caller
// before each pair it may draw for, the other criteria before a run, so that the loop passing
// over pairs stays as tight as it was.
template <typename Sink>
bool TakeRun(const PairEvaluator &evaluator, std::size_t row, PairRun run, Sink &sink,
             std::vector<double> &outputs, double target, CancelPoll &cancel) {
    const bool eachPair = cancel.EveryStep();
    if (!eachPair && cancel.Now(run.Size())) {
        return false;
    }
    if (sink.GatesByError() && run.Size() > 0 && evaluator.OutputsMonotoneAlongRows() &&
        std::isfinite(sink.ErrorBound())) {
        run = NearTarget(evaluator, row, run, target, NearEnough(sink.ErrorBound(), target));
    }
    const bool gated = sink.GatesByError() && evaluator.NominalOutputs(row, run, outputs.data());
    for (std::size_t column = run.first; column < run.end; ++column) {
        const double vout = gated ? outputs[column - run.first] : 0.0;
        if (gated && !sink.WantsError(vout - target, vout)) {
            continue; // passed over without a draw
        }
        if ((eachPair && cancel.Now()) || !TakeAccepted(evaluator, row, column, sink)) {
            return false;
        }
    }
    return true;
}

// Whether the search was cancelled.
template <typename Sink>
bool SearchOnThisThread(const PairEvaluator &evaluator, double target, Sink &sink,
                        ProgressReport &progress, CancelPoll &cancel) {
    CandidateRuns runs(evaluator);
    std::vector<double> outputs(evaluator.Columns());
    ForEachRowRun(evaluator.Rows(), runs, [&](std::size_t row, PairRun run) {
        if (!TakeRun(evaluator, row, run, sink, outputs, target, cancel)) {
            return false;
        }
        progress.RowsDone(row + 1);
        return true;
    });
    return cancel.GivenUp();
}

// What the caller's thread tells the workers of its sink, so that they pass over the pairs one
// thread would pass over before they draw for them: the error bound of a top by error and that
// the search has stopped; and what any thread tells the others: that the search is cancelled.
// The bound a worker reads comes from records earlier in pair order than its chunk, a subset of
// those one thread has seen by then, so it is never below the bound one thread uses there: a
// worker passes over only pairs that one thread passes over too, and the caller's sink still
// decides every record it is given, so the records do not depend on timing.
class WorkerGates {
public:
    void Publish(double errorBound) { errorBound_.store(errorBound, std::memory_order_relaxed); }
    void Stop() { stopped_.store(true, std::memory_order_release); }
    // A worker that stops on seeing it has seen the cancel too (release, acquire), and hands its
    // chunk over with the pipeline's lock: the caller never takes the records of a chunk cut
    // short by a cancel.
    void Cancel() {
        cancelled_.store(true, std::memory_order_relaxed);
        Stop();
    }

    bool Stopped() const { return stopped_.load(std::memory_order_acquire); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // given the least exact |error| the pair can have; a tie may still win on the tie-breaker
    bool Admits(double lowestError) const {
        return lowestError <= errorBound_.load(std::memory_order_relaxed);
    }

private:
    std::atomic<double> errorBound_{Unbounded};
    std::atomic<bool> stopped_{false};
    std::atomic<bool> cancelled_{false};
};

// The errors of the `limit` best pairs found so far that are sure to be records, of a top by
// error, each the most its exact |error| can be: their worst is a bound no later pair's record
// can exceed, as the top keeps `limit` records at least as good (a later pair that ties it may
// still win on the tie-breaker, so only one strictly above it is passed over). Known without a
// draw, in pair order, so but for the slack of the doubles it is as tight as the top's own bound
// one thread has there when every record is sure (a yield of 0 is enough).
class SureErrors {
public:
    explicit SureErrors(std::size_t limit)
        : limit_(limit) {}

    // no limit (0) bounds nothing
    double Bound() const {
        return limit_ == 0 || errors_.size() < limit_ ? Unbounded : errors_.front();
    }
    void Add(double highestError) {
        if (limit_ == 0) {
            return;
        }
        const double key = highestError;
        if (errors_.size() < limit_) {
            errors_.push_back(key);
            std::push_heap(errors_.begin(), errors_.end());
        } else if (key < errors_.front()) {
            std::pop_heap(errors_.begin(), errors_.end());
            errors_.back() = key;
            std::push_heap(errors_.begin(), errors_.end());
        }
    }

private:
    std::size_t limit_;
    std::vector<double> errors_; // a heap, the largest on top
};

// The chunks a yield search hands to the workers, made on the caller's thread in pair order: the
// columns of a row's run that can still enter a top by error (every column for other sinks),
// with YieldChunkColumns pairs that draw a chunk: a pair that draws nothing costs less than
// handing it over, so it goes with the others of its row (and the passed-over ones). Pairs sure
// to be records tighten the error bound ahead of the draws, and end the chunks once as many as a
// streamed top stops after are handed out.
template <typename Sink>
class ChunkSource {
public:
    ChunkSource(const PairEvaluator &evaluator, const Sink &sink, double target,
                std::optional<std::size_t> top)
        : evaluator_(evaluator)
        , sink_(sink)
        , target_(target)
        , runs_(evaluator)
        , outputs_(evaluator.Columns())
        , sure_(sink.BoundsBySureErrors() && top ? *top : 0)
        , sureLeft_(sink.StopsAtTop() && top ? *top : 0)
        , countsSure_(sink.StopsAtTop() && top) {}

    std::optional<PairChunk> Next() {
        for (;;) {
            if (countsSure_ && sureLeft_ == 0) {
                return std::nullopt; // the sink has stopped by the end of the last chunk
            }
            SkipUnwanted();
            if (rest_.Size() > 0) {
                break;
            }
            if (row_ == evaluator_.Rows()) {
                return std::nullopt;
            }
            StartRow();
        }
        PairChunk chunk{row_ - 1, {rest_.first, rest_.first}, Bound()};
        std::size_t drawn = 0;
        while (chunk.columns.end < rest_.end && drawn < YieldChunkColumns &&
               !(countsSure_ && sureLeft_ == 0)) {
            const std::size_t column = chunk.columns.end++;
            if (Wanted(column)) {
                drawn += evaluator_.Draws(row_ - 1, column) ? 1 : 0;
                CountSure(column);
            }
        }
        rest_.first = chunk.columns.end;
        chunk.costly = drawn > 0;
        return chunk;
    }

private:
    void StartRow() {
        rest_ = runs_.For(row_++);
        gated_ = sink_.GatesByError() && rest_.Size() > 0 &&
                 evaluator_.NominalOutputs(row_ - 1, rest_, outputs_.data());
        runFirst_ = rest_.first;
    }

    double Bound() const { return gated_ ? sure_.Bound() : Unbounded; }

    double OutputAt(std::size_t column) const { return outputs_[column - runFirst_]; }
    double ErrorAt(std::size_t column) const { return OutputAt(column) - target_; }

    bool Wanted(std::size_t column) const {
        return !gated_ || (sink_.WantsError(ErrorAt(column), OutputAt(column)) &&
                           LowestError(ErrorAt(column), OutputAt(column)) <= Bound());
    }

    void CountSure(std::size_t column) {
        if ((gated_ || countsSure_) && evaluator_.SurelyAccepted(row_ - 1, column)) {
            if (gated_) {
                sure_.Add(HighestError(ErrorAt(column), OutputAt(column)));
            }
            if (countsSure_) {
                --sureLeft_;
            }
        }
    }

    void SkipUnwanted() {
        while (rest_.Size() > 0 && !Wanted(rest_.first)) {
            ++rest_.first;
        }
    }

    const PairEvaluator &evaluator_;
    const Sink &sink_;
    double target_;
    CandidateRuns runs_;
    std::vector<double> outputs_;
    SureErrors sure_;
    std::size_t sureLeft_;
    bool countsSure_;
    std::size_t row_ = 0;
    PairRun rest_{0, 0};
    std::size_t runFirst_ = 0;
    bool gated_ = false;
};

// Whether the search was cancelled. Every thread evaluating a chunk asks on its own.
template <typename Sink>
bool SearchOnWorkers(const PairEvaluator &evaluator, double target, std::optional<std::size_t> top,
                     unsigned threads, Sink &sink, ProgressReport &progress,
                     const RunCancelled &cancelled) {
    ChunkSource<Sink> source(evaluator, sink, target, top);
    WorkerGates gates;
    const bool gated = sink.GatesByError();
    const auto next = [&source] {
        return source.Next();
    };
    const auto evaluate = [&evaluator, &gates, &cancelled, gated,
                           target](const PairChunk &chunk, std::vector<DesignRecord> &out) {
        CancelPoll cancel(cancelled, 1); // only a yield search has workers
        DesignRecord record{};
        for (std::size_t column = chunk.columns.first; column < chunk.columns.end; ++column) {
            if (gates.Stopped()) {
                return; // the caller takes nothing more
            }
            double vout = 0.0;
            // a pair whose output is not finite is tried, so that it raises as on one thread
            if (gated && evaluator.NominalOutputs(chunk.row, {column, column + 1}, &vout) &&
                !(gates.Admits(LowestError(vout - target, vout)) &&
                  LowestError(vout - target, vout) <= chunk.errorBound)) {
                continue;
            }
            if (cancel.Now()) {
                gates.Cancel(); // the other threads stop at their next pair without asking
                return;
            }
            if (evaluator.Accept(chunk.row, column, record)) {
                evaluator.Complete(chunk.row, column, record);
                out.push_back(record);
            }
        }
    };
    const auto deliver = [&](const PairChunk &chunk, std::vector<DesignRecord> &records) {
        if (gates.Cancelled()) {
            return false;
        }
        for (const DesignRecord &record : records) {
            if (sink.Wants(record) && !sink.Take(record)) {
                gates.Stop();
                return false;
            }
        }
        gates.Publish(sink.ErrorBound());
        progress.RowsDone(chunk.row);
        return true;
    };
    OrderedChunks::Run(threads, next, evaluate, deliver);
    return gates.Cancelled();
}

// `sureTop`: the top that pairs sure to be records may count towards, none where such a pair
// may not be a record of its own (one way per value).
template <typename Sink>
SearchEnd SearchPairs(const DesignSearchInputs &inputs, Sink &sink, const SearchProgress &progress,
                      const RunCancelled &cancelled, std::optional<std::size_t> sureTop) {
    const PairEvaluator evaluator(inputs);
    ProgressReport report(progress, evaluator.Rows());
    const unsigned threads = ThreadsOf(inputs);
    CancelPoll cancel(cancelled, PollPairsOf(inputs));
    const bool givenUp =
        threads > 1
            ? SearchOnWorkers(evaluator, inputs.target, sureTop, threads, sink, report, cancelled)
            : SearchOnThisThread(evaluator, inputs.target, sink, report, cancel);
    if (givenUp) {
        return SearchEnd::Cancelled;
    }
    report.RowsDone(evaluator.Rows());
    return SearchEnd::Done;
}

// With one way per value, the sink sees the accepted designs of each nominal pair through the
// filter, so that its top holds that many distinct pairs.
template <typename Sink>
SearchEnd Search(const DesignSearchInputs &inputs, Sink &sink, const SearchProgress &progress,
                 const RunCancelled &cancelled) {
    if (!FiltersWays(inputs)) {
        return SearchPairs(inputs, sink, progress, cancelled, inputs.top);
    }
    OneWayPerValueSink<Sink> ways(sink);
    const SearchEnd end = SearchPairs(inputs, ways, progress, cancelled, std::nullopt);
    if (end == SearchEnd::Done) {
        (void)ways.Finish();
    }
    return end;
}

} // namespace

namespace {

// The checks of a search's inputs, each of its own inputs, in the order ValidateSearch raises
// their faults: `each` runs every one.
template <typename Each>
void EachInputCheck(const DesignSearchInputs &inputs, Each &&each) {
    each([&] { ValidateCandidates("R1", DesignInput::R1Candidates, inputs.r1Values); });
    each([&] { ValidateCandidates("R2", DesignInput::R2Candidates, inputs.r2Values); });
    each([&] { ValidateTolerances(inputs.tolerances); });
    each([&] {
        ValidateOwnTolerances(inputs.r1Tolerances, inputs.r1Values, inputs.tolerances, true);
    });
    each([&] {
        ValidateOwnTolerances(inputs.r2Tolerances, inputs.r2Values, inputs.tolerances, false);
    });
    each([&] { ValidateMaking("R1", DesignInput::R1Making, inputs.r1Making); });
    each([&] { ValidateMaking("R2", DesignInput::R2Making, inputs.r2Making); });
    each([&] { ValidateConditions(inputs.conditions); });
    each([&] { ValidateWindow(inputs); });
    each([&] { ValidateRanking(inputs); });
    each([&] { ValidateTargetCurrent(inputs); });
    each([&] { ValidateMinYield(inputs); });
    each([&] { ValidateTop(inputs); });
    each([&] { ValidateThreads(inputs); });
    each([&] { ValidateDraws(inputs); });
    each([&] { ValidateLimits(inputs.limits); });
}

} // namespace

std::vector<DesignInputError> SearchInputFaults(const DesignSearchInputs &inputs) {
    std::vector<DesignInputError> faults;
    EachInputCheck(inputs, [&faults](auto &&check) {
        try {
            check();
        } catch (const DesignInputError &fault) {
            faults.push_back(fault);
        }
    });
    return faults;
}

void ValidateSearch(const DesignSearchInputs &inputs) {
    EachInputCheck(inputs, [](auto &&check) { check(); });
    if (inputs.criterion == Criterion::None || inputs.conditions.topology == Topology::Divider) {
        return; // no ratio bounds: every pair is a candidate, or the outputs are tested
    }
    // the ratio bounds every worst-case search starts from: a zero reference raises here
    CheckedSubtract(CheckedDivide(inputs.window.max, inputs.conditions.vrefRange.max), 1.0);
    CheckedSubtract(CheckedDivide(inputs.window.min, inputs.conditions.vrefRange.min), 1.0);
}

namespace {

// The plain divider's output (vin − iload × R1) ÷ (R1 ÷ R2 + 1) is at most |vin| + |iload| R1 in
// magnitude, its divisor at least 1; each RSS term is at most (vin + |iload| R) × tolerance with
// R the larger leg, the width of Vin's range or R1 × that of Iload's, which bound a side's reach
// (R2 ÷ (R1 + R2) and its product with R1 ÷ (R1 + R2) are at most 1); the current through R2 is
// at most the output over the smallest R2.
void CheckPlainDividerFigures(const DesignSearchInputs &inputs, const LegExtremes &r1Leg,
                              const LegExtremes &r2Leg) {
    const DividerConditions &c = inputs.conditions;
    const double r1 = r1Leg.highestBand;
    const double r2 = r2Leg.highestBand;
    const double r2Least = r2Leg.lowestBand;
    const double iload = std::max(std::fabs(c.ipinRange.min), std::fabs(c.ipinRange.max));
    CheckedAdd(CheckedDivide(r1, r2Least), 1.0);
    const double output = CheckedAdd(c.vrefRange.max, CheckedMultiply(iload, r1));
    CheckedAdd(output, std::fabs(inputs.target));
    CheckedAdd(output, output);
    const double inner = CheckedAdd(c.vrefRange.max, CheckedMultiply(iload, std::max(r1, r2)));
    const double halfWidth = RootSumOfSquares(
        CheckedMultiply(inner, r1Leg.largestTolerance),
        CheckedMultiply(inner, r2Leg.largestTolerance), c.vrefRange.max - c.vrefRange.min,
        CheckedMultiply(r1, c.ipinRange.max - c.ipinRange.min));
    CheckedAdd(output, halfWidth);
    const double current = CheckedAdd(CheckedDivide(output, r2Least), iload);
    if (inputs.limits.minCurrentRatio && iload > 0.0) {
        CheckedDivide(current, iload);
    }
    CheckedAdd(r1Leg.largestNominal, r2Leg.largestNominal);
}

} // namespace

// Every figure of a record is a sum of terms that each rise with the gain leg and fall with the
// reference leg, the reference and the pin current's magnitude (rounding keeps that order), so
// the terms at the largest gain band, the smallest reference band, the highest reference and
// the largest pin current bound those of every pair; when they are finite, so is every step of
// every pair.
void CheckSearchFigures(const DesignSearchInputs &inputs) {
    const DividerConditions &c = inputs.conditions;
    const LegExtremes r1 = LegExtremesOf(
        inputs.r1Values,
        PartTolerances(inputs.r1Values.size(), inputs.r1Tolerances, inputs.tolerances, LegOf::R1),
        inputs.r1Making);
    const LegExtremes r2 = LegExtremesOf(
        inputs.r2Values,
        PartTolerances(inputs.r2Values.size(), inputs.r2Tolerances, inputs.tolerances, LegOf::R2),
        inputs.r2Making);
    if (c.topology == Topology::Divider) {
        CheckPlainDividerFigures(inputs, r1, r2);
        return;
    }
    const bool feedback = c.topology == Topology::Feedback;
    const LegExtremes &gainLeg = feedback ? r1 : r2;
    const LegExtremes &referenceLeg = feedback ? r2 : r1;
    // a leg's spread ÷ its nominal is at most its parts' largest tolerance
    const DividerLegs tolerances{gainLeg.largestTolerance, referenceLeg.largestTolerance};
    const double gain = gainLeg.highestBand;
    const double reference = referenceLeg.lowestBand;
    const double ipin = std::max(std::fabs(c.ipinRange.min), std::fabs(c.ipinRange.max));
    // the output, nominal or at a corner, its error and the width of the worst-case range
    const double divided =
        CheckedMultiply(CheckedAdd(CheckedDivide(gain, reference), 1.0), c.vrefRange.max);
    const double output = CheckedAdd(divided, CheckedMultiply(ipin, gain));
    CheckedAdd(output, std::fabs(inputs.target));
    CheckedAdd(output, output);
    // the RSS range
    DividerConditions largest = c;
    largest.vref = c.vrefRange.max;
    largest.ipin = ipin;
    const RssReach reach = RssReachOf({gain, reference}, tolerances, largest);
    CheckedAdd(output, std::max(reach.below, reach.above));
    // the divider current, the limits on it and on R1 + R2
    const double current = CheckedAdd(CheckedDivide(c.vrefRange.max, reference), ipin);
    if (inputs.limits.minCurrentRatio && ipin > 0.0) {
        CheckedDivide(current, ipin);
    }
    CheckedAdd(r1.largestNominal, r2.largestNominal);
}

namespace {

void RunChecks(const DesignSearchInputs &inputs, InputChecks checks) {
    if (checks == InputChecks::Run) {
        ValidateSearch(inputs);
        CheckSearchFigures(inputs);
    }
}

} // namespace

SearchEnd StreamDesigns(const DesignSearchInputs &inputs,
                        const std::function<bool(const DesignRecord &)> &sink,
                        const SearchProgress &progress, const RunCancelled &cancelled,
                        InputChecks checks) {
    RunChecks(inputs, checks);
    if (inputs.ranking != Ranking::Order) {
        throw DesignInputError(DesignInput::Ranking, InputFault::Conflict,
                               "only the pair order can be streamed");
    }
    CallbackSink callback(sink, inputs.top);
    return Search(inputs, callback, progress, cancelled);
}

void StreamDesigns(const DesignSearchInputs &inputs,
                   const std::function<bool(const DesignRecord &)> &sink,
                   const SearchProgress &progress, InputChecks checks) {
    (void)StreamDesigns(inputs, sink, progress, RunCancelled{}, checks);
}

std::optional<std::vector<DesignRecord>> FindDesigns(const DesignSearchInputs &inputs,
                                                     const SearchProgress &progress,
                                                     const RunCancelled &cancelled,
                                                     InputChecks checks) {
    RunChecks(inputs, checks);
    if (inputs.ranking != Ranking::Order && inputs.top) {
        TopSink top(*inputs.top, RankingKeysOf(inputs), inputs.target);
        if (Search(inputs, top, progress, cancelled) == SearchEnd::Cancelled) {
            return std::nullopt;
        }
        return std::move(top).Sorted();
    }
    std::vector<DesignRecord> records;
    if (inputs.ranking == Ranking::Order) {
        const std::function<bool(const DesignRecord &)> append =
            [&records](const DesignRecord &record) {
                records.push_back(record);
                return true;
            };
        CallbackSink collect(append, inputs.top);
        if (Search(inputs, collect, progress, cancelled) == SearchEnd::Cancelled) {
            return std::nullopt;
        }
        return records;
    }
    AllSink all;
    if (Search(inputs, all, progress, cancelled) == SearchEnd::Cancelled) {
        return std::nullopt;
    }
    SortRecords(all.Records(), RankingKeysOf(inputs));
    return std::move(all.Records());
}

std::vector<DesignRecord> FindDesigns(const DesignSearchInputs &inputs,
                                      const SearchProgress &progress, InputChecks checks) {
    return *FindDesigns(inputs, progress, RunCancelled{}, checks);
}

} // namespace resivo
