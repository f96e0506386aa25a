// The strict readers of a plain number, a percentage and a temperature coefficient that
// resivo-cli and the designer share: what each reads, to the last bit, and the words of each
// refusal.

#include "design/design.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace resivo {
namespace {

enum class Reading : std::uint8_t { Number, Percentage, PartsPerMillion };

double Read(Reading reading, const std::string &text) {
    switch (reading) {
    case Reading::Number:
        return ReadPlainNumber(text);
    case Reading::Percentage:
        return ReadPercentage(text);
    case Reading::PartsPerMillion:
        break;
    }
    return ReadPartsPerMillion(text);
}

struct ReadCase {
    Reading reading;
    std::string text;
    double value;
};

std::ostream &operator<<(std::ostream &out, const ReadCase &read) {
    return out << "'" << read.text << "'";
}

class StrictReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(StrictReadTest, ReadsTheNearestDoubleToTheDecimal) {
    const ReadCase &read = GetParam();
    EXPECT_EQ(Read(read.reading, read.text), read.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, StrictReadTest,
                         testing::Values(ReadCase{Reading::Number, "3", 3},
                                         ReadCase{Reading::Number, " 0.5 ", 0.5},
                                         ReadCase{Reading::Number, "-1e-3", -0.001},
                                         ReadCase{Reading::Number, "+2.5E+2", 250},
                                         ReadCase{Reading::Percentage, "1%", 0.01},
                                         ReadCase{Reading::Percentage, "1", 0.01},
                                         ReadCase{Reading::Percentage, " 0.1 % ", 0.001},
                                         ReadCase{Reading::Percentage, "1.5e-3%", 1.5e-5},
                                         ReadCase{Reading::Percentage, "1e+2", 1},
                                         ReadCase{Reading::Percentage, "0%", 0},
                                         ReadCase{Reading::Percentage, "0e-400%", 0},
                                         ReadCase{Reading::PartsPerMillion, "100", 100e-6},
                                         ReadCase{Reading::PartsPerMillion, "100ppm", 1e-4},
                                         ReadCase{Reading::PartsPerMillion, " 25 ppm ", 25e-6},
                                         ReadCase{Reading::PartsPerMillion, "0.5", 0.5e-6},
                                         ReadCase{Reading::PartsPerMillion, "1e2", 1e-4},
                                         ReadCase{Reading::PartsPerMillion, "-5", -5e-6}));

struct RefusalCase {
    Reading reading;
    std::string text;
    std::string message;
};

std::ostream &operator<<(std::ostream &out, const RefusalCase &refusal) {
    return out << "'" << refusal.text << "'";
}

class StrictRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(StrictRefusalTest, NamesTheTextAndWhatWasExpected) {
    const RefusalCase &refusal = GetParam();
    try {
        Read(refusal.reading, refusal.text);
        ADD_FAILURE() << "no refusal";
    } catch (const ValueTextError &error) {
        EXPECT_EQ(std::string(error.what()), refusal.message);
        EXPECT_EQ(error.RefusedText(), refusal.text);
        EXPECT_EQ("'" + refusal.text + "' is not " + error.Expected(), refusal.message);
    }
}

constexpr const char *NotANumber =
    "a number: expected digits with an optional point and exponent (\"3\", \"0.5\", \"1e-3\")";
constexpr const char *BeyondADouble =
    " a double can hold: it is too large, or too small to tell from zero";
constexpr const char *NotAPercentage =
    "a percentage: expected a number and an optional \"%\" (\"1%\", \"0.5\")";

INSTANTIATE_TEST_SUITE_P(
    Texts, StrictRefusalTest,
    testing::Values(
        RefusalCase{Reading::Number, "abc", std::string("'abc' is not ") + NotANumber},
        RefusalCase{Reading::Number, "4k7", std::string("'4k7' is not ") + NotANumber},
        RefusalCase{Reading::Number, "1%", std::string("'1%' is not ") + NotANumber},
        RefusalCase{Reading::Number, "", std::string("'' is not ") + NotANumber},
        RefusalCase{Reading::Number, "1e400",
                    std::string("'1e400' is not a number") + BeyondADouble},
        RefusalCase{Reading::Number, "1e-400",
                    std::string("'1e-400' is not a number") + BeyondADouble},
        RefusalCase{Reading::Percentage, "x%", std::string("'x%' is not ") + NotAPercentage},
        RefusalCase{Reading::Percentage, "1%%", std::string("'1%%' is not ") + NotAPercentage},
        RefusalCase{Reading::Percentage, "-1%", "'-1%' is not a percentage: it is negative"},
        RefusalCase{Reading::Percentage, "1e400%",
                    std::string("'1e400%' is not a percentage") + BeyondADouble},
        RefusalCase{Reading::Percentage, "1e-323%",
                    std::string("'1e-323%' is not a percentage") + BeyondADouble},
        // the number is named without its unit
        RefusalCase{Reading::PartsPerMillion, "abc", std::string("'abc' is not ") + NotANumber},
        RefusalCase{Reading::PartsPerMillion, "1e", std::string("'1e' is not ") + NotANumber},
        RefusalCase{Reading::PartsPerMillion, "100%", std::string("'100%' is not ") + NotANumber}));

} // namespace
} // namespace resivo
