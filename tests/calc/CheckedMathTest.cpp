/*
 * Puts pairs of operands through the four checked arithmetic functions and expects either an exact
 * result or a certain error text. Apply picks the function for a table row and runs inside a
 * lambda, and ErrorMessageOf turns what the lambda raises into text, empty when it succeeds. A
 * separate test sends single values through RequireFinite with the same message check.
 */
#include "ErrorMessage.h"
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <limits>

namespace resivo {
namespace {

using test::ErrorMessageOf;

constexpr double Max = std::numeric_limits<double>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

constexpr const char *DivisionByZero = "Floating point division by zero";
constexpr const char *Invalid = "Invalid floating point operation";
constexpr const char *Overflow = "Floating point overflow";

enum class Operation { Add, Subtract, Multiply, Divide };

// In rows that expect an error, result is a filler 0 that the test does not read.
struct Case {
    Operation operation;
    double left;
    double right;
    double result;       // when message is empty
    const char *message; // "" when the step succeeds
};

double Apply(const Case &c) {
    switch (c.operation) {
    case Operation::Add:
        return CheckedAdd(c.left, c.right);
    case Operation::Subtract:
        return CheckedSubtract(c.left, c.right);
    case Operation::Multiply:
        return CheckedMultiply(c.left, c.right);
    case Operation::Divide:
        return CheckedDivide(c.left, c.right);
    }
    // Reached only by a value that is none of the four enumerators; NaN equals nothing, so such a
    // row could not pass as a success.
    return NaN;
}

class CheckedMathTest : public testing::TestWithParam<Case> {};

TEST_P(CheckedMathTest, GivesTheResultOrRaisesTheMatchingError) {
    const Case &c = GetParam();
    // Starts as NaN so that a result that was never assigned fails the comparison below, even in
    // rows that expect 0.0.
    double result = NaN;
    EXPECT_EQ(ErrorMessageOf([&] { result = Apply(c); }), c.message);
    if (*c.message == '\0') {
        EXPECT_EQ(result, c.result);
    }
}

// A zero divisor alone does not decide the error: 5 / 0 is a division by zero, but 0 / 0 and NaN /
// 0 are invalid. Max / 0.5 would be twice the largest double and overflows, whereas 1e-300 *
// 1e-300 would be 1e-600, too small for a double, and becomes 0.0.
INSTANTIATE_TEST_SUITE_P(Steps, CheckedMathTest,
                         testing::Values(Case{Operation::Divide, 1.0, 4.0, 0.25, ""},
                                         Case{Operation::Divide, 0.0, 5.0, 0.0, ""},
                                         Case{Operation::Divide, 5.0, 0.0, 0, DivisionByZero},
                                         Case{Operation::Divide, -5.0, 0.0, 0, DivisionByZero},
                                         Case{Operation::Divide, 5.0, -0.0, 0, DivisionByZero},
                                         Case{Operation::Divide, 0.0, 0.0, 0, Invalid},
                                         Case{Operation::Divide, NaN, 0.0, 0, Invalid},
                                         Case{Operation::Divide, NaN, 1.0, 0, Invalid},
                                         Case{Operation::Divide, Max, 0.5, 0, Overflow},
                                         Case{Operation::Divide, Infinity, Infinity, 0, Invalid},
                                         Case{Operation::Multiply, 2.0, 3.0, 6.0, ""},
                                         Case{Operation::Multiply, Max, 2.0, 0, Overflow},
                                         Case{Operation::Multiply, -Max, 2.0, 0, Overflow},
                                         Case{Operation::Multiply, 0.0, Infinity, 0, Invalid},
                                         Case{Operation::Multiply, 1e-300, 1e-300, 0.0,
                                              ""}, // underflow to zero is no error
                                         Case{Operation::Add, 1.0, 2.0, 3.0, ""},
                                         Case{Operation::Add, Max, Max, 0, Overflow},
                                         Case{Operation::Add, 1.0, NaN, 0, Invalid},
                                         Case{Operation::Add, Infinity, -Infinity, 0, Invalid},
                                         Case{Operation::Subtract, 3.0, 1.0, 2.0, ""},
                                         Case{Operation::Subtract, -Max, Max, 0, Overflow}));

TEST(RequireFiniteTest, NamesTheKindANonFiniteValueStandsFor) {
    EXPECT_EQ(ErrorMessageOf([] { RequireFinite(1.0); }), "");
    // Both infinities count as overflow, whatever their sign; only NaN is reported as invalid.
    EXPECT_EQ(ErrorMessageOf([] { RequireFinite(Infinity); }), Overflow);
    EXPECT_EQ(ErrorMessageOf([] { RequireFinite(-Infinity); }), Overflow);
    EXPECT_EQ(ErrorMessageOf([] { RequireFinite(NaN); }), Invalid);
}

} // namespace
} // namespace resivo
