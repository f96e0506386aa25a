#include "calc/calc.h"
#include "design/design.h"
#include "design/detail/OrderedChunks.h"

#include "../calc/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace resivo {
namespace {

using namespace detail; // the engine's internals under test

using test::ErrorMessageOf;

// 3.3 V ± 5% from 0.8 V ± 1% with E96 from 1 kΩ to 100 kΩ: a few hundred pairs.
DesignSearchInputs TypicalInputs() {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E96, 1e3, 100e3);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions.vref = 0.8;
    inputs.conditions.vrefRange = {0.792, 0.808};
    inputs.target = 3.3;
    inputs.window = {3.3 * 0.95, 3.3 * 1.05};
    return inputs;
}

// A small yield search: E24 from 1 kΩ to 10 kΩ, few draws.
DesignSearchInputs YieldInputs() {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = SeriesValues(ESeries::E24, 1e3, 10e3);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.05, 0.05};
    inputs.window = {3.0, 3.6};
    inputs.criterion = Criterion::Yield;
    inputs.minYield = 0.9;
    inputs.monteCarlo = {200, 17, Distribution::Normal};
    return inputs;
}

bool Same(const DesignRecord &a, const DesignRecord &b) {
    const auto bits = [](double x) {
        return std::bit_cast<std::uint64_t>(x);
    };
    return bits(a.r1) == bits(b.r1) && bits(a.r2) == bits(b.r2) && bits(a.vout) == bits(b.vout) &&
           bits(a.voutMin) == bits(b.voutMin) && bits(a.voutMax) == bits(b.voutMax) &&
           bits(a.rssMin) == bits(b.rssMin) && bits(a.rssMax) == bits(b.rssMax) &&
           bits(a.yield) == bits(b.yield) && bits(a.current) == bits(b.current) &&
           bits(a.error) == bits(b.error);
}

bool SameRecords(const std::vector<DesignRecord> &a, const std::vector<DesignRecord> &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto &x, const auto &y) { return Same(x, y); });
}

bool BeforeInPairOrder(const DesignRecord &a, const DesignRecord &b) {
    return a.r1 < b.r1 || (a.r1 == b.r1 && a.r2 < b.r2);
}

double KeyOf(const DesignRecord &record, Ranking ranking) {
    switch (ranking) {
    case Ranking::Order:
        return 0.0;
    case Ranking::Error:
        return std::fabs(record.error);
    case Ranking::Spread:
        return record.voutMax - record.voutMin;
    case Ranking::Current:
        return record.current;
    case Ranking::Yield:
        return -record.yield;
    case Ranking::Score:
    case Ranking::Parts:
        break; // see ExactRankingTest
    }
    return 0.0;
}

