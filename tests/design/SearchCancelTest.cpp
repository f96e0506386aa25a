#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace resivo {
namespace {

// Every pair of E96 from 1 kΩ to 1 MΩ, with no window to narrow the runs: some 83,000 pairs,
// so a search that draws nothing asks its caller some eighty times.
DesignSearchInputs EveryPair(Ranking ranking, std::optional<std::size_t> top) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E96, 1e3, 1e6);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions.vref = 0.8;
    inputs.conditions.vrefRange = {0.792, 0.808};
    inputs.target = 3.3;
    inputs.criterion = Criterion::None;
    inputs.ranking = ranking;
    inputs.top = top;
    return inputs;
}

// A yield search over E24 from 1 kΩ to 100 kΩ with few draws: it asks before every pair.
DesignSearchInputs Yield(unsigned threads) {
    DesignSearchInputs inputs = EveryPair(Ranking::Order, std::nullopt);
    inputs.r1Values = SeriesValues(ESeries::E24, 1e3, 100e3);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.05, 0.05};
    inputs.criterion = Criterion::Yield;
    inputs.window = {3.0, 3.6};
    inputs.minYield = 0.5;
    inputs.monteCarlo = {200, 17, Distribution::Normal};
    inputs.threads = threads;
    return inputs;
}

// The threads that may be evaluating pairs at once: the workers and the calling thread.
unsigned ThreadsAtOnce(const DesignSearchInputs &inputs) {
    if (inputs.criterion != Criterion::Yield) {
        return 1;
    }
    const unsigned workers =
        inputs.threads != 0 ? inputs.threads : std::max(1U, std::thread::hardware_concurrency());
    return workers == 1 ? 1 : workers + 1;
}

