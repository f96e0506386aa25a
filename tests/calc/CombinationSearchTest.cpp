/*
 * Searches resistor pairs for given output windows and checks which records arrive in the list, in
 * what order and with what voltages. Each test gets a new fixture with its own list; Search
 * appends to it and the other helpers read it back, so a test that wants separate results from two
 * searches has to clear the list in between. Parameterised suites reuse the fixture for record
 * counts and for raised errors. Further tests cover exact window bounds, the capacity check, the
 * global default list and a reader on a second thread.
 */
#include "ErrorMessage.h"
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace resivo {
namespace {

using test::ErrorMessageOf;

using Pair = std::pair<double, double>;
using Texts = std::array<std::string, 3>;

constexpr double Max = std::numeric_limits<double>::max();

// A window around Vout with all three reference values equal.
SearchInputs Window(double voutMin, double voutMax, double vsense) {
    return {voutMin, voutMax, vsense, vsense, vsense};
}

class CombinationSearchTest : public testing::Test {
protected:
    std::uint32_t Count() const { return list_->count.load(std::memory_order_acquire); }

    // at() checks the index against the storage, not against the count, so an index at or above
    // Count() can return a record that no search has filled.
    const ResistorCombination &Record(std::size_t index) const { return list_->records.at(index); }

    std::vector<Pair> Pairs() const {
        std::vector<Pair> pairs;
        for (std::uint32_t i = 0; i < Count(); ++i) {
            pairs.emplace_back(Record(i).R1, Record(i).R2);
        }
        return pairs;
    }

    Texts OutputTexts(std::size_t index) const {
        const ResistorCombination &record = Record(index);
        return {FormatVolts(record.Vout), FormatVolts(record.VoutMin), FormatVolts(record.VoutMax)};
    }

    bool Contains(Pair pair) const {
        for (const Pair &found : Pairs()) {
            if (found == pair) {
                return true;
            }
        }
        return false;
    }

    void Search(const SearchInputs &inputs, Precision series) {
        SearchCombinations(inputs, series, *list_);
    }

    // Larger than a test's stack should hold.
    std::unique_ptr<ResistorCombinationList> list_ = std::make_unique<ResistorCombinationList>();
};

TEST_F(CombinationSearchTest, FindsTheThirteenE24PairsForThreePointThreeVoltsInLoopOrder) {
    Search(Window(3.0, 3.6, 0.8), Precision::Percent5);
    const std::vector<Pair> expected{{4.7, 1.5}, {5.6, 1.8}, {6.2, 2.0}, {6.8, 2.2}, {7.5, 2.4},
                                     {11, 3.6},  {12, 3.9},  {16, 5.1},  {47, 15},   {56, 18},
                                     {62, 20},   {68, 22},   {75, 24}};
    EXPECT_EQ(Pairs(), expected);
    // The quotient 4.7 / 1.5 is 3.1333, so Vout is 0.8 * 4.1333 = 3.3067. With 5% parts the lowest
    // quotient is 3.1333 * 0.95 / 1.05 = 2.8349, giving 0.8 * 3.8349 = 3.0679, and the highest is
    // 3.4632, giving 3.5705.
    EXPECT_EQ(OutputTexts(0), (Texts{"3.3067", "3.0679", "3.5705"}));
    EXPECT_EQ(OutputTexts(4), (Texts{"3.3000", "3.0619", "3.5632"}));
}

// The window allows quotients from 0.9 to 1.11. Equal parts span 0.9048 to 1.1053 and fit; the
// closest unequal values, such as 1.6 over 1.5, already reach 1.0667 * 1.1053 = 1.179 and do not.
TEST_F(CombinationSearchTest, KeepsOnlyTheEqualPairsOfATightE24Window) {
    Search(Window(1.9, 2.11, 1), Precision::Percent5);
    ASSERT_EQ(Count(), 48U);
    for (std::uint32_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(Record(i).R1, SeriesE24[i]);
        EXPECT_EQ(Record(i).R2, SeriesE24[i]);
        EXPECT_EQ(OutputTexts(i), (Texts{"2.0000", "1.9048", "2.1053"}));
    }
}

struct CountCase {
    SearchInputs inputs;
    Precision series;
    std::uint32_t count;
    std::vector<Pair> firstPairs;
    std::optional<Texts> firstTexts;
};

// TestWithParam would bring in testing::Test a second time, so the parameter comes through
// WithParamInterface.
class CombinationSearchCountTest : public CombinationSearchTest,
                                   public testing::WithParamInterface<CountCase> {};

TEST_P(CombinationSearchCountTest, FindsTheCountAndFirstRecords) {
    const CountCase &c = GetParam();
    Search(c.inputs, c.series);
    // Ends the test on a wrong count, since the reads below rely on the records being there.
    ASSERT_EQ(Count(), c.count);
    const std::vector<Pair> pairs = Pairs();
    for (std::size_t i = 0; i < c.firstPairs.size(); ++i) {
        EXPECT_EQ(pairs.at(i), c.firstPairs[i]) << "record " << i;
    }
    if (c.firstTexts) {
        EXPECT_EQ(OutputTexts(0), *c.firstTexts);
    }
}

TEST_P(CombinationSearchCountTest, ListsR1AscendingThenR2Ascending) {
    Search(GetParam().inputs, GetParam().series);
    const std::vector<Pair> pairs = Pairs();
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        // Pairs compare by R1 first and by R2 on a tie; strictly less also rules out a pair listed
        // twice.
        EXPECT_LT(pairs[i - 1], pairs[i]) << "record " << i;
    }
}

// A window from 0 to Max excludes nothing and yields the full product of the series. The window
// 3.2 to 3.4 over 0.8 allows quotients from 3.0 to 3.25, a factor of 1.083, but 5% parts spread a
// quotient by (1.05 / 0.95) squared, about 1.22, so no E24 pair fits. In the last row the bounds
// cross: the lower is 3.0 / 0.5 - 1 = 5, the upper 3.6 / 1.2 - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Windows, CombinationSearchCountTest,
    testing::Values(CountCase{Window(1.9, 2.1, 1),
                              Precision::Percent1,
                              1320,
                              {{1.00, 1.00}, {1.00, 1.02}, {1.00, 1.05}, {1.00, 1.07}},
                              std::nullopt},
                    CountCase{Window(3.2, 3.4, 0.8),
                              Precision::Percent1,
                              289,
                              {{3.09, 1.00}},
                              Texts{"3.2720", "3.2230", "3.3219"}},
                    CountCase{Window(3.2, 3.4, 0.8), Precision::Percent5, 0, {}, std::nullopt},
                    CountCase{Window(0, Max, 1),
                              Precision::Percent5,
                              48 * 48,
                              {{1.0, 1.0}, {1.0, 1.1}},
                              std::nullopt},
                    CountCase{Window(0, Max, 1),
                              Precision::Percent1,
                              192 * 192,
                              {{1.00, 1.00}, {1.00, 1.02}},
                              std::nullopt},
                    // The reference spread alone can rule out every pair.
                    CountCase{
                        {3.0, 3.6, 0.8, 0.5, 1.2}, Precision::Percent1, 0, {}, std::nullopt}));