// Figures of these series' pairs that differ at all differ by far more than their doubles'
// rounding, so figures this close are the equal ones.
bool Close(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::max({std::fabs(a), std::fabs(b), 1.0});
}
bool CloseCurrents(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Ties of a ranking's figure go to the lower current, then to the pair order; the pair order's
// and the current ranking's ties to the pair order.
bool BeforeInTie(const DesignRecord &a, const DesignRecord &b, Ranking ranking) {
    if (ranking != Ranking::Current && ranking != Ranking::Order &&
        !CloseCurrents(a.current, b.current)) {
        return a.current < b.current;
    }
    return BeforeInPairOrder(a, b);
}

struct InvalidSearch {
    const char *name;
    std::function<void(DesignSearchInputs &)> change;
    const char *message;
};

class DesignSearchValidationTest : public testing::TestWithParam<InvalidSearch> {};

TEST_P(DesignSearchValidationTest, RefusesBeforeTheFirstRecord) {
    DesignSearchInputs inputs = TypicalInputs();
    GetParam().change(inputs);
    int records = 0;
    EXPECT_EQ(ErrorMessageOf([&] {
                  StreamDesigns(inputs, [&records](const DesignRecord &) { return ++records; });
              }),
              GetParam().message);
    EXPECT_EQ(records, 0);
    EXPECT_EQ(ErrorMessageOf([&] { FindDesigns(inputs); }), GetParam().message);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Inputs, DesignSearchValidationTest,
    testing::Values(
        InvalidSearch{"NoR1", [](auto &in) { in.r1Values.clear(); },
                      "there are no candidates for R1"},
        InvalidSearch{"R2Descending", [](auto &in) { std::swap(in.r2Values[3], in.r2Values[4]); },
                      "the candidates for R2 must be strictly ascending"},
        InvalidSearch{"R2Twice", [](auto &in) { in.r2Values[4] = in.r2Values[3]; },
                      "the candidates for R2 must be strictly ascending"},
        InvalidSearch{"ZeroR1", [](auto &in) { in.r1Values.front() = 0.0; },
                      "every candidate for R1 must be a positive number"},
        InvalidSearch{"InfiniteR2", [](auto &in) { in.r2Values.back() = Infinity; },
                      "every candidate for R2 must be a positive number"},
        InvalidSearch{"TargetOutsideWindow", [](auto &in) { in.target = 4.0; },
                      "the window must contain the target"},
        InvalidSearch{"UnboundedWindow", [](auto &in) { in.window.max = Infinity; },
                      "the target and its window must be finite"},
        InvalidSearch{"InvertedWindow",
                      [](auto &in) {
                          in.window = {3.4, 3.2};
                      },
                      "the window must not end below its start"},
        InvalidSearch{"YieldRankingOfWorstCase", [](auto &in) { in.ranking = Ranking::Yield; },
                      "a ranking by yield needs the yield criterion"},
        InvalidSearch{"YieldAboveOne", [](auto &in) { in.minYield = 1.5; },
                      "the yield must lie between 0 and 1"},
        InvalidSearch{"TopOfZero", [](auto &in) { in.top = 0; }, "a top of 0 keeps nothing"},
        InvalidSearch{"YieldWithoutDraws",
                      [](auto &in) {
                          in.criterion = Criterion::Yield;
                          in.monteCarlo.draws = 0;
                      },
                      "a yield needs at least one draw"},
        InvalidSearch{"NegativeTolerance", [](auto &in) { in.tolerances.r2 = -0.01; },
                      "the tolerance of R2 must be at least 0 and below 1"},
        InvalidSearch{"InvertedTotal",
                      [](auto &in) {
                          in.limits.total = Interval{2e3, 1e3};
                      },
                      "the R1 + R2 limit must not end below its start"},
        InvalidSearch{"NegativeCurrentRatio", [](auto &in) { in.limits.minCurrentRatio = -1.0; },
                      "the ratio of divider current to pin current must be a number of at "
                      "least 0"},
        InvalidSearch{"ZeroReference",
                      [](auto &in) {
                          in.conditions.vref = 0.0;
                          in.conditions.vrefRange = {0.0, 0.0};
                      },
                      "Floating point division by zero"},
        InvalidSearch{"ZeroReferenceWithPinCurrent",
                      [](auto &in) {
                          in.conditions.vref = 0.0;
                          in.conditions.vrefRange = {0.0, 0.0};
                          in.conditions.ipin = 1e-6;
                          in.conditions.ipinRange = {1e-6, 1e-6};
                      },
                      "Floating point division by zero"}),
    [](const testing::TestParamInfo<InvalidSearch> &info) { return info.param.name; });

TEST(DesignSearchStreaming, RefusesARankingOtherThanPairOrder) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.ranking = Ranking::Error;
    EXPECT_EQ(
        ErrorMessageOf([&] { StreamDesigns(inputs, [](const DesignRecord &) { return true; }); }),
        "only the pair order can be streamed");
}

// A caller that has checked the inputs itself gets the very same records without the checks
// running again; checked or not, both ways agree for every ranking.
TEST(DesignSearchInputChecks, DoneGivesTheRecordsOfRun) {
    DesignSearchInputs inputs = TypicalInputs();
    const auto same = [](const DesignRecord &a, const DesignRecord &b) {
        return a.r1 == b.r1 && a.r2 == b.r2 && a.vout == b.vout && a.voutMin == b.voutMin &&
               a.voutMax == b.voutMax;
    };
    for (const Ranking ranking : {Ranking::Order, Ranking::Error, Ranking::Spread}) {
        inputs.ranking = ranking;
        const std::vector<DesignRecord> checked = FindDesigns(inputs);
        const std::vector<DesignRecord> unchecked = FindDesigns(inputs, {}, InputChecks::Done);
        ASSERT_FALSE(checked.empty());
        EXPECT_TRUE(std::ranges::equal(checked, unchecked, same));
    }
    inputs.ranking = Ranking::Order;
    std::vector<DesignRecord> streamed;
    StreamDesigns(
        inputs,
        [&](const DesignRecord &record) {
            streamed.push_back(record);
            return true;
        },
        {}, InputChecks::Done);
    EXPECT_TRUE(std::ranges::equal(FindDesigns(inputs), streamed, same));
}