bool SameRecords(const std::vector<DesignRecord> &a, const std::vector<DesignRecord> &b) {
    const auto same = [](const DesignRecord &x, const DesignRecord &y) {
        const auto bits = [](double v) {
            return std::bit_cast<std::uint64_t>(v);
        };
        return bits(x.r1) == bits(y.r1) && bits(x.r2) == bits(y.r2) &&
               bits(x.vout) == bits(y.vout) && bits(x.yield) == bits(y.yield) &&
               bits(x.error) == bits(y.error) && bits(x.current) == bits(y.current);
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

// Answers yes from its n-th question on, counting every question; safe on any thread.
class YesFrom {
public:
    explicit YesFrom(std::uint64_t n)
        : n_(n) {}

    RunCancelled Predicate() {
        return [this] {
            return asked_.fetch_add(1) + 1 >= n_;
        };
    }
    std::uint64_t Asked() const { return asked_.load(); }

private:
    std::uint64_t n_;
    std::atomic<std::uint64_t> asked_{0};
};

struct CancelCase {
    const char *name;
    std::function<DesignSearchInputs()> inputs;
};

class SearchCancelTest : public testing::TestWithParam<CancelCase> {};

// Once the predicate says yes, every thread stops at its next pair: each asks once more at
// most, so the questions stop at the yes (one thread) or a thread's count beyond it; a search
// that went on would ask before each of its pairs.
TEST_P(SearchCancelTest, EndsAtTheYesWithNothingAndNoMoreProgress) {
    const DesignSearchInputs inputs = GetParam().inputs();
    constexpr std::uint64_t yesAt = 3;
    YesFrom never(UINT64_MAX);
    ASSERT_TRUE(FindDesigns(inputs, {}, never.Predicate()).has_value());
    const unsigned threads = ThreadsAtOnce(inputs);
    ASSERT_GT(never.Asked(), yesAt + threads) << "too few questions for the test to tell";

    YesFrom cancel(yesAt);
    std::vector<double> told;
    const std::optional<std::vector<DesignRecord>> records = FindDesigns(
        inputs, [&told](double fraction) { told.push_back(fraction); }, cancel.Predicate());
    EXPECT_FALSE(records.has_value());
    EXPECT_GE(cancel.Asked(), yesAt);
    EXPECT_LE(cancel.Asked(), yesAt - 1 + threads);
    EXPECT_TRUE(told.empty() || told.back() < 1.0);
}

TEST_P(SearchCancelTest, NeverCancelledGivesThePlainSearchsRecords) {
    const DesignSearchInputs inputs = GetParam().inputs();
    YesFrom never(UINT64_MAX);
    const std::optional<std::vector<DesignRecord>> records =
        FindDesigns(inputs, {}, never.Predicate());
    ASSERT_TRUE(records.has_value());
    EXPECT_FALSE(records->empty());
    EXPECT_TRUE(SameRecords(*records, FindDesigns(inputs)));
    EXPECT_GT(never.Asked(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchCancelTest,
                         testing::Values(CancelCase{"InPairOrder",
                                                    [] {
                                                        return EveryPair(Ranking::Order, {});
                                                    }},
                                         CancelCase{"InPairOrderWithATop",
                                                    [] {
                                                        return EveryPair(Ranking::Order, 100000);
                                                    }},
                                         CancelCase{"RankedWhole",
                                                    [] {
                                                        return EveryPair(Ranking::Error, {});
                                                    }},
                                         CancelCase{"RankedTop",
                                                    [] {
                                                        return EveryPair(Ranking::Error, 10);
                                                    }},
                                         CancelCase{"YieldOnOneThread",
                                                    [] {
                                                        return Yield(1);
                                                    }},
                                         CancelCase{"YieldOnFourThreads",
                                                    [] {
                                                        return Yield(4);
                                                    }},
                                         CancelCase{"YieldRankedOnFourThreads",
                                                    [] {
                                                        DesignSearchInputs inputs = Yield(4);
                                                        inputs.ranking = Ranking::Yield;
                                                        inputs.top = 5;
                                                        return inputs;
                                                    }},
                                         CancelCase{"YieldOnEveryCore",
                                                    [] {
                                                        return Yield(0);
                                                    }}),
                         [](const testing::TestParamInfo<CancelCase> &info) {
                             return info.param.name;
                         });

// A streamed search cancelled while its records come has handed over a beginning of the
// records of the whole search, and says it was cancelled.
class StreamCancelTest : public testing::TestWithParam<unsigned> {};

TEST_P(StreamCancelTest, HandsOverABeginningAndTellsItWasCancelled) {
    const DesignSearchInputs inputs = Yield(GetParam());
    const std::vector<DesignRecord> all = FindDesigns(inputs);
    constexpr std::size_t cancelAfter = 3;
    ASSERT_GT(all.size(), cancelAfter + 20);
    std::vector<DesignRecord> taken;
    std::atomic<std::size_t> handed{0}; // the predicate is asked on the workers too
    const SearchEnd end = StreamDesigns(
        inputs,
        [&](const DesignRecord &record) {
            taken.push_back(record);
            ++handed;
            return true;
        },
        {}, [&handed] { return handed.load() >= cancelAfter; });
    EXPECT_EQ(end, SearchEnd::Cancelled);
    ASSERT_GE(taken.size(), cancelAfter);
    ASSERT_LT(taken.size(), all.size());
    EXPECT_TRUE(SameRecords(
        taken, std::vector<DesignRecord>(all.begin(),
                                         all.begin() + static_cast<std::ptrdiff_t>(taken.size()))));

    YesFrom never(UINT64_MAX);
    std::size_t count = 0;
    EXPECT_EQ(StreamDesigns(
                  inputs,
                  [&count](const DesignRecord &) {
                      ++count;
                      return true;
                  },
                  {}, never.Predicate()),
              SearchEnd::Done);
    EXPECT_EQ(count, all.size());
}

INSTANTIATE_TEST_SUITE_P(Threads, StreamCancelTest, testing::Values(1U, 4U));

// Inputs the engine refuses are refused before the first question, cancelled or not.
TEST(SearchCancel, RefusesBadInputsBeforeTheFirstQuestion) {
    DesignSearchInputs inputs = EveryPair(Ranking::Order, {});
    inputs.r1Values.clear();
    YesFrom cancel(1);
    EXPECT_THROW((void)FindDesigns(inputs, {}, cancel.Predicate()), DesignInputError);
    EXPECT_THROW((void)StreamDesigns(
                     inputs, [](const DesignRecord &) { return true; }, {}, cancel.Predicate()),
                 DesignInputError);
    EXPECT_EQ(cancel.Asked(), 0U);
}

} // namespace
} // namespace resivo
