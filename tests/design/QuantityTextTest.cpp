// Value texts both ways: what each form reads, what is refused and how, what the formatting
// writes, and that every series value survives every form.

#include "ErrorMessage.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace resivo {

// Readable test names and failure messages.
void PrintTo(Quantity quantity, std::ostream *out) {
    *out << UnitOf(quantity);
}

namespace {

using test::ErrorMessageOf;

// The double nearest to a decimal text, read once.
double Nearest(const std::string &decimal) {
    double value = 0.0;
    const auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << decimal;
    EXPECT_EQ(result.ptr, decimal.data() + decimal.size()) << decimal;
    return value;
}

// ---------------------------------------------------------------------------------------------

struct ParseCase {
    std::string text;
    Quantity quantity;
    std::string decimal; // the exact decimal the text names
    ValueTextKind kind;
};

std::ostream &operator<<(std::ostream &out, const ParseCase &parseCase) {
    return out << "'" << parseCase.text << "' as " << UnitOf(parseCase.quantity);
}

class ParseValueTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueTextTest, ReadsTheNearestDoubleToTheDecimal) {
    const ParseCase &parseCase = GetParam();
    const ParsedValue parsed = ParseValueText(parseCase.text, parseCase.quantity);
    EXPECT_EQ(parsed.value, Nearest(parseCase.decimal));
    EXPECT_EQ(NameOf(parsed.kind), NameOf(parseCase.kind));
    EXPECT_EQ(ParseValue(parseCase.text, parseCase.quantity), parsed.value);
}

constexpr auto R = Quantity::Resistance;
constexpr auto V = Quantity::Voltage;
constexpr auto I = Quantity::Current;
constexpr auto P = Quantity::Power;
constexpr auto Rkm = ValueTextKind::Rkm;
constexpr auto Si = ValueTextKind::Si;

INSTANTIATE_TEST_SUITE_P(
    Resistances, ParseValueTextTest,
    testing::Values(
        // IEC 60062 RKM
        ParseCase{"4K7", R, "4.7e3", Rkm}, ParseCase{"4R7", R, "4.7", Rkm},
        ParseCase{"R47", R, "0.47", Rkm}, ParseCase{"2M2", R, "2.2e6", Rkm},
        ParseCase{"47K3", R, "47.3e3", Rkm}, ParseCase{"470R", R, "470", Rkm},
        ParseCase{"10R", R, "10", Rkm}, ParseCase{"1L5", R, "1.5e-3", Rkm},
        ParseCase{"R047", R, "0.047", Rkm}, ParseCase{"L5", R, "0.5e-3", Rkm},
        ParseCase{"1G5", R, "1.5e9", Rkm}, ParseCase{"1T0", R, "1e12", Rkm},
        ParseCase{"4k7", R, "4.7e3", Rkm}, ParseCase{"4K99", R, "4.99e3", Rkm},
        ParseCase{"R300", R, "0.3", Rkm}, ParseCase{"0R", R, "0", Rkm},
        ParseCase{"1R0", R, "1", Rkm}, ParseCase{"  4K7  ", R, "4.7e3", Rkm},
        ParseCase{"4R", R, "4", Rkm},
        // a letter last that is an SI prefix too reads as SI
        ParseCase{"10K", R, "10e3", Si}, ParseCase{"47K", R, "47e3", Si},
        ParseCase{"1M", R, "1e6", Si}, ParseCase{"1G", R, "1e9", Si},
        ParseCase{"1T", R, "1e12", Si},
        // SI
        ParseCase{"4.7k", R, "4.7e3", Si}, ParseCase{"4.7 k", R, "4.7e3", Si},
        ParseCase{"4.7 k\u03A9", R, "4.7e3", Si}, ParseCase{"4.7k\u2126", R, "4.7e3", Si},
        ParseCase{"4.7kohm", R, "4.7e3", Si}, ParseCase{"4.7 kOhms", R, "4.7e3", Si},
        ParseCase{"4.7 KOHM", R, "4.7e3", Si}, ParseCase{"470", R, "470", Si},
        ParseCase{"470 \u03A9", R, "470", Si}, ParseCase{"470ohm", R, "470", Si},
        ParseCase{"4.7e3", R, "4.7e3", Si}, ParseCase{"4.7E+3", R, "4.7e3", Si},
        ParseCase{"47e-1", R, "4.7", Si}, ParseCase{"4.7e3k", R, "4.7e6", Si},
        ParseCase{"2.2m", R, "2.2e-3", Si}, ParseCase{"2.2 m\u03A9", R, "2.2e-3", Si},
        ParseCase{"2.2mohm", R, "2.2e-3", Si}, ParseCase{"2.2M", R, "2.2e6", Si},
        ParseCase{"2.2 MOhm", R, "2.2e6", Si}, ParseCase{"1.07", R, "1.07", Si},
        ParseCase{".5", R, "0.5", Si}, ParseCase{"5.", R, "5", Si}, ParseCase{"0", R, "0", Si},
        ParseCase{"007.50k", R, "7.5e3", Si}, ParseCase{"100u", R, "100e-6", Si},
        ParseCase{"100 \u00B5\u03A9", R, "100e-6", Si}, ParseCase{"100\u03BC", R, "100e-6", Si},
        ParseCase{"3n", R, "3e-9", Si}, ParseCase{"3p", R, "3e-12", Si},
        ParseCase{"1.5T", R, "1.5e12", Si}, ParseCase{"4.02k", R, "4.02e3", Si},
        ParseCase{"1.05m", R, "1.05e-3", Si}, ParseCase{"1e-310", R, "1e-310", Si},
        ParseCase{"1.7976931348623157e308", R, "1.7976931348623157e308", Si},
        ParseCase{"0e99999", R, "0", Si},
        ParseCase{"0.1000000000000000055511151231257827", R, "0.1", Si}));