TEST(DesignSearchArithmetic, RaisesOverflowInsteadOfListingAnInfiniteOutput) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = {1e12};
    inputs.r2Values = {1e-3};
    inputs.conditions.ipin = 1e297;
    inputs.conditions.ipinRange = {1e297, 1e297};
    inputs.target = 1.0;
    inputs.window = {0.0, 1e300};
    for (const Criterion criterion : {Criterion::WorstCase, Criterion::Rss}) {
        inputs.criterion = criterion;
        EXPECT_EQ(ErrorMessageOf([&] { FindDesigns(inputs); }), "Floating point overflow");
    }
}

// Every output of the search is finite, also at the far ends of the candidate range.
TEST(DesignSearchArithmetic, ListsOnlyFiniteFigures) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = SeriesValues(ESeries::E6, LowestResistance, HighestResistance);
    inputs.r2Values = inputs.r1Values;
    inputs.conditions.ipin = 1e-6;
    inputs.conditions.ipinRange = {-1e-6, 2e-6};
    inputs.window = {-1e300, 1e300};
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_FALSE(records.empty());
    for (const DesignRecord &r : records) {
        for (const double figure :
             {r.vout, r.voutMin, r.voutMax, r.error, r.current, r.rssMin, r.rssMax, r.yield}) {
            ASSERT_TRUE(std::isfinite(figure)) << r.r1 << ", " << r.r2;
        }
    }
}

struct LimitCase {
    const char *name;
    DesignLimits limits;
    std::function<bool(const DesignRecord &)> holds;
};

class DesignSearchLimitTest : public testing::TestWithParam<LimitCase> {};

// The pin current of 2 µA makes the current ratio bite: R2's current must be 50 µA or more.
TEST_P(DesignSearchLimitTest, KeepsExactlyTheRecordsThatMeetTheLimit) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.conditions.ipin = 2e-6;
    inputs.conditions.ipinRange = {1e-6, 3e-6};
    const std::vector<DesignRecord> unlimited = FindDesigns(inputs);
    inputs.limits = GetParam().limits;
    const std::vector<DesignRecord> limited = FindDesigns(inputs);
    std::vector<DesignRecord> expected;
    std::copy_if(unlimited.begin(), unlimited.end(), std::back_inserter(expected),
                 GetParam().holds);
    EXPECT_TRUE(SameRecords(limited, expected));
    EXPECT_LT(limited.size(), unlimited.size());
    EXPECT_FALSE(limited.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DesignSearchLimitTest,
    testing::Values(LimitCase{"Current",
                              {Interval{50e-6, 200e-6}, std::nullopt, std::nullopt},
                              [](const DesignRecord &r) {
                                  return r.current >= 50e-6 && r.current <= 200e-6;
                              }},
                    LimitCase{"Total",
                              {std::nullopt, Interval{20e3, 60e3}, std::nullopt},
                              [](const DesignRecord &r) {
                                  return r.r1 + r.r2 >= 20e3 && r.r1 + r.r2 <= 60e3;
                              }},
                    LimitCase{"CurrentRatio",
                              {std::nullopt, std::nullopt, 25.0},
                              // for every pin current of the range: the largest is 3 µA
                              [](const DesignRecord &r) {
                                  return r.current / 3e-6 >= 25.0;
                              }}),
    [](const testing::TestParamInfo<LimitCase> &info) { return info.param.name; });

TEST(DesignSearchCurrent, IsTheCurrentThroughR2InBothTopologies) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.conditions.ipin = 2e-6;
    inputs.conditions.ipinRange = {2e-6, 2e-6};
    for (const Topology topology : {Topology::Feedback, Topology::Adjust}) {
        inputs.conditions.topology = topology;
        const std::vector<DesignRecord> records = FindDesigns(inputs);
        ASSERT_FALSE(records.empty());
        for (const DesignRecord &r : records) {
            const PairAnalysis a = AnalysePair(r.r1, r.r2, inputs.tolerances, inputs.conditions);
            EXPECT_EQ(r.current, a.currentR2);
            EXPECT_EQ(r.vout, a.vout);
        }
    }
}

