// Every refusal of the engine names the input it concerns and what is wrong with it, so that a
// user interface can point at the field or option the input came from.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

namespace resivo {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct Refusal {
    DesignInput input;
    InputFault fault;

    bool operator==(const Refusal &) const = default;
};

void PrintTo(const Refusal &refusal, std::ostream *out) {
    *out << "input " << static_cast<int>(refusal.input) << ", fault "
         << static_cast<int>(refusal.fault);
}

// The input and fault of the DesignInputError a call raises, or nothing when it raises none.
std::optional<Refusal> RefusalOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const DesignInputError &error) {
        return Refusal{error.Input(), error.Fault()};
    }
    return std::nullopt;
}

DividerConditions Regulator() {
    DividerConditions conditions;
    conditions.vref = 0.8;
    conditions.vrefRange = {0.792, 0.808};
    conditions.ipin = 1e-6;
    conditions.ipinRange = {0.0, 2e-6};
    return conditions;
}

DesignSearchInputs Search() {
    DesignSearchInputs inputs;
    inputs.r1Values = {1e3, 2e3, 4e3};
    inputs.r2Values = {1e3, 2e3};
    inputs.conditions = Regulator();
    inputs.target = 3.3;
    inputs.window = {3.0, 3.6};
    return inputs;
}

void ValidateConditionsWith(const std::function<void(DividerConditions &)> &change) {
    DividerConditions conditions = Regulator();
    change(conditions);
    ValidateConditions(conditions);
}

void FindDesignsWith(const std::function<void(DesignSearchInputs &)> &change) {
    DesignSearchInputs inputs = Search();
    change(inputs);
    FindDesigns(inputs);
}

struct InputCase {
    const char *name;
    std::function<void()> call;
    std::optional<Refusal> refusal; // nothing: the call is accepted
};

class DesignInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(DesignInputTest, NamesTheInputAndItsFault) {
    EXPECT_EQ(RefusalOf(GetParam().call), GetParam().refusal);
}

using Input = DesignInput;
using enum InputFault;