// The quotient of the pair at the bound, when it and 1 + quotient are exact doubles, so that a
// window of 1 + quotient over a reference of 1 puts the bound exactly on the quotient.
std::optional<Pair> PairWithExactBound(Precision series, bool lowerBound) {
    const PrecisionBand band = BandOf(series);
    for (const double r1 : SeriesOf(series)) {
        for (const double r2 : SeriesOf(series)) {
            const double quotient = lowerBound ? (r1 * band.low) / (r2 * band.high)
                                               : (r1 * band.high) / (r2 * band.low);
            // Adding 1 can round the quotient: 0.1 would come back as 0.10000000000000009. Such a
            // pair is passed over, because its bound would lie beside the quotient and not on it.
            if ((1.0 + quotient) - 1.0 == quotient) {
                return Pair{r1, r2};
            }
        }
    }
    return std::nullopt;
}

TEST_F(CombinationSearchTest, AcceptsALowestOutputEqualToVoutMin) {
    const PrecisionBand band = BandOf(Precision::Percent1);
    const auto pair = PairWithExactBound(Precision::Percent1, true);
    ASSERT_TRUE(pair);
    const double voutMin = 1.0 + (pair->first * band.low) / (pair->second * band.high);
    Search({voutMin, Max, 1, 1, 1}, Precision::Percent1);
    EXPECT_TRUE(Contains(*pair));
    list_->Clear();
    // One representable step above the bound must drop the pair. nextafter moves towards 2.0,
    // which is upwards only while voutMin is below 2, that is, for a quotient below 1.
    Search({std::nextafter(voutMin, 2.0), Max, 1, 1, 1}, Precision::Percent1);
    EXPECT_FALSE(Contains(*pair));
}

TEST_F(CombinationSearchTest, AcceptsAHighestOutputEqualToVoutMax) {
    const PrecisionBand band = BandOf(Precision::Percent1);
    const auto pair = PairWithExactBound(Precision::Percent1, false);
    ASSERT_TRUE(pair);
    const double voutMax = 1.0 + (pair->first * band.high) / (pair->second * band.low);
    Search({0, voutMax, 1, 1, 1}, Precision::Percent1);
    EXPECT_TRUE(Contains(*pair));
    list_->Clear();
    Search({0, std::nextafter(voutMax, 0.0), 1, 1, 1}, Precision::Percent1);
    EXPECT_FALSE(Contains(*pair));
}

