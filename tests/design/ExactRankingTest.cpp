#include "design/DesignError.h"
#include "design/DesignSearch.h"
#include "design/StandardSeries.h"
#include "design/detail/ExactError.h"

#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

namespace resivo {
namespace {

using detail::Decimal;
using detail::DecimalOf;
using detail::ExactError;

struct DecimalCase {
    double value;
    Decimal decimal;
};

class DecimalOfTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalOfTest, ReadsTheDecimalTheDoubleCameFrom) {
    const Decimal decimal = DecimalOf(GetParam().value);
    // the same decimal up to trailing zeros of the significand
    Decimal expected = GetParam().decimal;
    Decimal found = decimal;
    for (Decimal *d : {&expected, &found}) {
        while (d->significand != 0 && d->significand % 10 == 0) {
            d->significand /= 10;
            ++d->exponent;
        }
    }
    EXPECT_EQ(found.significand, expected.significand);
    if (expected.significand != 0) {
        EXPECT_EQ(found.exponent, expected.exponent);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalOfTest,
                         testing::Values(DecimalCase{0.1, {1, -1}}, DecimalCase{4700, {47, 2}},
                                         DecimalCase{1.25, {125, -2}}, DecimalCase{-5e-8, {-5, -8}},
                                         DecimalCase{0.0, {0, 0}}, DecimalCase{3.7, {37, -1}},
                                         DecimalCase{976000, {976, 3}}));

struct ErrorCase {
    const char *name;
    double vref;
    double ipin;
    double target;
    double gain;
    double reference;
    double error; // exact decimal, rounded
};

class ExactErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ExactErrorTest, IsTheDecimalErrorRounded) {
    const ErrorCase &c = GetParam();
    const std::optional<double> error =
        ExactError(c.vref, c.ipin, c.target).Of(DecimalOf(c.gain), DecimalOf(c.reference));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ExactErrorTest,
    testing::Values(
        // the doubles give 8.9e-16 and 4.4e-16 for these
        ErrorCase{"ElevenPointOneOverThreePointSeven", 1.25, 0, 5, 11.1, 3.7, 0.0},
        ErrorCase{"SeventyFiveHundredOverTwentyFourHundred", 0.8, 0, 3.3, 7500, 2400, 0.0},
        ErrorCase{"ATenthBelow", 0.8, 0, 3.3, 3000, 1000, -0.1},
        ErrorCase{"AnEighthAbove", 1.25, 0, 5, 3010, 1000, 0.0125},
        // 2.5 V from the ratio and 0.1 V from the pin current
        ErrorCase{"WithAPinCurrent", 1.25, 1e-4, 2.6, 1000, 1000, 0.0},
        ErrorCase{"AThirdOfAVolt", 1, 0, 1, 1, 3, 1.0 / 3.0}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

__extension__ using Wide = __int128;

// The documented rounding of an exact error n ÷ d: the double nearest the fraction. Worked out
// here by long division into 60 significant digits, a last digit 1 standing for any remainder
// (so the text is never taken for a tie it is not), read by strtod, which rounds correctly.
double CanonicalError(std::int64_t numerator, std::int64_t denominator) {
    if (numerator == 0) {
        return 0.0;
    }
    const bool negative = (numerator < 0) != (denominator < 0);
    Wide top = numerator < 0 ? -Wide{numerator} : Wide{numerator};
    const Wide bottom = denominator < 0 ? -Wide{denominator} : Wide{denominator};
    std::string digits = std::to_string(static_cast<long long>(top / bottom));
    Wide rest = top % bottom;
    int exponent = 0;
    const bool whole = digits != "0";
    if (!whole) {
        digits.clear();
    }
    while (digits.size() < 60) {
        rest *= 10;
        const auto digit = static_cast<int>(rest / bottom);
        rest %= bottom;
        --exponent;
        if (digits.empty() && digit == 0) {
            continue; // leading zeros of a fraction below 1
        }
        digits += static_cast<char>('0' + digit);
    }
    if (rest != 0) {
        digits += '1';
        --exponent;
    }
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

// Every streamed record's error against the fraction worked out in integers: with whole-ohm legs
// and the reference and target in tenths, (8 (R1 + R2) − 33 R2) ÷ (10 R2) for 0.8 V and 3.3 V.
// The legs of two parts give sums with the factors 2 and 5 in every mix.
TEST(ExactError, EveryStreamedErrorIsTheCanonicalFractionRounded) {
    DesignSearchInputs in;
    in.r1Values = SeriesValues(ESeries::E24, 1e3, 1e6);
    in.r2Values = in.r1Values;
    in.r2Making = {2, Combination::Series};
    in.conditions = {Topology::Feedback, 0.8, {0.8, 0.8}, 0.0, {0.0, 0.0}, 3.0};
    in.target = 3.3;
    in.criterion = Criterion::None;
    std::size_t checked = 0;
    std::size_t mismatches = 0;
    StreamDesigns(in, [&](const DesignRecord &record) {
        const auto r1 = static_cast<std::int64_t>(record.r1);
        const auto r2 = static_cast<std::int64_t>(record.r2);
        const double expected = CanonicalError(8 * (r1 + r2) - 33 * r2, 10 * r2);
        if (record.error != expected || static_cast<double>(r1) != record.r1 ||
            static_cast<double>(r2) != record.r2) {
            ++mismatches;
            ADD_FAILURE() << r1 << "/" << r2 << ": " << record.error << " against " << expected;
        }
        ++checked;
        return mismatches < 5;
    });
    EXPECT_GT(checked, 100'000U);
}

TEST(ExactError, GivesTheSameDoubleForEqualErrorsOfDifferentPairs) {
    const ExactError exact(0.8, 0, 3.3);
    // 47/15 and 470/150 and 4.7k/1.5k: the same ratio, so the same error
    const std::optional<double> a = exact.Of(DecimalOf(4700), DecimalOf(1500));
    const std::optional<double> b = exact.Of(DecimalOf(47000), DecimalOf(15000));
    const std::optional<double> c = exact.Of(DecimalOf(4.7), DecimalOf(1.5));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(*a, *c);
}

// E192 from 1 Ω to 10 MΩ, 5 V from 1.25 V with no pin current: R1 ÷ R2 = 3 exactly for the 19
// pairs 3.12/1.04, 10.2/3.4 and 11.1/3.7 at every power of ten the range holds.
DesignSearchInputs ExactInputs(Criterion criterion) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E192, 1, 10e6);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.005, 0.005};
    inputs.conditions = {Topology::Feedback, 1.25, {1.25, 1.25}, 0, {0, 0}, 3.0};
    inputs.target = 5;
    inputs.window = {4.9, 5.1};
    inputs.criterion = criterion;
    inputs.ranking = Ranking::Error;
    inputs.top = 25;
    return inputs;
}

// The exact pairs found by integers: every E192 value of 1 Ω and more is a whole number of
// hundredths of an ohm.
std::vector<std::pair<double, double>> ExactPairs(const DesignSearchInputs &inputs) {
    std::vector<std::pair<double, double>> pairs;
    for (const double r1 : inputs.r1Values) {
        for (const double r2 : inputs.r2Values) {
            if (std::llround(r1 * 100) == 3 * std::llround(r2 * 100)) {
                pairs.emplace_back(r1, r2);
            }
        }
    }
    return pairs;
}

struct ExactCase {
    const char *name;
    Criterion criterion;
    std::optional<double> targetCurrent;
};

class ExactPairsTest : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactPairsTest, ComeFirstWithAnErrorOfZeroInTheDocumentedOrder) {
    DesignSearchInputs inputs = ExactInputs(GetParam().criterion);
    inputs.targetCurrent = GetParam().targetCurrent;
    std::vector<std::pair<double, double>> expected = ExactPairs(inputs);
    ASSERT_EQ(expected.size(), 19U);
    // ties by the distance from the target current, else by the lower current (the higher R2)
    const auto key = [&](const std::pair<double, double> &pair) {
        const double current = 1.25 / pair.second;
        return inputs.targetCurrent ? std::fabs(current - *inputs.targetCurrent) : current;
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto &a, const auto &b) { return key(a) < key(b); });

    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_EQ(records.size(), 25U);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].r1, expected[i].first) << "record " << i;
        EXPECT_EQ(records[i].r2, expected[i].second) << "record " << i;
        EXPECT_EQ(records[i].error, 0.0) << "record " << i;
        EXPECT_FALSE(std::signbit(records[i].error)) << "record " << i;
        EXPECT_EQ(records[i].vout, 5.0) << "record " << i;
    }
    EXPECT_NE(records[19].error, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, ExactPairsTest,
    testing::Values(ExactCase{"WorstCase", Criterion::WorstCase, std::nullopt},
                    ExactCase{"Rss", Criterion::Rss, std::nullopt},
                    ExactCase{"NoWindow", Criterion::None, std::nullopt},
                    ExactCase{"NearestToTheTargetCurrent", Criterion::None, 1e-3},
                    ExactCase{"NearestToASmallTargetCurrent", Criterion::WorstCase, 3e-6}),
    [](const testing::TestParamInfo<ExactCase> &info) { return info.param.name; });

