#include "ErrorMessage.h"
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace resivo {
namespace {

using test::ErrorMessageOf;

constexpr Precision P5 = Precision::Percent5;
constexpr Precision P1 = Precision::Percent1;

struct ForwardCase {
    double r1, r2, vsense, vsenseMin, vsenseMax;
    Precision r1Precision, r2Precision;
    const char *vout, *voutMin, *voutMax;
};

class OutputVoltageTest : public testing::TestWithParam<ForwardCase> {};

TEST_P(OutputVoltageTest, GivesNominalAndRangeAsWritten) {
    const ForwardCase &c = GetParam();
    EXPECT_EQ(FormatVolts(NominalOutputVoltage(c.r1, c.r2, c.vsense)), c.vout);
    const OutputVoltageRange range =
        OutputVoltageRangeOf(c.r1, c.r2, c.vsenseMin, c.vsenseMax, c.r1Precision, c.r2Precision);
    EXPECT_EQ(FormatVolts(range.VoutMin), c.voutMin);
    EXPECT_EQ(FormatVolts(range.VoutMax), c.voutMax);
}

INSTANTIATE_TEST_SUITE_P(
    Dividers, OutputVoltageTest,
    testing::Values(ForwardCase{1, 1, 1, 1, 1, P5, P5, "2.0000", "1.9048", "2.1053"},
                    ForwardCase{1, 1, 1, 1, 1, P1, P1, "2.0000", "1.9802", "2.0202"},
                    ForwardCase{10, 10, 1.25, 1.225, 1.275, P1, P1, "2.5000", "2.4257", "2.5758"},
                    ForwardCase{4700, 1500, 0.8, 0.784, 0.816, P1, P1, "3.3067", "3.1919",
                                "3.4245"},
                    ForwardCase{36, 10, 0.6, 0.6, 0.6, P5, P1, "2.7600", "2.6317", "2.8909"},
                    ForwardCase{36, 10, 0.6, 0.6, 0.6, P1, P5, "2.7600", "2.6366", "2.8964"},
                    ForwardCase{0, 10, 1.25, 1.2, 1.3, P5, P5, "1.2500", "1.2000", "1.3000"}));

TEST(OutputVoltageRangeTest, PutsEachResistorAtTheEndsOfItsOwnBand) {
    const OutputVoltageRange range = OutputVoltageRangeOf(10, 10, 1, 1, P5, P1);
    EXPECT_DOUBLE_EQ(range.R1Min, 9.5);
    EXPECT_DOUBLE_EQ(range.R1Max, 10.5);
    EXPECT_DOUBLE_EQ(range.R2Min, 9.9);
    EXPECT_DOUBLE_EQ(range.R2Max, 10.1);
}

TEST(OutputVoltageRangeTest, WithoutR1FollowsTheReferenceExactly) {
    EXPECT_EQ(NominalOutputVoltage(0, 4.7, 1.25), 1.25);
    const OutputVoltageRange range = OutputVoltageRangeOf(0, 4.7, 1.2, 1.3, P1, P5);
    EXPECT_EQ(range.VoutMin, 1.2);
    EXPECT_EQ(range.VoutMax, 1.3);
}

// The sum, then the product with Vsense, then the quotient: other orders round differently.
TEST(NominalOutputVoltageTest, EvaluatesInTheFixedOrder) {
    const double r1 = 4.7, r2 = 1.5, vsense = 0.8;
    const double expected = (r1 + r2) * vsense / r2;
    EXPECT_EQ(NominalOutputVoltage(r1, r2, vsense), expected);
    EXPECT_NE(expected, (r1 / r2 + 1) * vsense); // the case tells the orders apart
}

struct VerdictCase {
    double bound, nominal;
    bool lowerHolds, upperHolds;
};

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, PassesOnEquality) {
    EXPECT_EQ(LowerBoundHolds(GetParam().bound, GetParam().nominal), GetParam().lowerHolds);
    EXPECT_EQ(UpperBoundHolds(GetParam().bound, GetParam().nominal), GetParam().upperHolds);
}

INSTANTIATE_TEST_SUITE_P(Bounds, VerdictTest,
                         testing::Values(VerdictCase{1.25, 1.25, true, true},
                                         VerdictCase{1.2501, 1.25, false, true},
                                         VerdictCase{1.2499, 1.25, true, false}));

struct FailureCase {
    double r1, r2, vsense;
    const char *message;
};

class NominalOutputVoltageFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(NominalOutputVoltageFailureTest, RaisesTheCalculationError) {
    const FailureCase &c = GetParam();
    EXPECT_EQ(ErrorMessageOf([&] { NominalOutputVoltage(c.r1, c.r2, c.vsense); }), c.message);
}

constexpr double Max = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(Failures, NominalOutputVoltageFailureTest,
                         testing::Values(FailureCase{5, 0, 1, "Floating point division by zero"},
                                         FailureCase{0, 0, 1, "Invalid floating point operation"},
                                         FailureCase{5, 0, 0, "Invalid floating point operation"},
                                         FailureCase{Max, Max, 1, "Floating point overflow"},
                                         FailureCase{1, 1, Max, "Floating point overflow"},
                                         FailureCase{1e300, 1e-10, 1, "Floating point overflow"}));

TEST(OutputVoltageRangeFailureTest, RaisesOverflowInsteadOfAnInfiniteOutput) {
    EXPECT_EQ(ErrorMessageOf([] { OutputVoltageRangeOf(1, 1, 1, Max, P5, P5); }),
              "Floating point overflow");
    EXPECT_EQ(ErrorMessageOf([] { OutputVoltageRangeOf(Max, 1, 1, 1, P5, P5); }),
              "Floating point overflow");
    EXPECT_EQ(ErrorMessageOf([] { OutputVoltageRangeOf(1, 0, 1, 1, P5, P5); }),
              "Floating point division by zero");
}

} // namespace
} // namespace resivo