const InputCase InputCases[] = {
    // The regulator's conditions.
    {"UnknownTopology",
     [] { ValidateConditionsWith([](auto &c) { c.topology = static_cast<Topology>(7); }); },
     Refusal{Input::Topology, Unknown}},
    {"NaNReference", [] { ValidateConditionsWith([](auto &c) { c.vref = NaN; }); },
     Refusal{Input::Reference, NotFinite}},
    {"UnboundedReferenceRange",
     [] { ValidateConditionsWith([](auto &c) { c.vrefRange.max = Infinity; }); },
     Refusal{Input::ReferenceRange, NotFinite}},
    {"InvertedReferenceRange",
     [] { ValidateConditionsWith([](auto &c) {
              c.vrefRange = {0.9, 0.7};
          }); },
     Refusal{Input::ReferenceRange, Inverted}},
    {"ReferenceOutsideItsRange", [] { ValidateConditionsWith([](auto &c) { c.vref = 0.85; }); },
     Refusal{Input::Reference, Outside}},
    {"NegativeReference",
     [] {
         ValidateConditionsWith([](auto &c) {
             c.vref = -0.8;
             c.vrefRange = {-0.8, -0.8};
         });
     },
     Refusal{Input::Reference, Negative}},
    {"ReferenceRangeBelowZero",
     [] { ValidateConditionsWith([](auto &c) { c.vrefRange.min = -0.1; }); },
     Refusal{Input::ReferenceRange, Negative}},
    {"PinCurrentOutsideItsRange", [] { ValidateConditionsWith([](auto &c) { c.ipin = 3e-6; }); },
     Refusal{Input::PinCurrent, Outside}},
    {"InvertedPinCurrentRange",
     [] { ValidateConditionsWith([](auto &c) {
              c.ipinRange = {2e-6, 0.0};
          }); },
     Refusal{Input::PinCurrentRange, Inverted}},
    {"ZeroSigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = 0.0; }); },
     Refusal{Input::SigmaK, NotPositive}},
    {"NaNSigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = NaN; }); },
     Refusal{Input::SigmaK, NotFinite}},
    // normal draws truncated this near their centre would be redrawn for minutes, and a σ of
    // half-width ÷ 5e-324 is no number
    {"TinySigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = 1e-7; }); },
     Refusal{Input::SigmaK, OutOfBounds}},
    {"SubnormalSigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = 5e-324; }); },
     Refusal{Input::SigmaK, OutOfBounds}},
    {"SigmaJustBelowItsLeast",
     [] { ValidateConditionsWith([](auto &c) { c.sigmaK = std::nextafter(MinSigmaK, 0.0); }); },
     Refusal{Input::SigmaK, OutOfBounds}},
    {"LeastSigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = MinSigmaK; }); },
     std::nullopt},
    {"GreatestSigma", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = MaxSigmaK; }); },
     std::nullopt},
    {"SigmaAboveItsGreatest", [] { ValidateConditionsWith([](auto &c) { c.sigmaK = 1e300; }); },
     Refusal{Input::SigmaK, OutOfBounds}},
    {"MonteCarloWithTinySigma",
     [] {
         DividerConditions conditions = Regulator();
         conditions.sigmaK = 1e-7;
         RunMonteCarlo(1e4, 1e4, {0.01, 0.01}, conditions, {1000, 1, Distribution::Normal});
     },
     Refusal{Input::SigmaK, OutOfBounds}},
    {"NegativeToleranceOfR1",
     [] {
         ValidateTolerances({-0.01, 0.01});
     },
     Refusal{Input::ToleranceR1, OutOfBounds}},
    {"WholeToleranceOfR2",
     [] {
         ValidateTolerances({0.01, 1.0});
     },
     Refusal{Input::ToleranceR2, OutOfBounds}},

    // One pair: the reference leg divides, the gain leg may be zero.
    {"FeedbackWithoutR2", [] { ValidateResistances(1e3, 0.0, Topology::Feedback); },
     Refusal{Input::R2, NotPositive}},
    {"FeedbackFollower", [] { ValidateResistances(0.0, 1e3, Topology::Feedback); }, std::nullopt},
    {"FeedbackWithNegativeR1", [] { ValidateResistances(-1e3, 1e3, Topology::Feedback); },
     Refusal{Input::R1, Negative}},
    {"AdjustWithoutR1", [] { ValidateResistances(0.0, 1e3, Topology::Adjust); },
     Refusal{Input::R1, NotPositive}},
    {"AdjustFollower", [] { ValidateResistances(1e3, 0.0, Topology::Adjust); }, std::nullopt},
    {"AdjustWithNegativeR2", [] { ValidateResistances(1e3, -1.0, Topology::Adjust); },
     Refusal{Input::R2, Negative}},
    {"InfiniteR2", [] { ValidateResistances(1e3, Infinity, Topology::Feedback); },
     Refusal{Input::R2, NotFinite}},
    {"R1FarBelowAMilliohm", [] { ValidateResistances(1e-300, 1.0, Topology::Feedback); },
     Refusal{Input::R1, OutOfBounds}},
    {"R2AboveATeraohm", [] { ValidateResistances(1e3, 1e300, Topology::Adjust); },
     Refusal{Input::R2, OutOfBounds}},
    {"PairAtTheEnds", [] { ValidateResistances(1e12, 1e-3, Topology::Feedback); }, std::nullopt},

    // A search.
    {"NoCandidatesForR1", [] { FindDesignsWith([](auto &in) { in.r1Values.clear(); }); },
     Refusal{Input::R1Candidates, Empty}},
    {"ZeroCandidateForR2", [] { FindDesignsWith([](auto &in) { in.r2Values.front() = 0.0; }); },
     Refusal{Input::R2Candidates, NotPositive}},
    {"InfiniteCandidateForR1",
     [] { FindDesignsWith([](auto &in) { in.r1Values.back() = Infinity; }); },
     Refusal{Input::R1Candidates, NotFinite}},
    {"CandidatesForR2Descending",
     [] { FindDesignsWith([](auto &in) {
              in.r2Values = {2e3, 1e3};
          }); },
     Refusal{Input::R2Candidates, NotAscending}},
    {"TargetOutsideWindow", [] { FindDesignsWith([](auto &in) { in.target = 4.0; }); },
     Refusal{Input::Target, Outside}},
    {"NaNTarget", [] { FindDesignsWith([](auto &in) { in.target = NaN; }); },
     Refusal{Input::Target, NotFinite}},
    {"UnboundedWindow", [] { FindDesignsWith([](auto &in) { in.window.min = -Infinity; }); },
     Refusal{Input::Window, NotFinite}},
    {"CandidateBelowAMilliohm",
     [] { FindDesignsWith([](auto &in) { in.r1Values.front() = 1e-4; }); },
     Refusal{Input::R1Candidates, OutOfBounds}},
    {"CandidateAboveATeraohm", [] { FindDesignsWith([](auto &in) { in.r2Values.back() = 2e12; }); },
     Refusal{Input::R2Candidates, OutOfBounds}},
    {"WindowOfNoWidth",
     [] {
         FindDesignsWith([](auto &in) {
             in.target = 3.3;
             in.window = {3.3, 3.3};
         });
     },
     Refusal{Input::Window, Empty}},
    {"InvertedWindow", [] { FindDesignsWith([](auto &in) {
                                in.window = {3.6, 3.0};
                            }); },
     Refusal{Input::Window, Inverted}},
    {"UnknownCriterion",
     [] { FindDesignsWith([](auto &in) { in.criterion = static_cast<Criterion>(7); }); },
     Refusal{Input::Criterion, Unknown}},
    {"UnknownRanking",
     [] { FindDesignsWith([](auto &in) { in.ranking = static_cast<Ranking>(7); }); },
     Refusal{Input::Ranking, Unknown}},
    {"YieldRankingOfWorstCase",
     [] { FindDesignsWith([](auto &in) { in.ranking = Ranking::Yield; }); },
     Refusal{Input::Ranking, Conflict}},
    {"YieldAboveOne", [] { FindDesignsWith([](auto &in) { in.minYield = 1.5; }); },
     Refusal{Input::MinYield, OutOfBounds}},
    {"TopOfZero", [] { FindDesignsWith([](auto &in) { in.top = 0; }); },
     Refusal{Input::Top, NotPositive}},
    {"YieldWithoutDraws",
     [] {
         FindDesignsWith([](auto &in) {
             in.criterion = Criterion::Yield;
             in.monteCarlo.draws = 0;
         });
     },
     Refusal{Input::Draws, NotPositive}},
    {"YieldWithTooManyDraws",
     [] {
         FindDesignsWith([](auto &in) {
             in.criterion = Criterion::Yield;
             in.monteCarlo.draws = MaxYieldDraws + 1;
         });
     },
     Refusal{Input::Draws, OutOfBounds}},
    {"TooManyThreads", [] { FindDesignsWith([](auto &in) { in.threads = MaxSearchThreads + 1; }); },
     Refusal{Input::Threads, OutOfBounds}},
    {"MostThreadsAndDraws",
     [] {
         DesignSearchInputs inputs = Search();
         inputs.criterion = Criterion::Yield;
         inputs.monteCarlo.draws = MaxYieldDraws;
         inputs.threads = MaxSearchThreads;
         ValidateSearch(inputs);
     },
     std::nullopt},
    {"YieldOfUnknownDistribution",
     [] {
         FindDesignsWith([](auto &in) {
             in.criterion = Criterion::Yield;
             in.monteCarlo.distribution = static_cast<Distribution>(7);
         });
     },
     Refusal{Input::Distribution, Unknown}},
    {"InvertedCurrentLimit",
     [] { FindDesignsWith([](auto &in) {
              in.limits.current = Interval{1e-3, 1e-4};
          }); },
     Refusal{Input::CurrentLimit, Inverted}},
    {"InvertedTotalLimit",
     [] { FindDesignsWith([](auto &in) {
              in.limits.total = Interval{2e3, 1e3};
          }); },
     Refusal{Input::TotalLimit, Inverted}},
    {"NegativeCurrentRatio",
     [] { FindDesignsWith([](auto &in) { in.limits.minCurrentRatio = -1.0; }); },
     Refusal{Input::MinCurrentRatio, Negative}},
    {"UnboundedCurrentRatio",
     [] { FindDesignsWith([](auto &in) { in.limits.minCurrentRatio = Infinity; }); },
     Refusal{Input::MinCurrentRatio, NotFinite}},
    {"ConditionsOfASearch", [] { FindDesignsWith([](auto &in) { in.conditions.sigmaK = -1.0; }); },
     Refusal{Input::SigmaK, NotPositive}},
    {"StreamedRanking",
     [] {
         DesignSearchInputs inputs = Search();
         inputs.ranking = Ranking::Error;
         StreamDesigns(inputs, [](const DesignRecord &) { return true; });
     },
     Refusal{Input::Ranking, Conflict}},

    // A Monte Carlo run.
    {"MonteCarloWithoutDraws",
     [] {
         RunMonteCarlo(1e3, 1e3, {0.01, 0.01}, Regulator(), {0, 1});
     },
     Refusal{Input::Draws, NotPositive}},
    // more draws than a run takes: refused before anything is drawn or reserved
    {"MonteCarloWithTooManyDraws",
     [] {
         RunMonteCarlo(1e3, 1e3, {0.01, 0.01}, Regulator(), {MaxMonteCarloDraws + 1, 1});
     },
     Refusal{Input::Draws, OutOfBounds}},
    {"MonteCarloWithAllTheDraws",
     [] {
         RunMonteCarlo(1e3, 1e3, {0.01, 0.01}, Regulator(),
                       {std::numeric_limits<std::uint64_t>::max(), 1});
     },
     Refusal{Input::Draws, OutOfBounds}},
    {"MonteCarloOfUnknownDistribution",
     [] {
         RunMonteCarlo(1e3, 1e3, {0.01, 0.01}, Regulator(), {10, 1, static_cast<Distribution>(7)});
     },
     Refusal{Input::Distribution, Unknown}},
    {"MonteCarloInvertedWindow",
     [] {
         MonteCarloYield(1e3, 1e3, {0.01, 0.01}, Regulator(), {10, 1}, {2.0, 1.0});
     },
     Refusal{Input::Window, Inverted}},

    // Series values and texts.
    {"UnboundedSeriesRange", [] { SeriesValues(ESeries::E24, 1.0, Infinity); },
     Refusal{Input::ResistanceRange, NotFinite}},
    {"InvertedSeriesRange", [] { SeriesValues(ESeries::E24, 10.0, 1.0); },
     Refusal{Input::ResistanceRange, Inverted}},
    {"SeriesRangeBelowAMilliohm", [] { SeriesValues(ESeries::E24, 1e-4, 1.0); },
     Refusal{Input::ResistanceRange, OutOfBounds}},
    {"RkmOfZero", [] { FormatRkm(0.0); }, Refusal{Input::FormattedValue, NotPositive}},
    {"NoDigits", [] { FormatRkm(4700.0, 0); }, Refusal{Input::SignificantDigits, OutOfBounds}},
};

INSTANTIATE_TEST_SUITE_P(Validations, DesignInputTest, testing::ValuesIn(InputCases),
                         [](const testing::TestParamInfo<InputCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace resivo
