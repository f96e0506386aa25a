#include "design/detail/PairEvaluator.h"

#include "calc/CheckedMath.h"
#include "calc/DividerOutput.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/DividerSampler.h"
#include "design/detail/ExactDecision.h"
#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>

namespace resivo::detail {

PairEvaluator::PairEvaluator(const DesignSearchInputs &inputs)
    : inputs_(inputs)
    , r1_(LegCandidatesOf(
          inputs.r1Values,
          PartTolerances(inputs.r1Values.size(), inputs.r1Tolerances, inputs.tolerances, LegOf::R1),
          inputs.r1Making))
    , r2_(LegCandidatesOf(
          inputs.r2Values,
          PartTolerances(inputs.r2Values.size(), inputs.r2Tolerances, inputs.tolerances, LegOf::R2),
          inputs.r2Making))
    , r1Nominals_(NominalsOf(r1_))
    , r2Nominals_(NominalsOf(r2_))
    , exactError_(inputs.conditions.vref, inputs.conditions.ipin, inputs.target,
                  inputs.conditions.topology)
    , exactFigures_(inputs)
    , test_(TestOf(inputs))
    , walkable_(Walkable(inputs.conditions, r1_) && RisesWithNominal(r1_) && RisesWithNominal(r2_))
    , monotoneRows_(inputs.conditions.topology != Topology::Adjust ||
                    !(inputs.conditions.vref * inputs.conditions.ipin < 0.0))
    // every ranking but the pair order breaks its ties by the current
    , currentFirst_(inputs.limits.current || inputs.limits.minCurrentRatio ||
                    inputs.ranking != Ranking::Order)
    , worstCaseFirst_(inputs.ranking == Ranking::Spread)
    // the main window's bounds, in their order of operations
    , ratioMin_(test_ != Test::Ratio
                    ? 0.0
                    : CheckedSubtract(
                          CheckedDivide(inputs.window.min, inputs.conditions.vrefRange.min), 1.0))
    , ratioMax_(test_ != Test::Ratio
                    ? 0.0
                    : CheckedSubtract(
                          CheckedDivide(inputs.window.max, inputs.conditions.vrefRange.max), 1.0))
    , relative_(RoundingBound(std::max(LargestTolerance(r1_), LargestTolerance(r2_))))
    , ratioMinSlack_(RatioSlack(ratioMin_, relative_))
    , ratioMaxSlack_(RatioSlack(ratioMax_, relative_)) {}

// A quotient q within rounding of its bound b errs by at most relative × (2 |b| + 2) while
// q ≤ 2 |b| + 2, and a larger one lies farther from b than its rounding, so the slack needs no
// quotient.
double PairEvaluator::RatioSlack(double bound, double relative) {
    return relative * (2.0 * std::fabs(bound) + 2.0);
}

double PairEvaluator::LargestTolerance(const std::vector<Banded> &candidates) {
    double largest = 0.0;
    for (const Banded &candidate : candidates) {
        for (std::size_t k = 0; k < candidate.made.parts.count; ++k) {
            largest = std::max(largest, candidate.made.tolerances[k]);
        }
    }
    return largest;
}

namespace {

DecidedLeg Decided(const LegCandidate &leg) {
    return {leg.nominal, leg.band, leg.made};
}

} // namespace

// The main window's ratio test: the quotient decides unless it lies within rounding of its bound
// (the bound's own slack, RatioSlack), and there the extreme output against the window's end,
// which the bound is the ratio of, out of line so that the common case stays two comparisons.
bool PairEvaluator::RatioBeyond(double ratio, double bound, double slack, Extreme extreme,
                                PairLegs legs, double edge, int side) const {
    if (ratio > bound + slack) {
        return side > 0;
    }
    if (ratio < bound - slack) {
        return side < 0;
    }
    return RatioNearItsBound(extreme, legs, edge, side);
}

bool PairEvaluator::RatioNearItsBound(Extreme extreme, PairLegs legs, double edge, int side) const {
    return WorstBeyond(extreme, legs, edge, side);
}

bool PairEvaluator::NominalBeyond(PairLegs legs, double edge, int side) const {
    const DividerConditions &c = inputs_.conditions;
    return OutputBeyond(Decided(legs.gain), 0, Decided(legs.reference), 0, c.vref, c.ipin,
                        c.topology, edge, side, relative_);
}

bool PairEvaluator::WorstBeyond(Extreme extreme, PairLegs legs, double edge, int side) const {
    return ExtremeBeyond(extreme, Decided(legs.gain), Decided(legs.reference), inputs_.conditions,
                         edge, side, relative_);
}

std::vector<double> PairEvaluator::NominalsOf(const std::vector<Banded> &candidates) {
    std::vector<double> nominals;
    nominals.reserve(candidates.size());
    for (const Banded &candidate : candidates) {
        nominals.push_back(candidate.nominal);
    }
    return nominals;
}

// The plain divider's output rises with R2 along a row, and falls with R1 down a column, while
// the load current is not negative and Vin − Iload × R1 is not either (see PlainDividerOutput);
// the least of that numerator is at the lowest Vin, the highest load current and the highest
// end of the largest R1's band, rounded as the output rounds it.
bool PairEvaluator::Walkable(const DividerConditions &c, const std::vector<Banded> &r1) {
    if (c.ipinRange.min < 0.0) {
        return false;
    }
    if (c.topology != Topology::Divider || r1.empty()) {
        return true;
    }
    return c.vrefRange.min + -c.ipinRange.max * r1.back().band.max >= 0.0;
}

PairEvaluator::Test PairEvaluator::TestOf(const DesignSearchInputs &inputs) {
    switch (inputs.criterion) {
    case Criterion::WorstCase:
        // the main window's ratio bounds are those of a reference
        return DrawsNoPinCurrent(inputs.conditions) &&
                       inputs.conditions.topology != Topology::Divider
                   ? Test::Ratio
                   : Test::Outputs;
    case Criterion::Rss:
        return Test::Nominal;
    case Criterion::Yield:
        return inputs.minYield > 0.0 ? Test::Overlap : Test::None;
    case Criterion::None:
        break;
    }
    return Test::None;
}

PairEvaluator::PairLegs PairEvaluator::LegsAt(std::size_t row, std::size_t column) const {
    if (inputs_.conditions.topology != Topology::Adjust) {
        return {r1_[row], r2_[column]};
    }
    return {r2_[column], r1_[row]};
}

bool PairEvaluator::TooHigh(std::size_t row, std::size_t column) const {
    const PairLegs legs = LegsAt(row, column);
    const double edge = inputs_.window.max;
    switch (test_) {
    case Test::Ratio:
        // positive finite band ends: the quotient is finite, as in the main window, unchecked
        return RatioBeyond(legs.gain.band.max / legs.reference.band.min, ratioMax_, ratioMaxSlack_,
                           Extreme::Highest, legs, edge, 1);
    case Test::Outputs:
        return WorstBeyond(Extreme::Highest, legs, edge, 1);
    case Test::Nominal:
        return NominalBeyond(legs, edge, 1);
    case Test::Overlap:
        return WorstBeyond(Extreme::Lowest, legs, edge, 1);
    case Test::None:
        break;
    }
    return false;
}

bool PairEvaluator::TooLow(std::size_t row, std::size_t column) const {
    const PairLegs legs = LegsAt(row, column);
    const double edge = inputs_.window.min;
    switch (test_) {
    case Test::Ratio:
        return RatioBeyond(legs.gain.band.min / legs.reference.band.max, ratioMin_, ratioMinSlack_,
                           Extreme::Lowest, legs, edge, -1);
    case Test::Outputs:
        return WorstBeyond(Extreme::Lowest, legs, edge, -1);
    case Test::Nominal:
        return NominalBeyond(legs, edge, -1);
    case Test::Overlap:
        return WorstBeyond(Extreme::Highest, legs, edge, -1);
    case Test::None:
        break;
    }
    return false;
}

// Along a row the columns too high for the reference across R2 come first, since Vout falls
// as R2 rises; with the reference across R1, and in the plain divider, Vout rises with R2 and the
// too low ones come first.
bool PairEvaluator::BeforeRun(std::size_t row, std::size_t column) const {
    return inputs_.conditions.topology == Topology::Feedback ? TooHigh(row, column)
                                                             : TooLow(row, column);
}

bool PairEvaluator::AfterRun(std::size_t row, std::size_t column) const {
    return inputs_.conditions.topology == Topology::Feedback ? TooLow(row, column)
                                                             : TooHigh(row, column);
}

bool PairEvaluator::Draws(std::size_t row, std::size_t column) const {
    if (inputs_.criterion != Criterion::Yield) {
        return false;
    }
    const PairLegs legs = LegsAt(row, column);
    const DecidedLeg gain = Decided(legs.gain);
    const DecidedLeg reference = Decided(legs.reference);
    const DividerConditions &c = inputs_.conditions;
    return !WorstInside(gain, reference, c, inputs_.window, relative_) &&
           !WorstMisses(gain, reference, c, inputs_.window, relative_);
}

// Whether a figure lies inside [range.min, range.max], exactly near either end.
template <typename Exact>
bool PairEvaluator::FigureInside(double figure, double terms, Interval range, Exact exact) const {
    const auto beyond = [&](double edge, int side) {
        return Beyond(figure, edge, relative_ * (terms + std::fabs(edge)), side,
                      [&] { return exact(edge); });
    };
    return !beyond(range.min, -1) && !beyond(range.max, 1);
}

bool PairEvaluator::MeetsLimits(std::size_t row, std::size_t column,
                                const DesignRecord &record) const {
    const DesignLimits &limits = inputs_.limits;
    const DividerConditions &c = inputs_.conditions;
    const PairLegs legs = LegsAt(row, column);
    const auto exact = [&](ExactFigure figure, double edge, double factor) {
        return ExactSign(figure, ExactLegOf(legs.gain.made, 0), ExactLegOf(legs.reference.made, 0),
                         c.vref, c.ipin, c.topology, edge, factor);
    };
    if (limits.total) {
        const double total = CheckedAdd(record.r1, record.r2);
        if (!FigureInside(total, total, *limits.total,
                          [&](double edge) { return exact(ExactFigure::Total, edge, 1.0); })) {
            return false;
        }
    }
    // the current's terms: the reference's share and the pin current's, of either sign; the plain
    // divider's current is its output's over R2
    const double currentTerms =
        c.topology == Topology::Divider
            ? (c.vref + std::fabs(c.ipin) * legs.gain.nominal) / legs.reference.nominal
            : std::fabs(record.current) + 2.0 * std::fabs(c.ipin);
    if (limits.current &&
        !FigureInside(record.current, currentTerms, *limits.current,
                      [&](double edge) { return exact(ExactFigure::CurrentR2, edge, 1.0); })) {
        return false;
    }
    // the ratio must hold for every pin current of the range, so for the largest magnitude;
    // with no pin current any divider current is enough
    const Interval &range = c.ipinRange;
    const double ipin = std::max(std::fabs(range.min), std::fabs(range.max));
    if (!limits.minCurrentRatio || ipin == 0.0) {
        return true;
    }
    const double ratio = CheckedDivide(record.current, ipin);
    const double least = *limits.minCurrentRatio;
    return !Beyond(ratio, least, relative_ * (currentTerms / ipin + least), -1,
                   [&] { return exact(ExactFigure::CurrentR2, least, ipin); });
}

bool PairEvaluator::MeetsCriterion(std::size_t row, std::size_t column,
                                   DesignRecord &record) const {
    switch (inputs_.criterion) {
    case Criterion::WorstCase:
    case Criterion::None:
        return true; // the run or the test of the pair decided already
    case Criterion::Rss: {
        const PairLegs legs = LegsAt(row, column);
        FillRss(legs, record);
        return RssInside(Decided(legs.gain), Decided(legs.reference), inputs_.conditions,
                         record.vout, {record.rssMin, record.rssMax}, inputs_.window, relative_);
    }
    case Criterion::Yield: {
        const std::optional<double> yield =
            YieldIfAtLeast(r1_[row].made, r2_[column].made, inputs_.conditions, inputs_.monteCarlo,
                           inputs_.window, inputs_.minYield);
        record.yield = yield.value_or(0.0);
        return yield.has_value();
    }
    }
    return false;
}

bool PairEvaluator::Accept(std::size_t row, std::size_t column, DesignRecord &record) const {
    return Admissible(row, column, record) && MeetsCriterion(row, column, record);
}

bool PairEvaluator::SurelyAccepted(std::size_t row, std::size_t column) const {
    if (inputs_.criterion != Criterion::Yield) {
        return false;
    }
    try {
        DesignRecord record{};
        if (!Admissible(row, column, record)) {
            return false;
        }
        return inputs_.minYield == 0.0 ||
               (!Draws(row, column) && MeetsCriterion(row, column, record));
    } catch (...) {
        return false; // Accept raises for it where the search takes it
    }
}

// A leg joined in parallel is no decimal but still an exact fraction of its parts' decimals.
std::optional<double> PairEvaluator::ExactErrorOfParts(const DesignRecord &record) const {
    const std::optional<Fraction> error = exactFigures_.Error(record);
    return error ? std::optional<double>(NearestDouble(*error)) : std::nullopt;
}

// Accept's tests and figures before the criterion's.
bool PairEvaluator::Admissible(std::size_t row, std::size_t column, DesignRecord &record) const {
    if (!walkable_ && (BeforeRun(row, column) || AfterRun(row, column))) {
        return false;
    }
    record.r1 = r1_[row].nominal;
    record.r2 = r2_[column].nominal;
    record.r1Parts = r1_[row].made.parts;
    record.r2Parts = r2_[column].made.parts;
    if (currentFirst_) {
        FillCurrent(record);
    }
    if (!MeetsLimits(row, column, record)) {
        return false;
    }
    const DividerConditions &c = inputs_.conditions;
    const PairLegs legs = LegsAt(row, column);
    record.vout = OutputOf({legs.gain.nominal, legs.reference.nominal}, c.vref, c.ipin, c.topology);
    record.error = CheckedSubtract(record.vout, inputs_.target);
    const std::optional<double> exact =
        legs.gain.exact && legs.reference.exact
            ? exactError_.Of(legs.gain.decimal, legs.reference.decimal)
            : ExactErrorOfParts(record);
    if (exact) {
        record.error = *exact;
        if (record.error == 0.0) {
            record.vout = inputs_.target;
        }
    }
    if (worstCaseFirst_) {
        FillWorstCase(legs, record);
    }
    record.yield = 1.0;
    return true;
}

void PairEvaluator::Complete(std::size_t row, std::size_t column, DesignRecord &record) const {
    const PairLegs legs = LegsAt(row, column);
    if (!currentFirst_) {
        FillCurrent(record);
    }
    if (!worstCaseFirst_) {
        FillWorstCase(legs, record);
    }
    if (inputs_.criterion != Criterion::Rss) {
        FillRss(legs, record);
    }
    FillDissipation(record);
}

bool PairEvaluator::NominalOutputs(std::size_t row, PairRun run, double *out) const {
    const DividerConditions &c = inputs_.conditions;
    const double vref = c.vref;
    const double ipin = c.ipin;
    const Topology topology = c.topology;
    const bool adjust = topology == Topology::Adjust;
    const double r1 = r1Nominals_[row];
    const double *r2 = r2Nominals_.data();
    bool finite = true;
    for (std::size_t column = run.first; column < run.end; ++column) {
        const double gain = adjust ? r2[column] : r1;
        const double reference = adjust ? r1 : r2[column];
        // unchecked, so the same double as OutputOf's when finite; tested once below
        const double vout =
            TopologyOutput<PlainArithmetic>({gain, reference}, vref, ipin, topology);
        finite = finite && std::isfinite(vout);
        *out++ = vout;
    }
    return finite;
}

void PairEvaluator::FillCurrent(DesignRecord &record) const {
    record.current = CurrentThroughR2(LegsOf(record.r1, record.r2, inputs_.conditions.topology),
                                      inputs_.conditions);
}

// Only for the records kept, so the pairs looked at pay nothing for it. The current through R2
// is finite and the resistances are at most 1 TΩ, so the products are too for any divider
// whose current a double holds squared.
void PairEvaluator::FillDissipation(DesignRecord &record) const {
    const DividerConditions &c = inputs_.conditions;
    record.currentR1 = CurrentThroughR1(LegsOf(record.r1, record.r2, c.topology), c);
    record.powerR1 = record.currentR1 * record.currentR1 * record.r1;
    record.powerR2 = record.current * record.current * record.r2;
}

void PairEvaluator::FillWorstCase(PairLegs legs, DesignRecord &record) const {
    const DividerConditions &c = inputs_.conditions;
    record.voutMin = LowestOutput(legs.gain.band, legs.reference.band, c);
    record.voutMax = HighestOutput(legs.gain.band, legs.reference.band, c);
}

// Each leg's spread from every part's own band: a single value's is its tolerance as before.
void PairEvaluator::FillRss(PairLegs legs, DesignRecord &record) const {
    const DividerConditions &c = inputs_.conditions;
    const RssReach reach = RssReachOf({legs.gain.nominal, legs.reference.nominal},
                                      {legs.gain.rssTolerance, legs.reference.rssTolerance}, c);
    const Interval worst{LowestOutput(legs.gain.band, legs.reference.band, c),
                         HighestOutput(legs.gain.band, legs.reference.band, c)};
    const Interval rss = RssRangeOf(record.vout, reach, worst);
    record.rssMin = rss.min;
    record.rssMax = rss.max;
}

} // namespace resivo::detail
