// The one reading of a search's texts: what each text means, what it refuses and by which key,
// all refusals at once.
#include "inputs/DesignReading.h"
#include "inputs/TextReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace resivo {
namespace {

using Key = InputKey;
using Texts = std::vector<std::pair<Key, std::string>>;

InputTexts Given(const Texts &texts) {
    InputTexts given;
    given.Give(Key::Vout, "3.3");
    given.Give(Key::VoutTol, "3%");
    given.Give(Key::Vref, "0.8");
    for (const auto &[key, text] : texts) {
        given.Give(key, text);
    }
    return given;
}

std::vector<Key> RefusedKeys(const Texts &texts) {
    const Reading<SearchPlan> reading = ReadSearch(Given(texts), {});
    std::vector<Key> keys;
    for (const InputError &refusal : reading.refusals) {
        keys.insert(keys.end(), refusal.Keys().begin(), refusal.Keys().end());
    }
    return keys;
}

constexpr double Open = std::numeric_limits<double>::infinity();

// One way per value is a flag: given (with the parser's "true") it is on, and the texts give it
// back as the option alone, which the parser reads again; not given it is off.
TEST(OneWayPerValueReading, IsOnWhenGivenAndGivenBackWithoutAValue) {
    const Reading<SearchPlan> off = ReadSearch(Given({{Key::R2Parts, "2"}}), {});
    ASSERT_TRUE(off.plan);
    EXPECT_FALSE(off.plan->search.oneWayPerValue);
    const InputTexts texts = Given({{Key::R2Parts, "2"}, {Key::OneWayPerValue, "true"}});
    const Reading<SearchPlan> on = ReadSearch(texts, {});
    ASSERT_TRUE(on.plan);
    EXPECT_TRUE(on.plan->search.oneWayPerValue);
    const std::vector<std::string> arguments = texts.Arguments();
    const auto flag = std::find(arguments.begin(), arguments.end(), "--one-way-per-value");
    ASSERT_NE(flag, arguments.end());
    EXPECT_TRUE(flag + 1 == arguments.end() || flag[1].starts_with("--")) << flag[1];
    EXPECT_TRUE(IsFlag(Key::OneWayPerValue));
    EXPECT_FALSE(IsFlag(Key::Combine));
}

struct LimitCase {
    const char *name;
    std::string text;
    Interval limit;
};

void PrintTo(const LimitCase &limit, std::ostream *out) {
    *out << limit.name;
}

class LimitTest : public testing::TestWithParam<LimitCase> {};

// Either end of a limit left empty is no limit there; both ends given are read as a range.
TEST_P(LimitTest, AnEmptyEndIsOpen) {
    const LimitCase &limit = GetParam();
    const Reading<SearchPlan> reading = ReadSearch(Given({{Key::Current, limit.text}}), {});
    ASSERT_TRUE(reading.plan) << reading.refusals.front().what();
    ASSERT_TRUE(reading.plan->search.limits.current);
    EXPECT_EQ(reading.plan->search.limits.current->min, limit.limit.min);
    EXPECT_EQ(reading.plan->search.limits.current->max, limit.limit.max);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LimitTest,
                         testing::Values(LimitCase{"Lowest", "5u..", {5e-6, Open}},
                                         LimitCase{"Highest", "..1m", {-Open, 1e-3}},
                                         LimitCase{"SpacedEmptyEnd", " .. 1m", {-Open, 1e-3}},
                                         LimitCase{"Both", "5u..1m", {5e-6, 1e-3}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Limit, BothEndsEmptyIsNoRange) {
    EXPECT_EQ(RefusedKeys({{Key::Current, ".."}}), std::vector<Key>{Key::Current});
    EXPECT_EQ(RefusedKeys({{Key::Total, "1k"}}), std::vector<Key>{Key::Total});
}

struct SearchRefusalCase {
    const char *name;
    Texts texts;
    std::vector<Key> keys; // every key refused, in reading order
};

void PrintTo(const SearchRefusalCase &refusal, std::ostream *out) {
    *out << refusal.name;
}

class SearchRefusalTest : public testing::TestWithParam<SearchRefusalCase> {};

TEST_P(SearchRefusalTest, NamesEveryInputAtFault) {
    EXPECT_EQ(RefusedKeys(GetParam().texts), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SearchRefusalTest,
    testing::Values(
        SearchRefusalCase{"ReferenceToleranceOf100", {{Key::VrefTol, "100%"}}, {Key::VrefTol}},
        SearchRefusalCase{"NegativeWindowTolerance", {{Key::VoutTol, "-1%"}}, {Key::VoutTol}},
        // a text's refusal and the engine's of other inputs, all at once
        SearchRefusalCase{"TextsAndTheEnginesFaults",
                          {{Key::TargetCurrent, "-1u"},
                           {Key::Top, "0"},
                           {Key::Sigma, "x"},
                           {Key::Tol1, "1%"},
                           {Key::Tol2, "100%"}},
                          {Key::Sigma, Key::Tol2, Key::TargetCurrent, Key::Top}},
        SearchRefusalCase{"HalfAPair", {{Key::R1Range, "1k..10k"}}, {Key::R2Range}},
        SearchRefusalCase{"CoefficientWithoutTemperatures",
                          {{Key::Tcr1, "100"}, {Key::Tcr2, "100"}},
                          {Key::Temperature}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Refusal, OfAnInputVoltageToleranceOf150) {
    InputTexts texts;
    texts.Give(Key::Vout, "3.3");
    texts.Give(Key::VoutTol, "3%");
    texts.Give(Key::Topology, "divider");
    texts.Give(Key::Vin, "12");
    texts.Give(Key::VinTol, "150%");
    const Reading<SearchPlan> reading = ReadSearch(texts, {});
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_EQ(reading.refusals.front().Keys(), std::vector<Key>{Key::VinTol});
}

// A ranked search without a top that may keep more designs than the memory allowed for them is
// refused on the top; a top, or the pair order that holds nothing, is not.
TEST(RecordBudget, RefusesAnUnboundedTopBeyondIt) {
    ReadingContext context;
    context.recordBudget = 1000 * sizeof(DesignRecord);
    const auto read = [&](const Texts &texts) {
        return ReadSearch(Given(texts), context);
    };
    const Reading<SearchPlan> unbounded = read({{Key::Sort, "error"}});
    ASSERT_EQ(unbounded.refusals.size(), 1U);
    EXPECT_EQ(unbounded.refusals.front().Keys(), std::vector<Key>{Key::Top});
    EXPECT_EQ(unbounded.refusals.front().Kind(), RefusalKind::Usage);
    EXPECT_TRUE(read({{Key::Sort, "error"}, {Key::Top, "1000"}}).plan);
    EXPECT_TRUE(read({{Key::Sort, "order"}}).plan);
    // the default range holds few enough pairs for the machine's own budget
    EXPECT_TRUE(ReadSearch(Given({{Key::Sort, "error"}}), {}).plan);
}

// resivo-cli's words for the same refusal, every input named by its option.
TEST(Refusal, IsWordedAsTheCommandLineWordsIt) {
    const Reading<SearchPlan> reading = ReadSearch(Given({{Key::VrefTol, "100%"}}), {});
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_STREQ(reading.refusals.front().what(),
                 "--vref-tol: '100%' is no tolerance: it must be at least 0% and below 100%");
}

} // namespace
} // namespace resivo
