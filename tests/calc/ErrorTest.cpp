#include "calc/calc.h"

#include <gtest/gtest.h>

#include <string>

namespace resivo {
namespace {

using Kind = CalculationError::Kind;

struct KindCase {
    Kind kind;
    const char *message;
};

class CalculationErrorTest : public testing::TestWithParam<KindCase> {};

TEST_P(CalculationErrorTest, CarriesKindAndExactMessage) {
    const CalculationError error(GetParam().kind);
    EXPECT_EQ(error.GetKind(), GetParam().kind);
    EXPECT_STREQ(error.what(), GetParam().message);
}

TEST_P(CalculationErrorTest, IsCaughtAsErrorAndAsStdException) {
    try {
        throw CalculationError(GetParam().kind);
    } catch (const Error &error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    try {
        throw CalculationError(GetParam().kind);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CalculationErrorTest,
    testing::Values(KindCase{Kind::DivisionByZero, "Floating point division by zero"},
                    KindCase{Kind::InvalidOperation, "Invalid floating point operation"},
                    KindCase{Kind::Overflow, "Floating point overflow"}));

struct ConversionCase {
    std::string text;
    std::string message;
};

class ConversionErrorTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionErrorTest, NamesTheRefusedTextExactly) {
    try {
        throw ConversionError(GetParam().text);
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(ConversionError(GetParam().text).RefusedText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionErrorTest,
    testing::Values(ConversionCase{"4K7", "'4K7' is not a valid floating point value"},
                    ConversionCase{"", "'' is not a valid floating point value"},
                    ConversionCase{" ", "' ' is not a valid floating point value"},
                    ConversionCase{"100%", "'100%' is not a valid floating point value"},
                    ConversionCase{"\xef\xbc\x91", // a full-width digit, bytes kept as they are
                                   "'\xef\xbc\x91' is not a valid floating point value"}));

} // namespace
} // namespace resivo