// What a resistor's rating is checked against: R1's signed current and both dissipations, as
// the pair's own analysis gives them, on every path a record takes (streamed, ranked, drawn on
// the workers).
TEST(DesignSearchDissipation, IsThePairsAnalysisInBothTopologies) {
    for (const Topology topology : {Topology::Feedback, Topology::Adjust}) {
        for (const Criterion criterion : {Criterion::WorstCase, Criterion::Yield}) {
            DesignSearchInputs inputs =
                criterion == Criterion::Yield ? YieldInputs() : TypicalInputs();
            inputs.conditions.ipin = -3e-6;
            inputs.conditions.ipinRange = {-3e-6, -3e-6};
            inputs.conditions.topology = topology;
            for (const Ranking ranking : {Ranking::Order, Ranking::Error}) {
                inputs.ranking = ranking;
                inputs.top =
                    ranking == Ranking::Error ? std::optional<std::size_t>(5) : std::nullopt;
                const std::vector<DesignRecord> records = FindDesigns(inputs);
                ASSERT_FALSE(records.empty());
                for (const DesignRecord &r : records) {
                    const PairAnalysis a =
                        AnalysePair(r.r1, r.r2, inputs.tolerances, inputs.conditions);
                    EXPECT_EQ(r.currentR1, a.currentR1);
                    EXPECT_EQ(r.powerR1, a.powerR1);
                    EXPECT_EQ(r.powerR2, a.powerR2);
                }
            }
        }
    }
}

struct RankingCase {
    const char *name;
    Ranking ranking;
    Criterion criterion;
};

class DesignSearchRankingTest : public testing::TestWithParam<RankingCase> {
protected:
    DesignSearchInputs Inputs() const {
        DesignSearchInputs inputs =
            GetParam().criterion == Criterion::Yield ? YieldInputs() : TypicalInputs();
        inputs.criterion = GetParam().criterion;
        inputs.ranking = GetParam().ranking;
        return inputs;
    }
};

TEST_P(DesignSearchRankingTest, ListsTheRecordsByTheirKeyWithTiesByCurrentThenPairOrder) {
    const std::vector<DesignRecord> records = FindDesigns(Inputs());
    ASSERT_GT(records.size(), 10U);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const double before = KeyOf(records[i - 1], GetParam().ranking);
        const double after = KeyOf(records[i], GetParam().ranking);
        ASSERT_TRUE(before <= after || Close(before, after)) << "record " << i;
        if (Close(before, after)) {
            EXPECT_TRUE(BeforeInTie(records[i - 1], records[i], GetParam().ranking))
                << "record " << i;
        }
    }
}

TEST_P(DesignSearchRankingTest, KeepsOfTheTopExactlyThePrefixOfTheFullRanking) {
    DesignSearchInputs inputs = Inputs();
    const std::vector<DesignRecord> all = FindDesigns(inputs);
    // a top below, at and beyond the records found, up to the largest count there is
    for (const std::size_t top : {std::size_t{1}, std::size_t{7}, all.size() - 1, all.size(),
                                  all.size() + 5, std::numeric_limits<std::size_t>::max()}) {
        inputs.top = top;
        const std::vector<DesignRecord> best = FindDesigns(inputs);
        const std::vector<DesignRecord> prefix(
            all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(top, all.size())));
        EXPECT_TRUE(SameRecords(best, prefix)) << "top " << top;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rankings, DesignSearchRankingTest,
    testing::Values(RankingCase{"Order", Ranking::Order, Criterion::WorstCase},
                    RankingCase{"Error", Ranking::Error, Criterion::WorstCase},
                    RankingCase{"Spread", Ranking::Spread, Criterion::WorstCase},
                    // the current through R2 depends on R2 alone: ties everywhere
                    RankingCase{"Current", Ranking::Current, Criterion::WorstCase},
                    RankingCase{"ErrorRss", Ranking::Error, Criterion::Rss},
                    RankingCase{"Yield", Ranking::Yield, Criterion::Yield},
                    RankingCase{"CurrentYield", Ranking::Current, Criterion::Yield}),
    [](const testing::TestParamInfo<RankingCase> &info) { return info.param.name; });

