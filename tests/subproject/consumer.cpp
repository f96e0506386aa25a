// Uses the calculation and the design engine the way another project would: one include and
// one library each.
#include "calc/calc.h"
#include "design/design.h"

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void Expect(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

} // namespace

int main() {
    Expect(resivo::ParseResistance("4.7K") == 4700.0, "ParseResistance(\"4.7K\")");
    Expect(resivo::FormatVolts(resivo::NominalOutputVoltage(4700, 1500, 0.8)) == "3.3067",
           "NominalOutputVoltage");
    resivo::SearchCombinations({3.0, 3.6, 0.8, 0.8, 0.8}, resivo::Precision::Percent5);
    Expect(resivo::CombinationList.count.load() == 13, "SearchCombinations");
    try {
        resivo::TextToNumber("1,5");
        Expect(false, "TextToNumber(\"1,5\") raises");
    } catch (const resivo::Error &error) {
        Expect(std::string(error.what()) == "'1,5' is not a valid floating point value",
               "the conversion error's message");
    }
    const auto e24 = resivo::SeriesNamed("E24");
    Expect(e24 && resivo::SeriesValues(*e24, 1000, 10000).size() == 25,
           "SeriesValues(E24, 1k, 10k)");
    Expect(resivo::ThreeDigitCode(10000) == "103", "ThreeDigitCode(10k)");
    return failures == 0 ? 0 : 1;
}
