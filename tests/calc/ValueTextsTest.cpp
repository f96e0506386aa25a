#include "ErrorMessage.h"
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace resivo {
namespace {

using test::ErrorMessageOf;

constexpr const char *Overflow = "Floating point overflow";

std::string Refused(const std::string &text) {
    return "'" + text + "' is not a valid floating point value";
}

// Bit equality, so that the sign of a zero counts too.
bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ---------------------------------------------------------------------------------------------

struct DecimalPointCase {
    std::string text;
    bool expected;
};

class HasDecimalPointTest : public testing::TestWithParam<DecimalPointCase> {};

TEST_P(HasDecimalPointTest, SeesAPointAnywhere) {
    EXPECT_EQ(HasDecimalPoint(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, HasDecimalPointTest,
                         testing::Values(DecimalPointCase{"", false}, DecimalPointCase{"1.5", true},
                                         DecimalPointCase{".", true}, DecimalPointCase{"15", false},
                                         DecimalPointCase{"15K.", true},
                                         DecimalPointCase{"1,5", false}));

// ---------------------------------------------------------------------------------------------

struct KiloCase {
    std::string text;
    bool found;
    std::uint8_t count;
};

class FindKiloSuffixTest : public testing::TestWithParam<KiloCase> {};

TEST_P(FindKiloSuffixTest, GivesTheWholeLengthWhenAnUpperCaseKIsPresent) {
    const KiloSuffix suffix = FindKiloSuffix(GetParam().text);
    EXPECT_EQ(suffix.found, GetParam().found);
    EXPECT_EQ(suffix.count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Texts, FindKiloSuffixTest,
                         testing::Values(KiloCase{"4.7K", true, 4}, KiloCase{"47", false, 0},
                                         KiloCase{"K47", true, 3}, KiloCase{"4.7k", false, 0},
                                         KiloCase{"", false, 0}, KiloCase{"2KK", true, 3},
                                         // the count wraps modulo 256
                                         KiloCase{std::string(255, '1') + "K", true, 0},
                                         KiloCase{std::string(299, '1') + "K", true, 44},
                                         KiloCase{std::string(300, '1'), false, 0}));

// ---------------------------------------------------------------------------------------------

struct ValueCase {
    std::string text;
    double expected;
};

struct RefusalCase {
    std::string text;
    std::string message;
};

// Names the case's input in gtest's reports instead of its bytes.
void PrintTo(const ValueCase &c, std::ostream *os) {
    *os << "'" << c.text << "'";
}
void PrintTo(const RefusalCase &c, std::ostream *os) {
    *os << "'" << c.text << "'";
}

class TextToNumberValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(TextToNumberValueTest, ReadsTheNearestDouble) {
    EXPECT_TRUE(SameDouble(TextToNumber(GetParam().text), GetParam().expected))
        << TextToNumber(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumberValueTest,
    testing::Values(ValueCase{"3.3", 3.3}, ValueCase{".5", 0.5}, ValueCase{"5.", 5.0},
                    ValueCase{".", 0.0}, ValueCase{" 2 ", 2.0}, ValueCase{"-1", -1.0},
                    ValueCase{"1e3", 1000.0}, ValueCase{"1E", 1.0}, ValueCase{"1e+", 1.0},
                    ValueCase{"1E-", 1.0}, ValueCase{"+2.5", 2.5}, ValueCase{"  +1.5E+2  ", 150.0},
                    ValueCase{"-.", -0.0}, ValueCase{".e5", 0.0}, ValueCase{"0012.50", 12.5},
                    ValueCase{"1e-3", 0.001}, ValueCase{"0.1", 0.1},
                    ValueCase{"1.2345678901234567890123", 1.2345678901234567890123},
                    // correctly rounded where a naive digit loop is not
                    ValueCase{"9007199254740993", 9007199254740992.0},
                    ValueCase{"9007199254740993.0000000001", 9007199254740994.0},
                    ValueCase{"2.2250738585072011e-308", 2.2250738585072011e-308},
                    ValueCase{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                    // too small for a double: the nearest double, subnormal or zero, never an error
                    ValueCase{"4.9e-324", std::numeric_limits<double>::denorm_min()},
                    ValueCase{"1e-310", 1e-310}, ValueCase{"1e-400", 0.0},
                    ValueCase{"-1e-400", -0.0}, ValueCase{"2.4703282292062327e-324", 0.0},
                    ValueCase{"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
                    ValueCase{"1e-99999999999999999999999", 0.0},
                    ValueCase{"0e999999999999999999999", 0.0},
                    ValueCase{"1" + std::string(400, '0') + "e-400", 1.0},
                    ValueCase{"0." + std::string(400, '0') + "1e401", 1.0}));

class TextToNumberRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(TextToNumberRefusalTest, RaisesNamingTheWholeText) {
    EXPECT_EQ(ErrorMessageOf([] { TextToNumber(GetParam().text); }), GetParam().message);
}

RefusalCase RefusedWhole(const std::string &text) {
    return {text, Refused(text)};
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumberRefusalTest,
    testing::Values(RefusedWhole(""), RefusedWhole(" "), RefusedWhole("-"), RefusedWhole("+"),
                    RefusedWhole(" - "), RefusedWhole("1,5"), RefusedWhole("1.2.3"),
                    RefusedWhole("\t1"), RefusedWhole("1\t"), RefusedWhole("- 1"),
                    RefusedWhole("1 2"), RefusedWhole("1 e5"), RefusedWhole("1e 5"),
                    RefusedWhole("1e+-5"), RefusedWhole("1e5.5"), RefusedWhole("e5"),
                    RefusedWhole("+-1"), RefusedWhole("1K"), RefusedWhole("inf"),
                    RefusedWhole("nan"), RefusedWhole("0x10"), RefusedWhole("1e5e"),
                    RefusedWhole("\xef\xbc\x91"), RefusalCase{"1e309", Overflow},
                    RefusalCase{"-1e309", Overflow},
                    RefusalCase{"1.7976931348623159e308", Overflow},
                    RefusalCase{"1" + std::string(400, '0'), Overflow},
                    RefusalCase{"0.0001e99999999999999999999", Overflow},
                    RefusalCase{"1" + std::string(400, '0') + "e-80", Overflow}));

// ---------------------------------------------------------------------------------------------

class ParseResistanceValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseResistanceValueTest, MultipliesByAThousandPerK) {
    EXPECT_EQ(ParseResistance(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseResistanceValueTest,
                         testing::Values(ValueCase{"10", 10.0}, ValueCase{"1.", 1.0},
                                         ValueCase{".", 0.0}, ValueCase{"4.7K", 4700.0},
                                         ValueCase{"0.5K", 500.0}, ValueCase{"2KK", 2000000.0},
                                         ValueCase{"5 K", 5000.0}, ValueCase{"1e3K", 1e6},
                                         ValueCase{"1E", 1.0}, ValueCase{"1.5e-3K", 1.5},
                                         ValueCase{"2 ", 2.0}, ValueCase{"1e-400K", 0.0},
                                         // long pasted texts work on the whole text
                                         ValueCase{std::string(299, '0') + "1K", 1000.0},
                                         ValueCase{"1" + std::string(400, '0') + "e-398K", 1e5}));

class ParseResistanceRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(ParseResistanceRefusalTest, RaisesNamingTheShortestRefusedPrefix) {
    EXPECT_EQ(ErrorMessageOf([] { ParseResistance(GetParam().text); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseResistanceRefusalTest,
    testing::Values(RefusalCase{"4K7", Refused("4K7")}, RefusalCase{"4.7k", Refused("4.7k")},
                    RefusalCase{"-5", Refused("-")}, RefusalCase{" 5", Refused(" ")},
                    RefusalCase{"+5", Refused("+")}, RefusalCase{"1,5", Refused("1,")},
                    RefusalCase{"1.2.3", Refused("1.2.")}, RefusalCase{"5K K", Refused("5K ")},
                    RefusalCase{"5 5K", Refused("5 5")}, RefusalCase{"x", Refused("x")},
                    // no number precedes a leading K
                    RefusalCase{"K", Refused("K")}, RefusalCase{"KK", Refused("K")},
                    RefusalCase{"K5", Refused("K")}, RefusalCase{"", Refused("")},
                    RefusalCase{"1e308K", Overflow}, RefusalCase{"1e309", Overflow},
                    RefusalCase{"1e300KKK", Overflow},
                    // the overflow of a valid prefix comes before a later refused character
                    RefusalCase{"1e309x", Overflow}, RefusalCase{"1e308KK5", Overflow},
                    RefusalCase{"1e308K5", Overflow}));

// ---------------------------------------------------------------------------------------------

struct FormatCase {
    double value;
    std::string expected;
};

void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << std::hexfloat << c.value;
}

class FormatVoltsTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatVoltsTest, WritesFourDecimalsRoundedHalfUpOnTheExactValue) {
    EXPECT_EQ(FormatVolts(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatVoltsTest,
    testing::Values(
        FormatCase{0.0, "0.0000"}, FormatCase{3.3, "3.3000"}, FormatCase{12.0, "12.0000"},
        FormatCase{1.23456, "1.2346"}, FormatCase{0.00004, "0.0000"}, FormatCase{0.00005, "0.0001"},
        FormatCase{1.99996, "2.0000"}, FormatCase{9.99995, "10.0000"},
        // the double nearest to 2.00005 lies just below it
        FormatCase{2.00005, "2.0000"},
        // exact ties (odd multiples of 1/32) round up, where printf rounds them to even
        FormatCase{0.03125, "0.0313"}, FormatCase{0.09375, "0.0938"}, FormatCase{1.03125, "1.0313"},
        FormatCase{0.15625, "0.1563"},
        FormatCase{std::numeric_limits<double>::denorm_min(), "0.0000"}, FormatCase{-0.0, "0.0000"},
        FormatCase{-3.3, "-3.3000"}, FormatCase{-0.00001, "-0.0000"},
        FormatCase{-0.03125, "-0.0313"},
        // beyond 2^63 ten-thousandths: still exact
        FormatCase{922337203685477.625, "922337203685477.6250"},
        FormatCase{1000000000000000.5, "1000000000000000.5000"},
        FormatCase{4503599627370495.5, "4503599627370495.5000"},
        FormatCase{9007199254740992.0, "9007199254740992.0000"},
        FormatCase{18446744073709551616.0, "18446744073709551616.0000"},
        FormatCase{1e23, "99999999999999991611392.0000"},
        FormatCase{std::numeric_limits<double>::max(),
                   "17976931348623157081452742373170435679807056752584499659891747680315726078002"
                   "85387605895586327668781715404589535143824642343213268894641827684675467035375"
                   "16986049910576551282076245490090389328944075868508455133942304583236903222948"
                   "16580855933212334827479782620414472316873817718091929988125040402618412485836"
                   "8.0000"}));

TEST(FormatVoltsErrorTest, RefusesNonFiniteValues) {
    EXPECT_EQ(ErrorMessageOf([] { FormatVolts(std::numeric_limits<double>::infinity()); }),
              Overflow);
    EXPECT_EQ(ErrorMessageOf([] { FormatVolts(std::numeric_limits<double>::quiet_NaN()); }),
              "Invalid floating point operation");
}

// ---------------------------------------------------------------------------------------------

class NumberToTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberToTextTest, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(NumberToText(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTest,
    testing::Values(FormatCase{1.0, "1"}, FormatCase{1.07, "1.07"}, FormatCase{10.0, "10"},
                    FormatCase{97.6, "97.6"}, FormatCase{4.7, "4.7"}, FormatCase{0.0, "0"},
                    FormatCase{-0.0, "0"}, FormatCase{-4.7, "-4.7"}, FormatCase{0.1 + 0.2, "0.3"},
                    FormatCase{1.0 / 3.0, "0.333333333333333"},
                    FormatCase{2.0 / 3.0, "0.666666666666667"}, FormatCase{0.0001, "0.0001"},
                    FormatCase{123456789012345.0, "123456789012345"},
                    FormatCase{99999999999999.99, "100000000000000"},
                    // scientific beyond the fixed range
                    FormatCase{0.00001, "1e-05"}, FormatCase{0.000015, "1.5e-05"},
                    FormatCase{1234567890123456.0, "1.23456789012346e+15"},
                    FormatCase{999999999999999.9, "1e+15"}, FormatCase{-1e300, "-1e+300"},
                    FormatCase{std::numeric_limits<double>::denorm_min(),
                               "4.94065645841247e-324"}));

TEST(NumberToTextErrorTest, RefusesNonFiniteValues) {
    EXPECT_EQ(ErrorMessageOf([] { NumberToText(-std::numeric_limits<double>::infinity()); }),
              Overflow);
    EXPECT_EQ(ErrorMessageOf([] { NumberToText(std::numeric_limits<double>::quiet_NaN()); }),
              "Invalid floating point operation");
}

TEST(NumberToTextSeriesTest, WritesEverySeriesValueInFixedFormThatReadsBackExactly) {
    for (const Precision precision : {Precision::Percent5, Precision::Percent1}) {
        for (const double value : SeriesOf(precision)) {
            const std::string text = NumberToText(value);
            EXPECT_EQ(text.find('e'), std::string::npos) << text;
            EXPECT_LE(text.size(), 4U) << text;
            EXPECT_EQ(TextToNumber(text), value) << text;
        }
    }
}

} // namespace
} // namespace resivo