struct FailureCase {
    SearchInputs inputs;
    const char *message;
};

class CombinationSearchFailureTest : public CombinationSearchTest,
                                     public testing::WithParamInterface<FailureCase> {};

TEST_P(CombinationSearchFailureTest, RaisesAndPublishesNothing) {
    EXPECT_EQ(ErrorMessageOf([this] { Search(GetParam().inputs, Precision::Percent1); }),
              GetParam().message);
    // An output can overflow after other pairs were accepted: with a reference of 1e307 the pair
    // 1.00 and 1.00 gives 2e307, which fits, and only quotients from about 17 leave the range. The
    // count must be 0 even then.
    EXPECT_EQ(Count(), 0U);
}

// The message tells which bound was computed first where both fail, since 3.6 / 0.0 is a division
// by zero and 0.0 / 0.0 is invalid. 3.0 / 1e-320 would be 3e320, past the largest double of about
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Failures, CombinationSearchFailureTest,
    testing::Values(FailureCase{{3.0, 3.6, 0.8, 0.0, 0.8}, "Floating point division by zero"},
                    FailureCase{{0.0, 3.6, 0.8, 0.0, 0.8}, "Invalid floating point operation"},
                    FailureCase{{3.0, 3.6, 0.8, 0.8, 0.0}, "Floating point division by zero"},
                    FailureCase{{3.0, 0.0, 0.8, 0.8, 0.0}, "Invalid floating point operation"},
                    // both bounds fail: the upper one is computed first
                    FailureCase{{0.0, 3.6, 0.8, 0.0, 0.0}, "Floating point division by zero"},
                    FailureCase{{3.0, 3.6, 0.8, 1e-320, 0.8}, "Floating point overflow"},
                    // outputs of accepted pairs beyond the range of a double
                    FailureCase{{0, Max, 1e307, 1, 1}, "Floating point overflow"},
                    FailureCase{{0, Max, 1, 1e307, 1}, "Floating point overflow"}));

TEST_F(CombinationSearchTest, AppendsBehindRecordsAlreadyListed) {
    Search(Window(3.0, 3.6, 0.8), Precision::Percent5);
    Search(Window(3.0, 3.6, 0.8), Precision::Percent5);
    ASSERT_EQ(Count(), 26U);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(OutputTexts(i + 13), OutputTexts(i));
    }
}

TEST_F(CombinationSearchTest, RefusesToRunWithoutRoomForAFullSearch) {
    // Leaves 2303 free places, one fewer than the number of E24 pairs. The 13 records of this
    // window would fit, but the check goes by the worst case.
    list_->count.store(CombinationCapacity - 48 * 48 + 1);
    EXPECT_THROW(Search(Window(3.0, 3.6, 0.8), Precision::Percent5), std::length_error);
    EXPECT_EQ(Count(), CombinationCapacity - 48 * 48 + 1);
}

TEST(CombinationListTest, IsTheDefaultTargetAndStartsEmpty) {
    // The list is shared by the whole process, so this holds only if no earlier test left records
    // in it; the Clear below keeps it true for later ones.
    EXPECT_EQ(CombinationList.count.load(), 0U);
    SearchCombinations(Window(3.0, 3.6, 0.8), Precision::Percent5);
    EXPECT_EQ(CombinationList.count.load(), 13U);
    CombinationList.Clear();
    EXPECT_EQ(CombinationList.count.load(), 0U);
}

// A reader that waits for the count with acquire order must find every record below it
// complete; the thread sanitizer build checks that no record is read while it is written.
TEST_F(CombinationSearchTest, PublishesCompleteRecordsToAReaderOnAnotherThread) {
    std::atomic<bool> searchDone{false};
    std::vector<Pair> seen;
    std::thread reader([&] {
        // The flag only ends the wait should the search publish nothing; the records are read
        // behind the count.
        while (list_->count.load(std::memory_order_acquire) == 0 &&
               !searchDone.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
        // Loaded again because the flag may have ended the wait; having seen the flag with acquire
        // order, the reader then gets the final count.
        const std::uint32_t count = list_->count.load(std::memory_order_acquire);
        for (std::uint32_t i = 0; i < count; ++i) {
            seen.emplace_back(list_->records[i].R1, list_->records[i].R2);
        }
    });
    Search(Window(1.9, 2.1, 1), Precision::Percent1);
    searchDone.store(true, std::memory_order_release);
    reader.join();
    // The reader takes the first count above zero that it sees, so this also demands that the
    // search publishes its count once, for all records together.
    EXPECT_EQ(seen, Pairs());
}

} // namespace
} // namespace resivo
