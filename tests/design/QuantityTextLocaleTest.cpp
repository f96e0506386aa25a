// The engine's value texts under a C locale whose decimal point is a comma.

#include "design/design.h"

#include "CommaLocaleTest.h"

#include <gtest/gtest.h>

namespace resivo {
namespace {

using DesignCommaLocaleTest = test::CommaLocaleTest;

TEST_F(DesignCommaLocaleTest, ReadsAPointAndRefusesAComma) {
    EXPECT_EQ(ParseValue("4.7k", Quantity::Resistance), 4700.0);
    EXPECT_EQ(ParseValue("1.07", Quantity::Resistance), 1.07);
    EXPECT_EQ(ParseValue("-3.3 V", Quantity::Voltage), -3.3);
    EXPECT_EQ(DecodeResistorText("49R9").value, 49.9);
    EXPECT_THROW(ParseValue("4,7k", Quantity::Resistance), ValueTextError);
    EXPECT_THROW(ParseValue("3,3", Quantity::Voltage), ValueTextError);
}

TEST_F(DesignCommaLocaleTest, WritesAPoint) {
    EXPECT_EQ(FormatSi(4700.0, Quantity::Resistance), "4.7 k\u03A9");
    EXPECT_EQ(FormatSi(1.07, Quantity::Resistance), "1.07 \u03A9");
    EXPECT_EQ(FormatRkm(4700.0), "4K7");
    EXPECT_EQ(ShortestText(3.3067), "3.3067");
    EXPECT_EQ(ShortestText(1e-7), "1e-07");
    EXPECT_EQ(FourDigitCode(49.9), "49R9");
}

} // namespace
} // namespace resivo
