// resivo-cli on designs that meet an edge exactly and on inputs with spread on one side only:
// the command line shows what the engine decides on the exact decimals (the yield of 1 sits
// before the current through R1, the impedance and the total).

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resivo::test {
namespace {

struct ExactCase {
    const char *name;
    std::vector<std::string> arguments;
    std::string out; // what the CSV output holds
};

void PrintTo(const ExactCase &c, std::ostream *out) {
    *out << c.name;
}

class ExactFiguresTest : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactFiguresTest, WritesTheExactDecision) {
    const ProgramResult result = RunCli(GetParam().arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(GetParam().out), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactFiguresTest,
    testing::Values(
        // 20k/10k from 0.09 V … 0.1 V reach exactly 0.27 V … 0.3 V
        ExactCase{"WindowMetAtItsTop",
                  {"search", "--series", "E24", "--range", "10k..20k", "--tol", "0", "--vref",
                   "0.1", "--vref-min", "0.09", "--vref-max", "0.1", "--window", "0.27..0.3",
                   "--vout", "0.3", "--format", "csv"},
                  "r1,r2,vout,vout_min,vout_max,error,current,impedance,total,r1_parts,r2_parts,"
                  "parts\r\n20000,10000,0.3,0.27,0.30000000000000004,0,1e-05,6666.666666666667,"
                  "30000,20K,10K,2\r\n"},
        // the reference drawn from 0.8 V up to 0.804 V: every output lies in 0.928 … 0.93264
        ExactCase{"YieldOfOutputsAtTheEnds",
                  {"forward", "240", "1500", "--vref", "0.8", "--vref-min", "0.8", "--vref-max",
                   "0.804", "--tol", "0", "--mc", "10000", "--distribution", "normal", "--window",
                   "0.928..0.93264", "--format", "csv"},
                  ",1,0.0005333333333333334,206.89655172413794,1740,"},
        // a pin current of 0 … 100 nA, typically 0, reaches no output below 2 V
        ExactCase{"RssOfAPinCurrentOnOneSide",
                  {"forward", "10k", "10k", "--vref", "1", "--tol", "0", "--ipin-min", "0",
                   "--ipin-max", "100n", "--format", "csv"},
                  "r1,r2,vout,vout_min,vout_max,current,rss_min,rss_max,r1_power,r2_power,"
                  "r1_current,impedance,total\r\n10000,10000,2,2,2.001,1e-04,2,2.001,1e-04,1e-04,"
                  "1e-04,5000,20000\r\n"}),
    [](const testing::TestParamInfo<ExactCase> &info) { return info.param.name; });

} // namespace
} // namespace resivo::test