TEST(ExactPairs, KeepTheirOrderWhetherTheTopHoldsThemAllOrNot) {
    DesignSearchInputs inputs = ExactInputs(Criterion::WorstCase);
    const std::vector<DesignRecord> top = FindDesigns(inputs);
    inputs.top.reset();
    const std::vector<DesignRecord> all = FindDesigns(inputs);
    ASSERT_GE(all.size(), top.size());
    for (std::size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i].r1, all[i].r1) << "record " << i;
        EXPECT_EQ(top[i].r2, all[i].r2) << "record " << i;
    }
}

// E24 1k..100k, 3.3 V from 0.8 V: a small search whose every pair a plain loop can rank.
DesignSearchInputs ScoreInputs() {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E24, 1000, 100000);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions = {Topology::Feedback, 0.8, {0.8, 0.8}, 0, {0, 0}, 3.0};
    inputs.target = 3.3;
    inputs.criterion = Criterion::None;
    inputs.ranking = Ranking::Score;
    inputs.targetCurrent = 100e-6;
    return inputs;
}

double ScoreOf(const DesignRecord &r, double target, double targetCurrent) {
    return std::fabs(r.error) / target + std::fabs(r.current - targetCurrent) / targetCurrent;
}

TEST(ScoreRanking, SortsBySumOfRelativeErrorAndRelativeCurrentDistance) {
    const DesignSearchInputs inputs = ScoreInputs();
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_EQ(records.size(), inputs.r1Values.size() * inputs.r2Values.size());
    for (std::size_t i = 1; i < records.size(); ++i) {
        const double before = ScoreOf(records[i - 1], 3.3, 100e-6);
        const double after = ScoreOf(records[i], 3.3, 100e-6);
        // scores equal as fractions tie, whatever the rounding of their doubles
        ASSERT_LE(before, after + 1e-12) << "record " << i;
    }
    // 7.5k/2.4k is exact but draws 333 µA; 75k/24k is exact at 33 µA; the best is near 100 µA
    EXPECT_NEAR(records.front().current, 100e-6, 20e-6);
    DesignSearchInputs top = inputs;
    top.top = 5;
    const std::vector<DesignRecord> best = FindDesigns(top);
    ASSERT_EQ(best.size(), 5U);
    for (std::size_t i = 0; i < best.size(); ++i) {
        EXPECT_EQ(best[i].r1, records[i].r1);
        EXPECT_EQ(best[i].r2, records[i].r2);
    }
}

