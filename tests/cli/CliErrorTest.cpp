// Every class of failure through the real program: its status, a message that names the option
// and the text, and nothing at all on standard output.

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resivo::test {
namespace {

struct FailureCase {
    const char *name;
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> messageParts; // each must appear in standard error
};

void PrintTo(const FailureCase &failure, std::ostream *out) {
    *out << failure.name;
}

const std::vector<std::string> Search{"search",   "--vout", "3.3", "--window",
                                      "3.0..3.6", "--vref", "0.8"};

std::vector<std::string> SearchWith(std::vector<std::string> extra) {
    std::vector<std::string> arguments = Search;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// forward with the pair and options given, at a reference of 0.8 V.
std::vector<std::string> Forward(std::vector<std::string> pairAndOptions) {
    std::vector<std::string> arguments{"forward"};
    arguments.insert(arguments.end(), pairAndOptions.begin(), pairAndOptions.end());
    arguments.insert(arguments.end(), {"--vref", "0.8"});
    return arguments;
}

const FailureCase FailureCases[] = {
    // Usage errors: the command line itself is wrong.
    {"NoCommand", {}, 64, {"resivo-cli: "}},
    {"UnknownCommand", {"frobnicate"}, 64, {"frobnicate"}},
    {"UnknownOption", {"forward", "4K7", "1K5", "--vref", "0.8", "--colour"}, 64, {"--colour"}},
    {"MissingArgument", {"forward", "4K7", "1K5", "--vref"}, 64, {"--vref"}},
    {"MissingRequiredOption", {"forward", "4K7", "1K5"}, 64, {"--vref"}},
    {"MissingPositional", {"forward", "4K7", "--vref", "0.8"}, 64, {"R2"}},
    {"UnknownFormat", SearchWith({"--format", "xml"}), 64, {"--format", "xml"}},
    {"LinesOnlyForSearch", {"series", "E24", "--format", "lines"}, 64, {"--format", "lines"}},
    {"UnknownSeries", SearchWith({"--series", "E97"}), 64, {"--series", "E97"}},
    {"UnknownSeriesName", {"series", "E100"}, 64, {"E100"}},
    {"RangeAndToleranceOfReference",
     {"forward", "4K7", "1K5", "--vref", "0.8", "--vref-min", "0.7", "--vref-max", "0.9",
      "--vref-tol", "1"},
     64,
     {"--vref-tol"}},
    {"WindowWithoutMonteCarlo",
     {"forward", "4K7", "1K5", "--vref", "0.8", "--window", "3..3.6"},
     64,
     {"--window", "--mc"}},
    {"NoWindow", {"search", "--vout", "3.3", "--vref", "0.8"}, 64, {"--window", "--vout-tol"}},
    {"SeriesWithoutTolerance", SearchWith({"--series", "E3"}), 64, {"E3", "--tol"}},
    {"OnlyOneReferenceBound",
     {"forward", "4K7", "1K5", "--vref", "0.8", "--vref-min", "0.7"},
     64,
     {"--vref-min", "--vref-max"}},

    // Bad data: the command line is well formed, a text or the inputs are not.
    {"NoVoltage", {"forward", "4K7", "1K5", "--vref", "0.8x"}, 65, {"--vref: ", "'0.8x'"}},
    {"NoResistance", {"forward", "4K7x", "1K5", "--vref", "0.8"}, 65, {"R1: ", "'4K7x'"}},
    {"DecimalComma", {"forward", "4K7", "1K5", "--vref", "0,8"}, 65, {"--vref: ", "'0,8'"}},
    {"NoPercentage",
     {"forward", "4K7", "1K5", "--vref", "0.8", "--tol", "1%%"},
     65,
     {"--tol: ", "'1%%'"}},
    {"ZeroReference", {"forward", "4K7", "1K5", "--vref", "0"}, 65, {"--vref: ", "'0'"}},
    {"ZeroReferenceInSearch",
     {"search", "--vout", "3.3", "--window", "3.0..3.6", "--vref", "0 V"},
     65,
     {"--vref: ", "'0 V'"}},
    {"LastOfARepeatedOptionCounts", SearchWith({"--vref", "0.8x"}), 65, {"--vref: ", "'0.8x'"}},
    {"InvertedWindow",
     {"search", "--vout", "3.3", "--window", "3.6..3.0", "--vref", "0.8"},
     65,
     {"--window: ", "'3.6..3.0'"}},
    {"WindowWithoutSeparator",
     {"search", "--vout", "3.3", "--window", "3.6", "--vref", "0.8"},
     65,
     {"--window: ", "'3.6'"}},
    {"EmptyWindowSide",
     {"search", "--vout", "3.3", "--window", "..3.6", "--vref", "0.8"},
     65,
     {"--window: "}},
    {"WindowWithoutTarget",
     {"search", "--vout", "3.3", "--window", "3.4..3.6", "--vref", "0.8"},
     65,
     {"resivo-cli: "}},
    {"ZeroLowestReference",
     SearchWith({"--vref-min", "0", "--vref-max", "0.9"}),
     65,
     {"resivo-cli: "}},
    {"RangeWithoutSeriesValue",
     SearchWith({"--series", "E3", "--tol", "5", "--range", "1.5k..2k"}),
     65,
     {"--range: ", "'1.5k..2k'", "E3"}},
    {"RangeOutsideResistances", SearchWith({"--range", "0..1k"}), 65, {"--range: ", "'0..1k'"}},
    {"NoCount", SearchWith({"--criterion", "yield", "--mc", "many"}), 65, {"--mc: ", "'many'"}},
    {"NoTop", SearchWith({"--top", "three"}), 65, {"--top: ", "'three'"}},
    {"ZeroTop", SearchWith({"--top", "0"}), 65, {"resivo-cli: "}},
    {"RankingByYieldWithoutYield", SearchWith({"--sort", "yield"}), 65, {"resivo-cli: "}},
    {"NegativeTolerance",
     {"forward", "4K7", "1K5", "--vref", "0.8", "--tol", "-1"},
     65,
     {"--tol: ", "'-1'"}},
    {"NoCode", {"decode", "103", "4Q7"}, 65, {"'4Q7'"}},

    // The engine's refusals, in the terms of the options that filled the refused input.
    {"ZeroR2", Forward({"1k", "0"}), 65, {"R2: '0' is no resistance for a divider"}},
    {"ZeroR1OfAdjust",
     Forward({"0", "1k", "--topology", "adjust"}),
     65,
     {"R1: '0' is no resistance for a divider"}},
    {"ZeroSigma", Forward({"1k", "1k", "--sigma", "0"}), 65, {"--sigma: '0' is no spread"}},
    {"NegativeReference",
     {"forward", "1k", "1k", "--vref", "-0.8"},
     65,
     {"--vref: '-0.8' is below zero"}},
    {"WholeTolerance",
     Forward({"1k", "1k", "--tol", "150%"}),
     65,
     {"--tol: '150%' is no tolerance"}},
    {"WholeToleranceOfR2",
     Forward({"1k", "1k", "--tol1", "1", "--tol2", "100"}),
     65,
     {"--tol2: '100' is no tolerance"}},
    {"PinCurrentOutsideItsRange",
     Forward({"1k", "1k", "--ipin", "1u", "--ipin-min", "2u", "--ipin-max", "3u"}),
     65,
     {"--ipin: '1u' lies outside --ipin-min..--ipin-max ('2u'..'3u')"}},
    {"InvertedPinCurrentRange",
     Forward({"1k", "1k", "--ipin-min", "3u", "--ipin-max", "2u"}),
     65,
     {"--ipin-min: '3u' lies above --ipin-max ('2u')"}},
    {"ReferenceOutsideItsRange",
     Forward({"1k", "1k", "--vref-min", "0.6", "--vref-max", "0.7"}),
     65,
     {"--vref: '0.8' lies outside --vref-min..--vref-max ('0.6'..'0.7')"}},
    {"InvertedReferenceRange",
     Forward({"1k", "1k", "--vref-min", "0.9", "--vref-max", "0.7"}),
     65,
     {"--vref-min: '0.9' lies above --vref-max ('0.7')"}},
    {"ReferenceToleranceBelowZero",
     Forward({"1k", "1k", "--vref-tol", "150%"}),
     65,
     {"--vref-tol: '150%' takes the lowest reference below zero"}},
    {"LowestReferenceBelowZero",
     Forward({"1k", "1k", "--vref-min", "-0.1", "--vref-max", "0.9"}),
     65,
     {"--vref-min: '-0.1' takes the lowest reference below zero"}},
    {"NoDraws", Forward({"1k", "1k", "--mc", "0"}), 65, {"--mc: '0' draws nothing"}},
    {"OverflowOfAPair",
     Forward({"1T", "1m", "--ipin", "1e297"}),
     65,
     {"R1 '1T', R2 '1m', --vref '0.8', --ipin '1e297'", "overflow"}},
    {"TargetOutsideWindow",
     {"search", "--vout", "3.3", "--window", "3.4..3.6", "--vref", "0.8"},
     65,
     {"--vout: '3.3' lies outside --window ('3.4..3.6')"}},
    {"ZeroLowestReferenceInSearch",
     SearchWith({"--vref-min", "0", "--vref-max", "0.9"}),
     65,
     {"--window '3.0..3.6', --vref-min '0', --vref-max '0.9': "}},
    {"WholeReferenceToleranceInSearch",
     SearchWith({"--vref-tol", "100%"}),
     65,
     {"--vref-tol '100%'"}},
    {"WholeToleranceInSearch", SearchWith({"--tol", "100%"}), 65, {"--tol: '100%'"}},
    {"ZeroSigmaInSearch", SearchWith({"--sigma", "-1"}), 65, {"--sigma: '-1' is no spread"}},
    {"YieldAboveOne", SearchWith({"--min-yield", "150%"}), 65, {"--min-yield: '150%' is no yield"}},
    {"TopOfZero", SearchWith({"--top", "0"}), 65, {"--top: '0' keeps nothing"}},
    {"YieldWithoutDraws",
     SearchWith({"--criterion", "yield", "--mc", "0"}),
     65,
     {"--mc: '0' draws nothing"}},
    {"YieldRankingOfWorstCase", SearchWith({"--sort", "yield"}), 65, {"--sort: 'yield'"}},
    {"NegativeCurrentRatio",
     SearchWith({"--min-current-ratio", "-1"}),
     65,
     {"--min-current-ratio: '-1'"}},
    {"OverflowInASearch",
     {"search", "--vout", "1", "--window", "0..1e300", "--vref", "0.8", "--range", "1m..1T",
      "--ipin", "1e297"},
     65,
     {"--range '1m..1T'", "--ipin '1e297'", "overflow"}},
    {"NoRangeOfSeries", {"series", "E24", "--range", "10k"}, 65, {"--range: ", "'10k'"}},
};

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, EndsWithItsStatusAMessageAndNoData) {
    const FailureCase &failure = GetParam();
    for (const char *format : {"csv", "json"}) {
        std::vector<std::string> arguments = failure.arguments;
        // A format of its own would change the case itself.
        const bool hasFormat =
            std::find(arguments.begin(), arguments.end(), "--format") != arguments.end();
        if (!hasFormat && !arguments.empty() && arguments.front() != "frobnicate") {
            arguments.insert(arguments.begin() + 1, {"--format", format});
        }
        const ProgramResult result = RunCli(arguments);
        EXPECT_EQ(result.status, failure.status) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("resivo-cli: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
        for (const std::string &part : failure.messageParts) {
            EXPECT_NE(result.err.find(part), std::string::npos)
                << "'" << part << "' is not in: " << result.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, FailureTest, testing::ValuesIn(FailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

#ifndef _WIN32
TEST(OutputFailureTest, AFullDiskIsAnOutputError) {
    const ProgramResult result = RunCli({"series", "E192", "--range", "1..1G", "--format", "csv"},
                                        {.environment = {}, .outputFile = "/dev/full"});
    EXPECT_EQ(result.status, 74);
    EXPECT_NE(result.err.find("resivo-cli: standard output: "), std::string::npos) << result.err;
}
#endif

struct HelpCase {
    std::vector<std::string> arguments;
    std::vector<std::string> parts;
};

class HelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpTest, GoesToStandardOutputWithExamples) {
    const ProgramResult result = RunCli(GetParam().arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const std::string &part : GetParam().parts) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part << " not in " << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, HelpTest,
    testing::Values(
        HelpCase{{"--help"},
                 {"Usage:", "forward", "search", "series", "decode", "Examples:", "Exit status"}},
        HelpCase{{"forward", "--help"}, {"--vref", "--tol1", "--mc", "Examples:"}},
        HelpCase{{"search", "--help"}, {"--vout", "--criterion", "--top", "ndjson", "Examples:"}},
        HelpCase{{"series", "--help"}, {"NAME", "--range", "Examples:"}},
        HelpCase{{"decode", "--help"}, {"TEXT", "Examples:"}}));

TEST(VersionTest, IsTheProgramNameAndVersion) {
    const ProgramResult result = RunCli({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "resivo-cli 1.3.0\n");
}

} // namespace
} // namespace resivo::test
