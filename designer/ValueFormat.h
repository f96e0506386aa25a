#pragma once

#include "design/QuantityText.h"

#include <QString>

#include <string>

namespace resivo {

// Texts of the engine's figures for the window: formatting only, every figure is the engine's.
class ValueFormat {
public:
    // "4.7 kΩ", "3.3 V", "50 µA", with four significant digits; "—" for a value the engine's
    // formatter refuses.
    static QString Si(double value, Quantity quantity, int digits = 4);
    // "4K7", "1M".
    static QString Rkm(double ohms);
    // A fraction as a percentage, "99.87 %".
    static QString Percent(double fraction, int digits = 4);
    // The same without its sign, for a column whose heading names the unit.
    static QString PercentNumber(double fraction, int digits = 4);

    // The shortest SI text that the fields read back to exactly the same double ("0.8 V",
    // "97.6 kΩ"): what a design file's number is shown as when it is opened.
    static std::string ExactSi(double value, Quantity quantity);
    // The shortest percentage text that ReadPercent reads back to exactly the fraction ("1%").
    static std::string ExactPercent(double fraction);
    // The shortest ppm text that ReadPartsPerMillion reads back to exactly the fraction ("100"),
    // without an exponent where one is found.
    static std::string ExactPpm(double fraction);
};

} // namespace resivo