INSTANTIATE_TEST_SUITE_P(
    OtherQuantities, ParseValueTextTest,
    testing::Values(ParseCase{"3.3", V, "3.3", Si}, ParseCase{"3.3 V", V, "3.3", Si},
                    ParseCase{"3.3V", V, "3.3", Si}, ParseCase{"800m", V, "0.8", Si},
                    ParseCase{"800 mV", V, "0.8", Si}, ParseCase{"-5 V", V, "-5", Si},
                    ParseCase{"+5", V, "5", Si}, ParseCase{"1.2kV", V, "1.2e3", Si},
                    ParseCase{"50n", I, "50e-9", Si}, ParseCase{"50 nA", I, "50e-9", Si},
                    ParseCase{"-1 \u00B5A", I, "-1e-6", Si}, ParseCase{"-1uA", I, "-1e-6", Si},
                    ParseCase{"2.5e-7A", I, "2.5e-7", Si}, ParseCase{"0.25", P, "0.25", Si},
                    ParseCase{"250 mW", P, "0.25", Si}, ParseCase{"1W", P, "1", Si}));

// Never the product of a parsed double and a power of ten, which may round twice.
TEST(ParseValueTextExactnessTest, ScalesTheDecimalNotTheDouble) {
    EXPECT_EQ(ParseValue("4.02k", R), 4020.0);
    EXPECT_NE(4.02 * 1000.0, 4020.0); // what multiplying would give
    EXPECT_EQ(ParseValue("1.05m", R), 1.05e-3);
    EXPECT_NE(1.05 * 0.001, 1.05e-3);
    EXPECT_EQ(ParseValue("2.01M", R), 2.01e6);
    EXPECT_NE(2.01 * 1e6, 2.01e6);
    EXPECT_EQ(ParseValue("4.7k", R), 4700.0);
    EXPECT_EQ(ParseValue("4K7", R), 4700.0);
    EXPECT_EQ(ParseValue("4.99 k\u03A9", R), 4990.0);
}

TEST(ParseValueTextExactnessTest, KeepsTheSignOfZeroForSignedQuantities) {
    EXPECT_TRUE(std::signbit(ParseValue("-0", V)));
    EXPECT_FALSE(std::signbit(ParseValue("0", V)));
}

// ---------------------------------------------------------------------------------------------

struct RefusalCase {
    std::string text;
    Quantity quantity;
    std::string message;
};

