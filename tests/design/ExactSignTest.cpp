// The exact arithmetic of the decisions against an independent model: the output's sign against
// an edge worked out by hand in 128-bit integers, for random decimals of up to nine digits,
// where the fractions take several limbs; and the edges of every figure on hand-made cases.

#include "design/detail/ExactDecision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace resivo::detail {
namespace {

__extension__ using Int128 = __int128;

// significand × 10^exponent
struct Dec {
    std::int64_t significand;
    int exponent;
};

double ToDouble(Dec d) {
    const std::string text = std::to_string(d.significand) + "e" + std::to_string(d.exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A sum of products of decimals, each term with its sign, as one integer at the least
// exponent; nothing when 128 bits do not hold it.
std::optional<Int128> SumAtLeastExponent(const std::vector<std::vector<Dec>> &terms,
                                         const std::vector<int> &signs) {
    std::vector<std::pair<Int128, int>> products;
    int least = 1000;
    for (const std::vector<Dec> &factors : terms) {
        Int128 product = 1;
        int exponent = 0;
        for (const Dec &factor : factors) {
            if (__builtin_mul_overflow(product, static_cast<Int128>(factor.significand),
                                       &product)) {
                return std::nullopt;
            }
            exponent += factor.exponent;
        }
        products.emplace_back(product, exponent);
        least = std::min(least, exponent);
    }
    Int128 sum = 0;
    for (std::size_t k = 0; k < products.size(); ++k) {
        Int128 scaled = products[k].first;
        for (int e = products[k].second; e > least; --e) {
            if (__builtin_mul_overflow(scaled, static_cast<Int128>(10), &scaled)) {
                return std::nullopt;
            }
        }
        if (__builtin_add_overflow(sum, signs[k] * scaled, &sum)) {
            return std::nullopt;
        }
    }
    return sum;
}

ExactLeg SingleOf(double value) {
    ExactLeg leg;
    leg.parts.count = 1;
    leg.parts.values[0] = value;
    return leg;
}

// vref × (gain + reference) ÷ reference + ipin × gain − edge has the sign of
// vref × gain + vref × reference + ipin × gain × reference − edge × reference.
TEST(ExactSign, AgreesWithTheOutputWorkedOutInIntegers) {
    std::mt19937_64 random(0x45786163);
    std::uniform_int_distribution<std::int64_t> digits(1, 999'999'999);
    std::uniform_int_distribution<int> exponent(-4, 4);
    int compared = 0;
    for (int run = 0; run < 3000; ++run) {
        const Dec g{digits(random), exponent(random)};
        const Dec r{digits(random), exponent(random)};
        const Dec v{digits(random), exponent(random) - 3};
        const Dec i{digits(random) * (run % 3 == 0 ? -1 : 1), exponent(random) - 9};
        Dec edge{digits(random), exponent(random)};
        const std::optional<Int128> numerator =
            SumAtLeastExponent({{v, g}, {v, r}, {i, g, r}, {edge, r}}, {1, 1, 1, -1});
        if (!numerator) {
            continue;
        }
        const int expected = *numerator > 0 ? 1 : (*numerator < 0 ? -1 : 0);
        const std::optional<int> sign =
            ExactSign(ExactFigure::Output, SingleOf(ToDouble(g)), SingleOf(ToDouble(r)),
                      ToDouble(v), ToDouble(i), Topology::Feedback, ToDouble(edge));
        ASSERT_TRUE(sign.has_value());
        ASSERT_EQ(*sign, expected) << run;
        ++compared;
    }
    EXPECT_GT(compared, 1000);
}

struct SignCase {
    const char *name;
    ExactFigure figure;
    Topology topology;
    double gain;
    double reference;
    double vref;
    double ipin;
    double edge;
    double factor;
    int sign;
};

void PrintTo(const SignCase &c, std::ostream *out) {
    *out << c.name;
}

class ExactSignCaseTest : public testing::TestWithParam<SignCase> {};

TEST_P(ExactSignCaseTest, GivesTheSignOfTheDecimals) {
    const SignCase &c = GetParam();
    EXPECT_EQ(ExactSign(c.figure, SingleOf(c.gain), SingleOf(c.reference), c.vref, c.ipin,
                        c.topology, c.edge, c.factor),
              c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ExactSignCaseTest,
    testing::Values(
        SignCase{"FeedbackAtTheEdge", ExactFigure::Output, Topology::Feedback, 20e3, 10e3, 0.1, 0,
                 0.3, 1, 0},
        SignCase{"FeedbackAboveTheEdge", ExactFigure::Output, Topology::Feedback, 20e3, 10e3, 0.1,
                 0, 0.29999999999999993, 1, 1},
        SignCase{"AdjustWithAPinCurrent", ExactFigure::Output, Topology::Adjust, 720, 240, 1.25,
                 50e-6, 5.036, 1, 0},
        // (12 − 1 µA × 100k) × 22k ÷ 122k = 1309 ÷ 610, a little above 2.1459016393442623
        SignCase{"PlainDividerBetweenDecimals", ExactFigure::Output, Topology::Divider, 100e3, 22e3,
                 12, 1e-6, 2.1459016393442623, 1, -1},
        SignCase{"PlainDividerAtTheEdge", ExactFigure::Output, Topology::Divider, 20e3, 10e3, 0.3,
                 0, 0.1, 1, 0},
        SignCase{"CurrentAtItsLimit", ExactFigure::CurrentR2, Topology::Feedback, 10e3, 6e3, 0.6, 0,
                 100e-6, 1, 0},
        SignCase{"AdjustCurrentWithThePinCurrent", ExactFigure::CurrentR2, Topology::Adjust, 720,
                 240, 1.2, 0.3e-3, 5.3e-3, 1, 0},
        SignCase{"RatioOfTen", ExactFigure::CurrentR2, Topology::Feedback, 10e3, 6e3, 0.6, 0, 10,
                 10e-6, 0},
        SignCase{"TotalOfTenths", ExactFigure::Total, Topology::Feedback, 0.1, 0.2, 1, 0, 0.3, 1,
                 0}),
    [](const testing::TestParamInfo<SignCase> &info) { return info.param.name; });

} // namespace
} // namespace resivo::detail