TEST(DesignSearchCriteria, RssAcceptsWhatTheWorstCaseDoesAndMore) {
    DesignSearchInputs inputs = TypicalInputs();
    const std::vector<DesignRecord> worst = FindDesigns(inputs);
    inputs.criterion = Criterion::Rss;
    const std::vector<DesignRecord> rss = FindDesigns(inputs);
    EXPECT_GT(rss.size(), worst.size());
    for (const DesignRecord &r : worst) {
        EXPECT_TRUE(std::any_of(rss.begin(), rss.end(), [&r](const DesignRecord &x) {
            return x.r1 == r.r1 && x.r2 == r.r2;
        }));
    }
    for (const DesignRecord &r : rss) {
        EXPECT_GE(r.rssMin, inputs.window.min);
        EXPECT_LE(r.rssMax, inputs.window.max);
    }
}

TEST(DesignSearchCriteria, YieldOfOneForEveryPairWhoseWorstCaseFits) {
    DesignSearchInputs inputs = YieldInputs();
    inputs.minYield = 1.0;
    const std::vector<DesignRecord> byYield = FindDesigns(inputs);
    inputs.criterion = Criterion::WorstCase;
    const std::vector<DesignRecord> byWorstCase = FindDesigns(inputs);
    ASSERT_FALSE(byWorstCase.empty());
    EXPECT_GE(byYield.size(), byWorstCase.size());
    for (const DesignRecord &r : byYield) {
        EXPECT_EQ(r.yield, 1.0);
    }
}

// A yield equal to minYield passes and one a step below fails, also when the draws stop early.
TEST(DesignSearchCriteria, AcceptsAYieldEqualToTheMinimumAndNothingBelow) {
    DesignSearchInputs inputs = YieldInputs();
    inputs.window = {3.25, 3.35};
    inputs.minYield = 0.0;
    const std::vector<DesignRecord> all = FindDesigns(inputs);
    const auto partial = std::find_if(all.begin(), all.end(), [](const DesignRecord &r) {
        return r.yield > 0.3 && r.yield < 0.95;
    });
    ASSERT_NE(partial, all.end());
    const auto contains = [&partial](const std::vector<DesignRecord> &records) {
        return std::any_of(records.begin(), records.end(), [&partial](const DesignRecord &r) {
            return r.r1 == partial->r1 && r.r2 == partial->r2;
        });
    };
    EXPECT_EQ(partial->yield, MonteCarloYield(partial->r1, partial->r2, inputs.tolerances,
                                              inputs.conditions, inputs.monteCarlo, inputs.window));
    inputs.minYield = partial->yield;
    EXPECT_TRUE(contains(FindDesigns(inputs)));
    inputs.minYield = std::nextafter(partial->yield, 1.0);
    EXPECT_FALSE(contains(FindDesigns(inputs)));
}

TEST(DesignSearchAdjust, FindsDividersForAThreeTerminalRegulator) {
    // 5 V from 1.25 V with 50 µA (up to 100 µA) out of the adjust pin into the node
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = SeriesValues(ESeries::E24, 100, 1e3);
    inputs.r2Values = SeriesValues(ESeries::E24, 100, 10e3);
    inputs.conditions = {Topology::Adjust, 1.25, {1.2, 1.3}, 50e-6, {20e-6, 100e-6}, 3.0};
    inputs.target = 5.0;
    inputs.window = {4.5, 5.5};
    inputs.ranking = Ranking::Error;
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_FALSE(records.empty());
    // 1.25 V × (1 + 1500 ÷ 510) + 50 µA × 1.5 kΩ = 5.0015 V
    EXPECT_EQ(records.front().r1, 510);
    EXPECT_EQ(records.front().r2, 1500);
    for (const DesignRecord &r : records) {
        EXPECT_GE(r.voutMin, 4.5);
        EXPECT_LE(r.voutMax, 5.5);
    }
}

struct StreamCase {
    const char *name;
    std::function<DesignSearchInputs()> inputs;
};

class DesignSearchStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(DesignSearchStreamTest, StopsAsSoonAsTheSinkSaysSo) {
    const DesignSearchInputs inputs = GetParam().inputs();
    const std::vector<DesignRecord> all = FindDesigns(inputs);
    ASSERT_GT(all.size(), 5U);
    std::vector<DesignRecord> taken;
    StreamDesigns(inputs, [&taken](const DesignRecord &record) {
        taken.push_back(record);
        return taken.size() < 5;
    });
    EXPECT_TRUE(SameRecords(taken, std::vector<DesignRecord>(all.begin(), all.begin() + 5)));
}