std::ostream &operator<<(std::ostream &out, const RefusalCase &refusal) {
    return out << "'" << refusal.text << "' as " << UnitOf(refusal.quantity);
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheTextAndWhatWasExpected) {
    const RefusalCase &refusal = GetParam();
    try {
        ParseValueText(refusal.text, refusal.quantity);
        ADD_FAILURE() << "no refusal";
    } catch (const ValueTextError &error) {
        EXPECT_EQ(std::string(error.what()), refusal.message);
        EXPECT_EQ(error.RefusedText(), refusal.text);
    }
}

std::string NotA(const std::string &text, const std::string &what) {
    if (what == "resistance") {
        return "'" + text +
               "' is not a resistance: expected an RKM code such as 4K7 or a number "
               "with an optional SI prefix such as 4.7k";
    }
    if (what == "voltage") {
        return "'" + text +
               "' is not a voltage: expected a number with an optional sign, SI "
               "prefix and unit such as 3.3, 3.3 V or 800 mV";
    }
    if (what == "current") {
        return "'" + text +
               "' is not a current: expected a number with an optional sign, SI "
               "prefix and unit such as 50n, 50 nA or -1 \u00B5A";
    }
    return "'" + text +
           "' is not a power: expected a number with an optional SI prefix and unit "
           "such as 0.25, 0.25 W or 250 mW";
}

std::string Signed(const std::string &text) {
    return "'" + text +
           "' is not a resistance: expected a value without a sign (a resistance is "
           "never negative), such as 4K7 or 4.7k";
}

std::string TooLarge(const std::string &text, const std::string &what) {
    return "'" + text + "' is not a " + what +
           ": expected a value a double can hold; this one is out of range (too large)";
}

std::string TooSmall(const std::string &text, const std::string &what) {
    return "'" + text + "' is not a " + what +
           ": expected a value a double can hold; this one is out of range (too small to tell "
           "from zero)";
}

INSTANTIATE_TEST_SUITE_P(
    Resistances, RefusalTest,
    testing::Values(RefusalCase{"", R, NotA("", "resistance")},
                    RefusalCase{"   ", R, NotA("   ", "resistance")},
                    RefusalCase{"4K7K", R, NotA("4K7K", "resistance")},
                    RefusalCase{"4K7 \u03A9", R, NotA("4K7 \u03A9", "resistance")},
                    RefusalCase{"4 K7", R, NotA("4 K7", "resistance")},
                    RefusalCase{"K7", R, NotA("K7", "resistance")},
                    RefusalCase{"R", R, NotA("R", "resistance")},
                    RefusalCase{"RR", R, NotA("RR", "resistance")},
                    RefusalCase{"4R7R", R, NotA("4R7R", "resistance")},
                    RefusalCase{"4r7", R, NotA("4r7", "resistance")},
                    RefusalCase{"4m7", R, NotA("4m7", "resistance")},
                    RefusalCase{"4.7K7", R, NotA("4.7K7", "resistance")},
                    RefusalCase{"1,5", R, NotA("1,5", "resistance")},
                    RefusalCase{"1,5k", R, NotA("1,5k", "resistance")},
                    RefusalCase{"4.7.1", R, NotA("4.7.1", "resistance")},
                    RefusalCase{".", R, NotA(".", "resistance")},
                    RefusalCase{"inf", R, NotA("inf", "resistance")},
                    RefusalCase{"nan", R, NotA("nan", "resistance")},
                    RefusalCase{"infinity", R, NotA("infinity", "resistance")},
                    RefusalCase{"0x10", R, NotA("0x10", "resistance")},
                    RefusalCase{"1e", R, NotA("1e", "resistance")},
                    RefusalCase{"1e+", R, NotA("1e+", "resistance")},
                    RefusalCase{"e3", R, NotA("e3", "resistance")},
                    RefusalCase{"4.7 e3", R, NotA("4.7 e3", "resistance")},
                    RefusalCase{"4.7 k \u03A9", R, NotA("4.7 k \u03A9", "resistance")},
                    RefusalCase{"4.7kk", R, NotA("4.7kk", "resistance")},
                    RefusalCase{"4.7 V", R, NotA("4.7 V", "resistance")},
                    RefusalCase{"4.7x", R, NotA("4.7x", "resistance")},
                    RefusalCase{"4.7 kO", R, NotA("4.7 kO", "resistance")},
                    RefusalCase{"k", R, NotA("k", "resistance")},
                    RefusalCase{"\u03A9", R, NotA("\u03A9", "resistance")},
                    RefusalCase{"4.7\tk", R, NotA("4.7\tk", "resistance")},
                    RefusalCase{"4.7U", R, NotA("4.7U", "resistance")},
                    RefusalCase{"-4K7", R, Signed("-4K7")},
                    RefusalCase{"-4.7k", R, Signed("-4.7k")},
                    RefusalCase{"+4.7k", R, Signed("+4.7k")}, RefusalCase{" -0", R, Signed(" -0")},
                    RefusalCase{"1e309", R, TooLarge("1e309", "resistance")},
                    RefusalCase{"1.8e308", R, TooLarge("1.8e308", "resistance")},
                    RefusalCase{"1e306k", R, TooLarge("1e306k", "resistance")},
                    RefusalCase{"1e99999999999999999999999", R,
                                TooLarge("1e99999999999999999999999", "resistance")},
                    RefusalCase{"1e-400", R, TooSmall("1e-400", "resistance")},
                    RefusalCase{"1e-320p", R, TooSmall("1e-320p", "resistance")}));