TEST(TargetCurrent, BreaksTiesOfTheErrorTowardsTheNearestCurrent) {
    DesignSearchInputs inputs = ScoreInputs();
    inputs.ranking = Ranking::Error;
    inputs.targetCurrent = 300e-6;
    inputs.top = 2;
    // 7.5k/2.4k (333 µA) and 75k/24k (33 µA) both give 3.3 V exactly
    std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].r2, 2400);
    EXPECT_EQ(records[1].r2, 24000);
    inputs.targetCurrent.reset(); // the lower current first
    records = FindDesigns(inputs);
    EXPECT_EQ(records[0].r2, 24000);
    EXPECT_EQ(records[1].r2, 2400);
}

struct RefusedCase {
    const char *name;
    Ranking ranking;
    std::optional<double> targetCurrent;
    double target;
    DesignInput input;
};

class ScoreRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ScoreRefusalTest, NamesTheInput) {
    DesignSearchInputs inputs = ScoreInputs();
    inputs.ranking = GetParam().ranking;
    inputs.targetCurrent = GetParam().targetCurrent;
    inputs.target = GetParam().target;
    try {
        ValidateSearch(inputs);
        FAIL() << "accepted";
    } catch (const DesignInputError &error) {
        EXPECT_EQ(error.Input(), GetParam().input);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScoreRefusalTest,
                         testing::Values(RefusedCase{"ScoreWithoutTargetCurrent", Ranking::Score,
                                                     std::nullopt, 3.3, DesignInput::Ranking},
                                         RefusedCase{"ScoreOfAZeroTarget", Ranking::Score, 1e-4,
                                                     0.0, DesignInput::Target},
                                         RefusedCase{"ZeroTargetCurrent", Ranking::Error, 0.0, 3.3,
                                                     DesignInput::TargetCurrent},
                                         RefusedCase{"InfiniteTargetCurrent", Ranking::Error,
                                                     HUGE_VAL, 3.3, DesignInput::TargetCurrent},
                                         RefusedCase{"NegativeTargetCurrent", Ranking::Error, -1e-3,
                                                     3.3, DesignInput::TargetCurrent}),
                         [](const testing::TestParamInfo<RefusedCase> &info) {
                             return info.param.name;
                         });

TEST(NoWindow, AcceptsEveryPairWithinTheLimitsAndStillWorksOutTheRanges) {
    DesignSearchInputs inputs = ScoreInputs();
    inputs.ranking = Ranking::Order;
    inputs.targetCurrent.reset();
    inputs.limits.total = Interval{10000, 20000};
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    std::size_t expected = 0;
    for (const double r1 : inputs.r1Values) {
        for (const double r2 : inputs.r2Values) {
            expected += r1 + r2 >= 10000 && r1 + r2 <= 20000 ? 1 : 0;
        }
    }
    ASSERT_EQ(records.size(), expected);
    for (const DesignRecord &r : records) {
        EXPECT_LT(r.voutMin, r.vout);
        EXPECT_GT(r.voutMax, r.vout);
        EXPECT_LT(r.rssMin, r.vout);
        EXPECT_GT(r.rssMax, r.vout);
        EXPECT_EQ(r.yield, 1.0);
    }
}

} // namespace
} // namespace resivo