TEST_P(DesignSearchStreamTest, TellsProgressRisingToOne) {
    std::vector<double> told;
    StreamDesigns(
        GetParam().inputs(), [](const DesignRecord &) { return true; },
        [&told](double fraction) { told.push_back(fraction); });
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.front(), 0.0);
    EXPECT_EQ(told.back(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Searches, DesignSearchStreamTest,
                         testing::Values(StreamCase{"WorstCase", TypicalInputs},
                                         StreamCase{"YieldOnFourThreads",
                                                    [] {
                                                        DesignSearchInputs inputs = YieldInputs();
                                                        inputs.threads = 4;
                                                        return inputs;
                                                    }}),
                         [](const testing::TestParamInfo<StreamCase> &info) {
                             return info.param.name;
                         });

TEST(DesignSearchThreads, GiveTheSameYieldRecordsOnOneThreadAsOnSeveral) {
    for (const Distribution distribution : {Distribution::Uniform, Distribution::Normal}) {
        DesignSearchInputs inputs = YieldInputs();
        inputs.monteCarlo.distribution = distribution;
        inputs.threads = 1;
        const std::vector<DesignRecord> single = FindDesigns(inputs);
        ASSERT_GT(single.size(), 10U);
        for (const unsigned threads : {2U, 4U, 0U}) {
            inputs.threads = threads;
            EXPECT_TRUE(SameRecords(FindDesigns(inputs), single)) << threads << " threads";
        }
    }
}

// A yield search as the threads see it: the gates one thread passes pairs over by (a top by
// error, a streamed top's stop) are shared with the workers ahead of their draws, and none of
// that may show in the records, their order or their figures.
struct ThreadCountCase {
    const char *name;
    std::function<DesignSearchInputs()> inputs;
};

// E96 from 1 kΩ to 1 MΩ, 3.3 V from 0.8 V ± 1% with 1% parts in 3.234 V to 3.366 V, 20,000
// draws, any yield: every pair is a candidate, and nearly every one near 3.3 V draws.
DesignSearchInputs WideAnyYieldInputs(Ranking ranking, std::optional<std::size_t> top) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = SeriesValues(ESeries::E96, 1e3, 1e6);
    inputs.r2Values = inputs.r1Values;
    inputs.window = {3.234, 3.366};
    inputs.criterion = Criterion::Yield;
    inputs.minYield = 0.0;
    inputs.monteCarlo = {20000, 1, Distribution::Normal};
    inputs.ranking = ranking;
    inputs.top = top;
    return inputs;
}

DesignSearchInputs SmallYieldInputs(Ranking ranking, std::optional<std::size_t> top,
                                    double minYield) {
    DesignSearchInputs inputs = YieldInputs();
    inputs.ranking = ranking;
    inputs.top = top;
    inputs.minYield = minYield;
    return inputs;
}

class ThreadCountTest : public testing::TestWithParam<ThreadCountCase> {};