INSTANTIATE_TEST_SUITE_P(
    OtherQuantities, RefusalTest,
    testing::Values(RefusalCase{"", V, NotA("", "voltage")},
                    RefusalCase{"3V3", V, NotA("3V3", "voltage")},
                    RefusalCase{"3.3 A", V, NotA("3.3 A", "voltage")},
                    RefusalCase{"3.3v", V, NotA("3.3v", "voltage")},
                    RefusalCase{"--3", V, NotA("--3", "voltage")},
                    RefusalCase{"- 3", V, NotA("- 3", "voltage")},
                    RefusalCase{"3,3", V, NotA("3,3", "voltage")},
                    RefusalCase{"-inf", V, NotA("-inf", "voltage")},
                    RefusalCase{"-1e999", V, TooLarge("-1e999", "voltage")},
                    RefusalCase{"4K7", V, NotA("4K7", "voltage")},
                    RefusalCase{"50 n A", I, NotA("50 n A", "current")},
                    RefusalCase{"50 nV", I, NotA("50 nV", "current")},
                    RefusalCase{"nan", I, NotA("nan", "current")},
                    RefusalCase{"1e-999", I, TooSmall("1e-999", "current")},
                    RefusalCase{"0.25 V", P, NotA("0.25 V", "power")},
                    RefusalCase{
                        "-1 W", P,
                        "'-1 W' is not a power: expected a value without a sign (a power is never "
                        "negative), such as 0.25 or 250 mW"}));

// ---------------------------------------------------------------------------------------------

// A plain number has one shape: what carries a prefix, a unit, an RKM letter or a loose part
// is no plain number, while the value of one is ParseValue's to the last bit.
TEST(ParsePlainNumberTest, ReadsOnlyThePlainShape) {
    for (const char *text : {"3", " 0.5 ", "-1e-3", "+2.5E+2", ".5", "5."}) {
        const std::optional<double> number = ParsePlainNumber(text);
        ASSERT_TRUE(number.has_value()) << text;
        EXPECT_EQ(*number, ParseValue(text, Quantity::Voltage)) << text;
    }
    for (const char *text : {"", " ", "-", ".", "1e", "1e+", "e3", "1.2.3", "3 V", "4k7", "1m",
                             "1 5", "--1", "0x10", "inf", "nan", "1e3e"}) {
        EXPECT_FALSE(ParsePlainNumber(text).has_value()) << '\'' << text << '\'';
    }
}

TEST(TrimmedSpacesTest, TakesOnlyTheSpaceCharacterForASpace) {
    EXPECT_EQ(TrimmedSpaces("  4K7 "), "4K7");
    EXPECT_EQ(TrimmedSpaces("4.7 k"), "4.7 k");
    EXPECT_EQ(TrimmedSpaces("   "), "");
    EXPECT_EQ(TrimmedSpaces("\t1\t"), "\t1\t");
}

TEST(ParsePlainNumberTest, RefusesWhatADoubleCannotHold) {
    for (const char *text : {"1e400", "-1e400", "1e-400"}) {
        EXPECT_THROW(ParsePlainNumber(text), ValueTextError) << text;
    }
    EXPECT_EQ(ParsePlainNumber("0e-400"), 0.0);
}

struct DecodeCase {
    std::string text;
    std::string decimal;
    ValueTextKind kind;
};

