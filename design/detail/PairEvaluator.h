#pragma once

#include "calc/PairRunWalk.h"
#include "design/DesignTypes.h"
#include "design/detail/ExactDecision.h"
#include "design/detail/ExactError.h"
#include "design/detail/ExactFigures.h"
#include "design/detail/LegCandidates.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace resivo::detail {

// What the search needs of each pair (row: the index of R1, column: the index of R2): the
// tests that bound the run of candidates in its row, and its record when it is accepted.
// Built once per search from validated inputs; const and safe to share between threads.
// Internal to the engine.
//
// The candidates of a row are the pairs neither too high nor too low by the search's test:
// - the worst-case criterion with no pin current: the main window's ratio bounds, compared with
//   the quotients of the band ends, so that the main window's search is reproduced exactly;
// - the worst-case criterion otherwise: the worst-case outputs against the window;
// - RSS: the nominal output, which every RSS range contains;
// - yield: the worst-case range against the window (one that misses it has yield 0), or no
//   test when a yield of 0 is enough;
// - no window (Criterion::None): no test.
// Each test rises with the gain leg and falls with the reference leg when the pin current is
// never negative, so the candidates of each row are one run whose ends move forward (see
// PairRunWalk); with a pin current that can be negative Vout may fall as the gain leg rises,
// and every pair of the row is tested instead. So it is where a leg's band ends do not rise
// with its nominal (values of a stock list, each with its own tolerance): the walk needs both.
// The plain divider's tests fall with R1 and rise with R2 while its load current and
// Vin − Iload × R1 are not negative; otherwise every pair is tested too.
//
// The rows and columns are the legs' candidates (LegCandidatesOf): single values, and with two
// parts a leg's every pair of values in series and in parallel.
class PairEvaluator {
public:
    explicit PairEvaluator(const DesignSearchInputs &inputs);

    std::size_t Rows() const { return r1_.size(); }
    std::size_t Columns() const { return r2_.size(); }

    bool RunsCanBeWalked() const { return walkable_; }

    bool BeforeRun(std::size_t row, std::size_t column) const;
    bool AfterRun(std::size_t row, std::size_t column) const;

    // Whether the candidate pair is accepted. Fills of the record only what the criterion,
    // the limits and the ranking's key need (always the resistors, the output and its error),
    // so that a ranked search passes over a pair that misses its top cheaply.
    bool Accept(std::size_t row, std::size_t column, DesignRecord &record) const;

    // Fills what Accept left out of the pair's record.
    void Complete(std::size_t row, std::size_t column, DesignRecord &record) const;

    // The nominal output of every pair of the run, as Accept gives it, into out[0 …]: one
    // tight loop whose divisions overlap, for a ranked search to pass over pairs by their
    // error before it looks at them one by one. False, with out unusable, when an output is
    // not finite; Accept then raises for such a pair if it is really accepted.
    bool NominalOutputs(std::size_t row, PairRun run, double *out) const;

    // Whether the nominal outputs of each row never rise or never fall along its columns, the R2
    // legs in the order of their nominals: every rounded step of the formula is monotone in the
    // column's leg, and only the adjust topology adds two terms in it (Vref's and Ipin's) that
    // move apart when the two have opposite signs. A top by error then looks at a row only
    // where its outputs come near enough the target, found by bisection.
    bool OutputsMonotoneAlongRows() const { return monotoneRows_; }

    // Whether Accept is sure to accept the pair, found without a draw: a yield search's pair
    // that meets the limits and whose yield is sure to reach the minimum (it is 0, or the
    // worst-case range lies inside the window). False for the other criteria and when a step
    // raises. For a search on threads to count the records to come ahead of the draws.
    bool SurelyAccepted(std::size_t row, std::size_t column) const;

    // Whether a yield search draws for the pair when it is accepted: its worst-case range
    // neither lies inside the window nor misses it. A guess at its cost, for handing the pairs
    // to threads in chunks of like cost; it decides nothing of a record.
    bool Draws(std::size_t row, std::size_t column) const;

private:
    enum class Test : std::uint8_t { Ratio, Outputs, Nominal, Overlap, None };

    using Banded = LegCandidate;
    struct PairLegs {
        const Banded &gain;
        const Banded &reference;
    };

    static Test TestOf(const DesignSearchInputs &inputs);
    static std::vector<double> NominalsOf(const std::vector<Banded> &candidates);
    static bool Walkable(const DividerConditions &conditions, const std::vector<Banded> &r1);

    PairLegs LegsAt(std::size_t row, std::size_t column) const;
    bool TooHigh(std::size_t row, std::size_t column) const;
    bool TooLow(std::size_t row, std::size_t column) const;
    bool Admissible(std::size_t row, std::size_t column, DesignRecord &record) const;
    std::optional<double> ExactErrorOfParts(const DesignRecord &record) const;
    bool MeetsLimits(std::size_t row, std::size_t column, const DesignRecord &record) const;
    template <typename Exact>
    bool FigureInside(double figure, double terms, Interval range, Exact exact) const;
    bool RatioBeyond(double ratio, double bound, double slack, Extreme extreme, PairLegs legs,
                     double edge, int side) const;
    static double RatioSlack(double bound, double relative);
    bool NominalBeyond(PairLegs legs, double edge, int side) const;
    bool WorstBeyond(Extreme extreme, PairLegs legs, double edge, int side) const;
    [[gnu::cold, gnu::noinline]] bool RatioNearItsBound(Extreme extreme, PairLegs legs, double edge,
                                                        int side) const;
    static double LargestTolerance(const std::vector<Banded> &candidates);
    bool MeetsCriterion(std::size_t row, std::size_t column, DesignRecord &record) const;
    void FillCurrent(DesignRecord &record) const;
    void FillWorstCase(PairLegs legs, DesignRecord &record) const;
    void FillRss(PairLegs legs, DesignRecord &record) const;
    void FillDissipation(DesignRecord &record) const;

    const DesignSearchInputs &inputs_;
    std::vector<Banded> r1_;
    std::vector<Banded> r2_;
    // the candidates' nominals on their own, for NominalOutputs' loop to read them in a row:
    // legs of two parts make tens of thousands of candidates, far more than the caches hold
    std::vector<double> r1Nominals_;
    std::vector<double> r2Nominals_;
    ExactError exactError_;
    ExactFigures exactFigures_;
    Test test_;
    bool walkable_;
    bool monotoneRows_;
    bool currentFirst_; // a limit or the ranking needs it before Complete
    bool worstCaseFirst_;
    double ratioMin_;
    double ratioMax_;
    double relative_; // the doubles' rounding, relative to a figure's terms (RoundingBound)
    double ratioMinSlack_;
    double ratioMaxSlack_;
};

} // namespace resivo::detail