TEST_P(ThreadCountTest, GivesTheRecordsOfOneThreadOnEveryThreadCount) {
    DesignSearchInputs inputs = GetParam().inputs();
    inputs.threads = 1;
    const std::vector<DesignRecord> single = FindDesigns(inputs);
    ASSERT_FALSE(single.empty());
    for (const unsigned threads : {2U, 4U, 15U, 0U}) {
        inputs.threads = threads;
        EXPECT_TRUE(SameRecords(FindDesigns(inputs), single)) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, ThreadCountTest,
    testing::Values(ThreadCountCase{"WideByErrorTop5AnyYield",
                                    [] {
                                        return WideAnyYieldInputs(Ranking::Error, 5);
                                    }},
                    ThreadCountCase{"WideInOrderTop3AnyYield",
                                    [] {
                                        return WideAnyYieldInputs(Ranking::Order, 3);
                                    }},
                    ThreadCountCase{"ByErrorTop1AnyYield",
                                    [] {
                                        return SmallYieldInputs(Ranking::Error, 1, 0.0);
                                    }},
                    ThreadCountCase{"ByErrorTop5",
                                    [] {
                                        return SmallYieldInputs(Ranking::Error, 5, 0.9);
                                    }},
                    ThreadCountCase{"ByErrorAll",
                                    [] {
                                        return SmallYieldInputs(Ranking::Error, {}, 0.9);
                                    }},
                    ThreadCountCase{"InOrderTop7",
                                    [] {
                                        return SmallYieldInputs(Ranking::Order, 7, 0.9);
                                    }},
                    ThreadCountCase{"ByYieldTop10",
                                    [] {
                                        return SmallYieldInputs(Ranking::Yield, 10, 0.5);
                                    }},
                    ThreadCountCase{"BySpreadAnyYield",
                                    [] {
                                        return SmallYieldInputs(Ranking::Spread, {}, 0.0);
                                    }},
                    ThreadCountCase{"ByCurrentTop4WithATotalLimit",
                                    [] {
                                        DesignSearchInputs inputs =
                                            SmallYieldInputs(Ranking::Current, 4, 0.0);
                                        inputs.limits.total = Interval{5e3, 15e3};
                                        return inputs;
                                    }},
                    ThreadCountCase{"ByErrorTop3WithACurrentLimit",
                                    [] {
                                        DesignSearchInputs inputs =
                                            SmallYieldInputs(Ranking::Error, 3, 0.0);
                                        inputs.limits.current = Interval{300e-6, 1e-3};
                                        return inputs;
                                    }}),
    [](const testing::TestParamInfo<ThreadCountCase> &info) { return info.param.name; });

// Four E192 pairs of 1 kΩ … 100 kΩ give exactly 5 V from 1.25 V (R1 = 3 × R2), an error of 0
// each; the top of three keeps the ones of the lowest current, which come last in pair order. A
// gate that passes over a tie of the top's worst error once the top is full (as the workers'
// gates did before ties went by the current) would drop 31.2k/10.4k.
TEST(DesignSearchThreads, ExactTiesOfATopByErrorGoToTheLowerCurrentOnEveryThreadCount) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E192, 1e3, 100e3);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.005, 0.005};
    inputs.conditions.vref = 1.25;
    inputs.conditions.vrefRange = {1.25, 1.25};
    inputs.target = 5.0;
    inputs.window = {4.9, 5.1};
    inputs.criterion = Criterion::Yield;
    inputs.minYield = 0.0;
    inputs.monteCarlo = {200, 3, Distribution::Normal};
    inputs.ranking = Ranking::Error;
    inputs.top = 3;
    const std::vector<std::pair<double, double>> expected{
        {31200, 10400}, {11100, 3700}, {10200, 3400}};
    for (const unsigned threads : {1U, 2U, 4U, 15U, 0U}) {
        inputs.threads = threads;
        const std::vector<DesignRecord> records = FindDesigns(inputs);
        ASSERT_EQ(records.size(), expected.size()) << threads << " threads";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(records[i].r1, expected[i].first) << threads << " threads, record " << i;
            EXPECT_EQ(records[i].r2, expected[i].second) << threads << " threads, record " << i;
            EXPECT_EQ(records[i].error, 0.0) << threads << " threads, record " << i;
        }
    }
}

// Workers from this index on fail to start, as std::thread does when the process is out of
// threads.
unsigned workersThatStart = 0;

void FailFromWorkersThatStart(unsigned index) {
    if (index >= workersThatStart) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread start refused by the test");
    }
}

class ThreadStartFailureTest : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        workersThatStart = GetParam();
        detail::SetThreadStartHook(FailFromWorkersThatStart);
    }
    void TearDown() override { detail::SetThreadStartHook(nullptr); }
};

TEST_P(ThreadStartFailureTest, GoesOnWithTheWorkersThatStartedAndTheSameRecords) {
    DesignSearchInputs inputs = YieldInputs();
    inputs.threads = 1;
    const std::vector<DesignRecord> single = FindDesigns(inputs);
    ASSERT_GT(single.size(), 10U);
    inputs.threads = 8;
    EXPECT_TRUE(SameRecords(FindDesigns(inputs), single));
    std::vector<DesignRecord> streamed;
    StreamDesigns(inputs, [&streamed](const DesignRecord &record) {
        streamed.push_back(record);
        return true;
    });
    EXPECT_TRUE(SameRecords(streamed, single));
}