std::ostream &operator<<(std::ostream &out, const DecodeCase &decodeCase) {
    return out << "'" << decodeCase.text << "'";
}

class DecodeResistorTextTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeResistorTextTest, ReadsMarkingsBeforeAnythingElse) {
    const ParsedValue parsed = DecodeResistorText(GetParam().text);
    EXPECT_EQ(parsed.value, Nearest(GetParam().decimal));
    EXPECT_EQ(NameOf(parsed.kind), NameOf(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(Markings, DecodeResistorTextTest,
                         testing::Values(DecodeCase{"103", "10e3", ValueTextKind::ThreeDigit},
                                         DecodeCase{"470", "47", ValueTextKind::ThreeDigit},
                                         DecodeCase{"000", "0", ValueTextKind::ThreeDigit},
                                         DecodeCase{"999", "99e9", ValueTextKind::ThreeDigit},
                                         DecodeCase{"4R7", "4.7", ValueTextKind::ThreeDigit},
                                         DecodeCase{"R47", "0.47", ValueTextKind::ThreeDigit},
                                         DecodeCase{"R04", "0.04", ValueTextKind::ThreeDigit},
                                         DecodeCase{"1002", "10e3", ValueTextKind::FourDigit},
                                         DecodeCase{"2491", "2.49e3", ValueTextKind::FourDigit},
                                         DecodeCase{"4990", "499", ValueTextKind::FourDigit},
                                         DecodeCase{"49R9", "49.9", ValueTextKind::FourDigit},
                                         DecodeCase{"4R99", "4.99", ValueTextKind::FourDigit},
                                         DecodeCase{"R499", "0.499", ValueTextKind::FourDigit},
                                         DecodeCase{"470R", "470", ValueTextKind::FourDigit},
                                         DecodeCase{"01C", "10e3", ValueTextKind::Eia96},
                                         DecodeCase{"10R", "1.24", ValueTextKind::Eia96},
                                         DecodeCase{"10Y", "1.24", ValueTextKind::Eia96},
                                         DecodeCase{"68X", "49.9", ValueTextKind::Eia96},
                                         DecodeCase{"68S", "49.9", ValueTextKind::Eia96},
                                         DecodeCase{"24A", "174", ValueTextKind::Eia96},
                                         DecodeCase{"01B", "1e3", ValueTextKind::Eia96},
                                         DecodeCase{"01H", "1e3", ValueTextKind::Eia96},
                                         DecodeCase{"01Z", "0.1", ValueTextKind::Eia96},
                                         DecodeCase{"96F", "97.6e6", ValueTextKind::Eia96},
                                         DecodeCase{"22E", "1.65e6", ValueTextKind::Eia96},
                                         DecodeCase{" 01C ", "10e3", ValueTextKind::Eia96},
                                         // anything else as a resistance
                                         DecodeCase{"4K7", "4.7e3", ValueTextKind::Rkm},
                                         DecodeCase{"4.7k", "4.7e3", ValueTextKind::Si},
                                         DecodeCase{"47K", "47e3", ValueTextKind::Si},
                                         DecodeCase{"10M", "10e6", ValueTextKind::Si},
                                         DecodeCase{"10", "10", ValueTextKind::Si},
                                         DecodeCase{"10000", "10e3", ValueTextKind::Si},
                                         DecodeCase{"1K00", "1e3", ValueTextKind::Rkm},
                                         DecodeCase{"4.7 k\u03A9", "4.7e3", ValueTextKind::Si}));

TEST(DecodeResistorTextRefusalTest, NamesTheTextAndTheMarkingsItCouldHaveBeen) {
    const std::string markings =
        "' is not a resistor marking: expected a marking code such as 103, 1002, 4R7 or 01C, an "
        "RKM code such as 4K7 or a number with an optional SI prefix such as 4.7k";
    for (const std::string text : {"", "01c", "4K7K", "1,5", "R4R7", "10r", "4.7V", "abc"}) {
        EXPECT_EQ(ErrorMessageOf([&] { DecodeResistorText(text); }), "'" + text + markings);
    }
    for (const std::string text : {"00C", "97C", "99F"}) {
        EXPECT_EQ(ErrorMessageOf([&] { DecodeResistorText(text); }),
                  "'" + text +
                      "' is not a resistor marking: expected an EIA-96 code of an index from 01 "
                      "to 96 and a multiplier letter such as 01C");
    }
    EXPECT_EQ(ErrorMessageOf([] { DecodeResistorText("-103"); }),
              "'-103' is not a resistor marking: expected a value without a sign (a resistance "
              "is never negative), such as 4K7 or 4.7k");
    EXPECT_THROW(DecodeResistorText("1e999"), ValueTextError);
    // values a double holds but no resistor has; the ends themselves and zero are resistances
    for (const std::string text : {"1e300", "1e-300", "1.1T", "0.9m", "1e13"}) {
        EXPECT_EQ(ErrorMessageOf([&] { DecodeResistorText(text); }),
                  "'" + text +
                      "' is not a resistor marking: expected a resistance of 0 or from 1 mΩ to "
                      "1 TΩ");
    }
    EXPECT_EQ(DecodeResistorText("1T").value, 1e12);
    EXPECT_EQ(DecodeResistorText("1m").value, 1e-3);
    EXPECT_EQ(DecodeResistorText("0").value, 0.0);
}

// ---------------------------------------------------------------------------------------------

struct FormatCase {
    double value;
    std::string rkm;
    std::string si;
};

TEST(FormatTest, WritesTheHeadersExamples) {
    const std::vector<FormatCase> cases{
        {4700.0, "4K7", "4.7 k\u03A9"},
        {10000.0, "10K", "10 k\u03A9"},
        {470.0, "470R", "470 \u03A9"},
        {4.7, "4R7", "4.7 \u03A9"},
        {0.47, "R47", "470 m\u03A9"},
        {47300.0, "47K3", "47.3 k\u03A9"},
        {2.2e6, "2M2", "2.2 M\u03A9"},
        {0.0015, "1L5", "1.5 m\u03A9"},
        {1.07, "1R07", "1.07 \u03A9"},
        {0.0022, "2L2", "2.2 m\u03A9"},
        {0.047, "R047", "47 m\u03A9"},
        {0.001, "1L", "1 m\u03A9"},
        {1.0, "1R", "1 \u03A9"},
        {1e12, "1T", "1 T\u03A9"},
        {4.99e3, "4K99", "4.99 k\u03A9"},
        {976e9, "976G", "976 G\u03A9"},
        {0.0005, "L5", "500 \u00B5\u03A9"},
        {2.5e15, "2500T", "2.5e15 \u03A9"},
    };
    for (const FormatCase &formatCase : cases) {
        EXPECT_EQ(FormatRkm(formatCase.value), formatCase.rkm) << formatCase.value;
        EXPECT_EQ(FormatSi(formatCase.value, R), formatCase.si) << formatCase.value;
    }
    EXPECT_EQ(FormatSi(3.3, V), "3.3 V");
    EXPECT_EQ(FormatSi(5e-8, I), "50 nA");
    EXPECT_EQ(FormatSi(-1e-6, I), "-1 \u00B5A");
    EXPECT_EQ(FormatSi(0.25, P), "250 mW");
    EXPECT_EQ(FormatSi(0.0, R), "0 \u03A9");
    EXPECT_EQ(FormatSi(-0.0, V), "0 V");
    EXPECT_EQ(FormatSi(1.5e-12, I), "1.5 pA");
    EXPECT_EQ(FormatSi(1.5e-13, I), "1.5e-13 A");
    EXPECT_EQ(FormatSi(5e-300, V), "5e-300 V");
}

TEST(FormatTest, RoundsCorrectlyToTheDigitsAskedFor) {
    EXPECT_EQ(FormatSi(3.30667, V), "3.307 V");
    EXPECT_EQ(FormatSi(3.30667, V, 2), "3.3 V");
    EXPECT_EQ(FormatSi(999.96, V), "1 kV"); // the carry moves the prefix
    EXPECT_EQ(FormatSi(999.94, V), "999.9 V");
    EXPECT_EQ(FormatSi(2.675, V, 3), "2.67 V"); // 2.675 is a little below 2.675
    EXPECT_EQ(FormatSi(1.0 / 3.0, V, 17), "333.33333333333331 mV");
    EXPECT_EQ(FormatRkm(4749.0, 2), "4K7");
    EXPECT_EQ(FormatRkm(4751.0, 2), "4K8");
    EXPECT_EQ(FormatRkm(9996.0), "10K");
    EXPECT_EQ(FormatRkm(4990.4), "4K99");
    EXPECT_EQ(FormatRkm(4990.4, 4), "4K99");
    EXPECT_EQ(FormatRkm(4990.6, 4), "4K991");
    EXPECT_EQ(FormatRkm(1234.5678, 6), "1K23457");
}

TEST(FormatTest, RefusesWhatHasNoText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto kindOf = [](auto call) {
        try {
            call();
        } catch (const CalculationError &error) {
            return static_cast<int>(error.GetKind());
        }
        return -1;
    };
    EXPECT_EQ(kindOf([&] { FormatRkm(nan); }),
              static_cast<int>(CalculationError::Kind::InvalidOperation));
    EXPECT_EQ(kindOf([&] { FormatRkm(inf); }), static_cast<int>(CalculationError::Kind::Overflow));
    EXPECT_EQ(kindOf([&] { FormatSi(-inf, V); }),
              static_cast<int>(CalculationError::Kind::Overflow));
    EXPECT_EQ(kindOf([&] { FormatSi(nan, V); }),
              static_cast<int>(CalculationError::Kind::InvalidOperation));
    EXPECT_EQ(kindOf([&] { ShortestText(nan); }),
              static_cast<int>(CalculationError::Kind::InvalidOperation));
    EXPECT_EQ(kindOf([&] { ShortestText(inf); }),
              static_cast<int>(CalculationError::Kind::Overflow));
    EXPECT_THROW(FormatRkm(0.0), DesignInputError);
    EXPECT_THROW(FormatRkm(-4700.0), DesignInputError);
    EXPECT_EQ(ErrorMessageOf([] { FormatRkm(-4700.0); }),
              "an RKM code needs a positive resistance, not -4700 \u03A9");
    EXPECT_THROW(FormatRkm(4700.0, 0), DesignInputError);
    EXPECT_THROW(FormatSi(4700.0, R, 18), DesignInputError);
    EXPECT_EQ(ErrorMessageOf([] { FormatSi(1.0, R, 0); }),
              "a value is written with 1 to 17 significant digits, not 0");
}

TEST(ShortestTextTest, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(ShortestText(4700.0), "4700");
    EXPECT_EQ(ShortestText(3.3067), "3.3067");
    EXPECT_EQ(ShortestText(1e-7), "1e-07");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(1.07), "1.07");
    EXPECT_EQ(ShortestText(0.0), "0");
    EXPECT_EQ(ShortestText(-2.5), "-2.5");
    EXPECT_EQ(ShortestText(1e22), "1e+22");
    std::mt19937_64 generator(7);
    for (int draw = 0; draw < 10000; ++draw) {
        const std::uint64_t bits = generator();
        double value = 0.0;
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = ShortestText(value);
        EXPECT_EQ(Nearest(text), value) << text;
    }
}

TEST(NamesTest, UnitsAndKinds) {
    EXPECT_EQ(UnitOf(R), "\u03A9");
    EXPECT_EQ(UnitOf(V), "V");
    EXPECT_EQ(UnitOf(I), "A");
    EXPECT_EQ(UnitOf(P), "W");
    EXPECT_EQ(NameOf(ValueTextKind::Rkm), "rkm");
    EXPECT_EQ(NameOf(ValueTextKind::Si), "si");
    EXPECT_EQ(NameOf(ValueTextKind::ThreeDigit), "three-digit");
    EXPECT_EQ(NameOf(ValueTextKind::FourDigit), "four-digit");
    EXPECT_EQ(NameOf(ValueTextKind::Eia96), "eia-96");
}

// ---------------------------------------------------------------------------------------------

bool IsEia96Shaped(const std::string &text) {
    return text.size() == 3 && std::isdigit(static_cast<unsigned char>(text[0])) != 0 &&
           std::isdigit(static_cast<unsigned char>(text[1])) != 0 && text[2] == 'R';
}

// Every value of every series from 1 mΩ to 1 TΩ, in every form it has.
TEST(RoundTripTest, EverySeriesValueSurvivesEveryForm) {
    for (const ESeries series : AllSeries) {
        const int digits = SignificantDigitsOf(series);
        std::size_t markings = 0;
        for (const double value : SeriesValues(series, LowestResistance, HighestResistance)) {
            for (const int formatDigits : {digits, 3}) {
                const std::string rkm = FormatRkm(value, formatDigits);
                const ParsedValue fromRkm = ParseValueText(rkm, R);
                EXPECT_EQ(fromRkm.value, value) << NameOf(series) << " " << rkm;
                // Two digits and "R" are an EIA-96 code to a marking's reader ("10R" 1.24 Ω).
                if (!IsEia96Shaped(rkm)) {
                    EXPECT_EQ(DecodeResistorText(rkm).value, value) << NameOf(series) << " " << rkm;
                }
                EXPECT_LE(rkm.size(), static_cast<std::size_t>(digits) + 2) << rkm;
            }
            for (const int formatDigits : {digits, 4}) {
                const std::string si = FormatSi(value, R, formatDigits);
                const ParsedValue fromSi = ParseValueText(si, R);
                EXPECT_EQ(fromSi.value, value) << NameOf(series) << " " << si;
                EXPECT_EQ(fromSi.kind, ValueTextKind::Si) << si;
                EXPECT_EQ(DecodeResistorText(si).value, value) << si;
            }
            if (const auto code = MarkingCodeOf(value, series)) {
                ++markings;
                const ParsedValue decoded = DecodeResistorText(*code);
                EXPECT_EQ(decoded.value, value) << NameOf(series) << " " << *code;
                EXPECT_EQ(decoded.kind,
                          digits == 2 ? ValueTextKind::ThreeDigit : ValueTextKind::FourDigit)
                    << *code;
                EXPECT_EQ(code->size(), static_cast<std::size_t>(digits) + 1) << *code;
            } else {
                // Only where the digits cannot say it: below 0.1 Ω or beyond a power of 10^9.
                EXPECT_TRUE(value < 0.1 || value >= 1e11) << NameOf(series) << " " << value;
            }
            const auto eia96 = Eia96Code(value);
            if (MemberOf(ESeries::E96, value) && value >= 0.1 && value <= 97.6e6) {
                ASSERT_TRUE(eia96.has_value()) << value;
                const ParsedValue decoded = DecodeResistorText(*eia96);
                EXPECT_EQ(decoded.value, value) << *eia96;
                EXPECT_EQ(decoded.kind, ValueTextKind::Eia96) << *eia96;
            } else {
                EXPECT_FALSE(eia96.has_value()) << NameOf(series) << " " << value;
            }
        }
        // 0.1 Ω up to 99 GΩ (three digits) or 988 GΩ (four): 12 decades at least.
        EXPECT_GE(markings, 12u * SignificandsOf(series).size()) << NameOf(series);
    }
}

// The one place where an option and a marking read the same text differently: IEC 60062 writes
// 10 Ω as "10R", EIA-96 writes 1.24 Ω so (R for Y). DecodeResistorText reads a marking.
TEST(RoundTripTest, TwoDigitsAndRAreAnRkmCodeAsAnOptionAndEia96AsAMarking) {
    EXPECT_EQ(FormatRkm(10.0), "10R");
    EXPECT_EQ(ParseValueText("10R", R).value, 10.0);
    EXPECT_EQ(ParseValueText("10R", R).kind, ValueTextKind::Rkm);
    EXPECT_EQ(DecodeResistorText("10R").value, 1.24);
    EXPECT_EQ(DecodeResistorText("10R").kind, ValueTextKind::Eia96);
    EXPECT_EQ(DecodeResistorText("10R0").value, 10.0); // the four-character form is plain
}

TEST(RoundTripTest, RkmOfTheSeriesIsCompact) {
    EXPECT_EQ(FormatRkm(1e-3, 2), "1L");
    EXPECT_EQ(FormatRkm(1.07e-3), "1L07");
    EXPECT_EQ(FormatRkm(9.88e-3), "9L88");
    EXPECT_EQ(FormatRkm(0.0988), "R0988");
    EXPECT_EQ(FormatRkm(988e9), "988G");
    EXPECT_EQ(FormatSi(9.88e-3, R), "9.88 m\u03A9");
    EXPECT_EQ(FormatSi(988e9, R), "988 G\u03A9");
}

} // namespace
} // namespace resivo