INSTANTIATE_TEST_SUITE_P(StartedWorkers, ThreadStartFailureTest, testing::Values(0U, 1U, 5U));

// The search checks its figures before the first pair, so no worker raises for a pair today;
// the pipeline still hands an error of any worker to the calling thread, the first in pair
// order, after every chunk before it and none after.
TEST(DesignSearchThreads, RaiseAWorkersErrorOnTheCallingThreadInItsTurn) {
    constexpr std::size_t Rows = 200;
    constexpr std::size_t FirstFailing = 61;
    std::size_t row = 0;
    const auto next = [&row]() -> std::optional<PairChunk> {
        if (row == Rows) {
            return std::nullopt;
        }
        return PairChunk{row++, {0, 1}};
    };
    const auto evaluate = [](const PairChunk &chunk, std::vector<DesignRecord> &records) {
        if (chunk.row >= FirstFailing && chunk.row % 2 == 1) {
            throw std::runtime_error("row " + std::to_string(chunk.row));
        }
        DesignRecord record{};
        record.r1 = static_cast<double>(chunk.row);
        records.push_back(record);
    };
    std::vector<std::size_t> delivered;
    const auto deliver = [&delivered](const PairChunk &chunk, std::vector<DesignRecord> &) {
        delivered.push_back(chunk.row);
        return true;
    };
    std::string message;
    try {
        OrderedChunks::Run(4, next, evaluate, deliver);
    } catch (const std::runtime_error &error) {
        message = error.what();
    }
    EXPECT_EQ(message, "row 61");
    ASSERT_EQ(delivered.size(), FirstFailing);
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        EXPECT_EQ(delivered[i], i);
    }
}

// Terms whose squares would overflow while the RSS range itself fits: worked out, not raised.
TEST(DesignSearchArithmetic, WorksOutAnRssRangeWhoseTermsSquaredWouldOverflow) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = SeriesValues(ESeries::E24, 1.0, 1e3);
    inputs.r2Values = inputs.r1Values;
    inputs.conditions.vref = 1.0;
    inputs.conditions.vrefRange = {1.0, 1.0};
    inputs.conditions.ipin = 1e155;
    inputs.conditions.ipinRange = {1e155, 1e155};
    inputs.target = 1.0;
    inputs.window = {0.0, 1e308};
    for (const Criterion criterion : {Criterion::WorstCase, Criterion::Rss}) {
        inputs.criterion = criterion;
        std::vector<DesignRecord> records;
        StreamDesigns(inputs, [&records](const DesignRecord &record) {
            records.push_back(record);
            return true;
        });
        ASSERT_EQ(records.size(), inputs.r1Values.size() * inputs.r2Values.size());
        for (const DesignRecord &r : records) {
            // the pin current's part dominates: the half-width is R1's tolerance of it
            const double halfWidth = r.rssMax - r.vout;
            ASSERT_TRUE(std::isfinite(r.rssMax)) << r.r1 << ", " << r.r2;
            EXPECT_NEAR(halfWidth / (1e155 * r.r1 * 0.01), 1.0, 1e-12) << r.r1 << ", " << r.r2;
        }
    }
}

// An overflow that only some pairs reach is raised before the first record, not after some.
TEST(DesignSearchArithmetic, RaisesAnOverflowOfSomePairsBeforeTheFirstRecord) {
    DesignSearchInputs inputs = TypicalInputs();
    inputs.r1Values = {1.0, 10.0, 1e3};
    inputs.r2Values = {1.0};
    inputs.conditions.ipin = 1e306;
    inputs.conditions.ipinRange = {1e306, 1e306};
    inputs.target = 1.0;
    inputs.window = {0.0, 1e308};
    for (const Criterion criterion : {Criterion::WorstCase, Criterion::Rss, Criterion::Yield}) {
        inputs.criterion = criterion;
        inputs.minYield = 0.0;
        std::size_t written = 0;
        EXPECT_EQ(ErrorMessageOf([&] {
                      StreamDesigns(inputs, [&written](const DesignRecord &) {
                          ++written;
                          return true;
                      });
                  }),
                  "Floating point overflow");
        EXPECT_EQ(written, 0U);
        EXPECT_EQ(ErrorMessageOf([&] { ValidateSearch(inputs), CheckSearchFigures(inputs); }),
                  "Floating point overflow");
    }
}

} // namespace
} // namespace resivo
