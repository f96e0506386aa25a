// Every class of failure through the real program: its status, a message that names the option
// and the text, and nothing at all on standard output.

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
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
    {"UnknownOptionBeforeARequiredOne",
     {"forward", "4K7", "1K5", "--vre", "0.8"},
     64,
     {"forward: unknown option '--vre': did you mean --vref?"}},
    {"UnknownOptionWithItsValue",
     SearchWith({"--windw=3..4"}),
     64,
     {"unknown option '--windw': did you mean --window?"}},
    {"UnknownOptionOfTwoNeighbours",
     Forward({"1k", "1k", "--tol3", "1"}),
     64,
     {"unknown option '--tol3': did you mean --tol, --tol1 or --tol2?"}},
    {"UnknownOptionOfSwappedLetters",
     SearchWith({"--rnage", "1k..2k"}),
     64,
     {"did you mean --range?"}},
    {"UnknownOptionOfAStart",
     SearchWith({"--r1", "E24"}),
     64,
     {"did you mean --r1-series, --r1-range or --r1-values?"}},
    {"UnknownOptionOfTheProgram", {"--vrsion"}, 64, {"did you mean --version?"}},
    {"MissingArgument", {"forward", "4K7", "1K5", "--vref"}, 64, {"--vref"}},
    {"MissingRequiredOption", {"forward", "4K7", "1K5"}, 64, {"--vref"}},
    {"MissingPositional", {"forward", "4K7", "--vref", "0.8"}, 64, {"R2"}},
    {"UnknownFormat", SearchWith({"--format", "xml"}), 64, {"--format", "xml"}},
    {"LinesOnlyForSearch", {"series", "E24", "--format", "lines"}, 64, {"--format", "lines"}},
    {"ListingOfRss",
     SearchWith({"--criterion", "rss", "--format", "lines"}),
     64,
     {"--format lines lists the worst-case range: it takes --criterion worst, not rss"}},
    {"ListingOfYield",
     SearchWith({"--criterion", "yield", "--mc", "10", "--format", "lines"}),
     64,
     {"--format lines", "not yield"}},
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
    {"SeedWithoutMonteCarlo", Forward({"4K7", "1K5", "--seed", "7"}), 64, {"--seed requires --mc"}},
    {"DistributionWithoutMonteCarlo",
     Forward({"4K7", "1K5", "--distribution", "normal"}),
     64,
     {"--distribution requires --mc"}},
    {"MinimumYieldWithoutYield",
     SearchWith({"--min-yield", "99%"}),
     64,
     {"--min-yield requires --criterion yield"}},
    {"DrawsWithoutYield", SearchWith({"--mc", "100"}), 64, {"--mc requires --criterion yield"}},
    {"SeedWithoutYield",
     SearchWith({"--criterion", "rss", "--seed", "2"}),
     64,
     {"--seed requires --criterion yield"}},
    {"DistributionWithoutYield",
     SearchWith({"--distribution", "normal"}),
     64,
     {"--distribution requires --criterion yield"}},
    {"ThreadsWithoutYield",
     SearchWith({"--threads", "2"}),
     64,
     {"--threads requires --criterion yield"}},
    // without a window only the worst-case criterion ranks every pair
    {"NoWindowForRss",
     {"search", "--vout", "3.3", "--vref", "0.8", "--criterion", "rss"},
     64,
     {"--criterion rss", "--window", "--vout-tol"}},
    {"NoWindowForYield",
     {"search", "--vout", "3.3", "--vref", "0.8", "--criterion", "yield"},
     64,
     {"--criterion yield", "--window", "--vout-tol"}},
    {"ScoreWithoutTargetCurrent",
     {"search", "--vout", "3.3", "--vref", "0.8", "--sort", "score"},
     64,
     {"--sort score", "--target-current"}},
    {"NegativeTargetCurrent",
     {"search", "--vout", "3.3", "--vref", "0.8", "--target-current", "-1m"},
     65,
     {"--target-current", "-1m"}},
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
    {"EmptyWindow",
     {"search", "--vout", "3.3", "--window", "3.3..3.3", "--vref", "0.8"},
     65,
     {"--window: '3.3..3.3' is an empty window"}},
    {"EmptyWindowOfATolerance",
     {"search", "--vout", "3.3", "--vout-tol", "0%", "--vref", "0.8"},
     65,
     {"--vout-tol: '0%' leaves an empty window"}},
    {"EmptyWindowOfAYield",
     Forward({"1k", "1k", "--mc", "10", "--window", "1.6..1.6"}),
     65,
     {"--window: '1.6..1.6' is an empty window"}},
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

    // Counts beyond what the program takes, refused before any work or memory is spent.
    {"ThreadsBeyondAnUnsigned",
     SearchWith({"--criterion", "yield", "--threads", "4294967296"}),
     65,
     {"--threads: '4294967296' is too many threads: at most 1024"}},
    {"ThreadsBeyondTheLimit",
     SearchWith({"--criterion", "yield", "--threads", "1025"}),
     65,
     {"--threads: '1025' is too many threads: at most 1024"}},
    {"DrawsOfAPairBeyondTheLimit",
     Forward({"1k", "1k", "--mc", "100000000000000"}),
     65,
     {"--mc: '100000000000000' is too many draws: at most 1000000000"}},
    {"DrawsOfAPairBeyondSixtyFourBits",
     Forward({"1k", "1k", "--mc", "18446744073709551616"}),
     65,
     {"--mc: '18446744073709551616' is too many draws"}},
    {"DrawsOfAPairAtSixtyFourBits",
     Forward({"1k", "1k", "--mc", "18446744073709551615"}),
     65,
     {"--mc: '18446744073709551615' is too many draws"}},
    {"DrawsPerCandidateBeyondTheLimit",
     SearchWith({"--criterion", "yield", "--mc", "1000001"}),
     65,
     {"--mc: '1000001' is too many draws: at most 1000000"}},
    {"SeedBeyondSixtyFourBits",
     Forward({"1k", "1k", "--mc", "10", "--seed", "18446744073709551616"}),
     65,
     {"--seed: '18446744073709551616' is too large for a seed"}},
    {"TopBeyondTheLimit",
     SearchWith({"--top", "4294967297"}),
     65,
     {"--top: '4294967297' is too many records to keep: at most 4294967296"}},
    {"TopBeyondSixtyFourBits",
     SearchWith({"--top", "99999999999999999999"}),
     65,
     {"--top: '99999999999999999999' is too many records"}},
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
    {"DefaultPinCurrentOutsideItsRange",
     Forward({"1k", "1k", "--ipin-min", "2u", "--ipin-max", "3u"}),
     65,
     {"--ipin: its default 0 lies outside --ipin-min..--ipin-max ('2u'..'3u'): give --ipin "
      "inside it"}},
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
     {"--vref-tol: '150%' is no tolerance: it must be at least 0% and below 100%"}},
    {"LowestReferenceBelowZero",
     Forward({"1k", "1k", "--vref-min", "-0.1", "--vref-max", "0.9"}),
     65,
     {"--vref-min: '-0.1' takes the lowest reference below zero"}},
    {"NoDraws", Forward({"1k", "1k", "--mc", "0"}), 65, {"--mc: '0' draws nothing"}},
    {"NoHistogramBins",
     Forward({"1k", "1k", "--mc", "10", "--histogram", "0", "--format", "json"}),
     65,
     {"--histogram: '0' bins make no histogram"}},
    {"HistogramBinsBeyondTheLimit",
     Forward({"1k", "1k", "--mc", "10", "--histogram", "10001", "--format", "json"}),
     65,
     {"--histogram: '10001' is too many bins: at most 10000"}},
    {"HistogramOutsideJson",
     Forward({"1k", "1k", "--mc", "10", "--histogram", "5", "--format", "csv"}),
     64,
     {"--histogram is written in JSON alone"}},
    {"HistogramWithoutARun", Forward({"1k", "1k", "--histogram", "5"}), 64, {"--histogram"}},
    {"PowerInTheListing",
     SearchWith({"--power", "--format", "lines"}),
     64,
     {"--power adds columns that --format lines has no place for"}},
    {"OverflowOfAPair",
     {"forward", "1T", "1m", "--vref", "1e300"},
     65,
     {"R1 '1T', R2 '1m', --vref '1e300'", "overflow"}},
    {"HugeResistanceOfAPair",
     Forward({"1e300", "1k"}),
     65,
     {"R1: '1e300' lies outside 1 mΩ..1 TΩ"}},
    {"TinyResistanceOfAPair",
     {"forward", "1e-300", "1", "--vref", "1"},
     65,
     {"R1: '1e-300' lies outside 1 mΩ..1 TΩ"}},
    {"ResistanceOfAPairAboveTera",
     Forward({"1k", "1001G"}),
     65,
     {"R2: '1001G' lies outside 1 mΩ..1 TΩ"}},
    {"HugeResistanceToDecode",
     {"decode", "1e300"},
     65,
     {"decode: '1e300' is not a resistor marking: expected a resistance of 0 or from 1 mΩ to 1 "
      "TΩ"}},
    {"TinyResistanceToDecode",
     {"decode", "4K7", "0.9m"},
     65,
     {"decode: '0.9m' is not a resistor marking: expected a resistance of 0 or from 1 mΩ to 1 TΩ"}},
    {"OverflowOfAPairByPinCurrent",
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
     {"--vref-tol: '100%' is no tolerance: it must be at least 0% and below 100%"}},
    {"WholeToleranceInSearch", SearchWith({"--tol", "100%"}), 65, {"--tol: '100%'"}},
    {"ZeroSigmaInSearch", SearchWith({"--sigma", "-1"}), 65, {"--sigma: '-1' is no spread"}},
    {"YieldAboveOne",
     SearchWith({"--criterion", "yield", "--min-yield", "150%"}),
     65,
     {"--min-yield: '150%' is no yield"}},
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

    // Plain numbers and percentages are read as strictly as every other value.
    {"SigmaOfAPoint", Forward({"1k", "1k", "--sigma", "."}), 65, {"--sigma: '.' is not a number"}},
    {"SigmaOfASignedPoint",
     Forward({"1k", "1k", "--sigma", "-."}),
     65,
     {"--sigma: '-.' is not a number"}},
    {"SigmaWithoutExponentDigits",
     Forward({"1k", "1k", "--sigma", "1e"}),
     65,
     {"--sigma: '1e' is not a number"}},
    {"SigmaTooSmallForADouble",
     Forward({"1k", "1k", "--sigma", "1e-400"}),
     65,
     {"--sigma: '1e-400' is not a number a double can hold"}},
    {"SigmaWithAUnit",
     Forward({"1k", "1k", "--sigma", "3 V"}),
     65,
     {"--sigma: '3 V' is not a number"}},
    {"YieldOfAPoint",
     SearchWith({"--criterion", "yield", "--min-yield", "."}),
     65,
     {"--min-yield: '.' is not a number"}},
    {"YieldPercentWithoutExponentDigits",
     SearchWith({"--criterion", "yield", "--min-yield", "1e%"}),
     65,
     {"--min-yield: '1e%' is not a percentage"}},
    {"CurrentRatioWithoutExponentDigits",
     SearchWith({"--min-current-ratio", "1e"}),
     65,
     {"--min-current-ratio: '1e' is not a number"}},
    {"ToleranceOfASignedPoint",
     Forward({"1k", "1k", "--tol", "-."}),
     65,
     {"--tol: '-.' is not a percentage"}},
    {"ToleranceTooSmallForADouble",
     Forward({"1k", "1k", "--tol", "1e-400%"}),
     65,
     {"--tol: '1e-400%' is not a percentage a double can hold"}},
    {"WindowToleranceWithoutExponentDigits",
     {"search", "--vout", "3.3", "--vout-tol", "1e", "--vref", "0.8"},
     65,
     {"--vout-tol: '1e' is not a percentage"}},
    {"ReferenceToleranceOfAPoint",
     Forward({"1k", "1k", "--vref-tol", "."}),
     65,
     {"--vref-tol: '.' is not a percentage"}},
    // The plain divider takes an input voltage and a load current, a regulator's design neither.
    {"ReferenceOfAPlainDivider",
     Forward({"100k", "22k", "--topology", "divider", "--vin", "12"}),
     64,
     {"--vref is a regulator's: --topology divider takes --vin and --iload instead"}},
    {"PinCurrentOfAPlainDivider",
     {"search", "--vout", "2.5", "--vout-tol", "2%", "--topology", "divider", "--vin", "12",
      "--ipin-min", "0", "--ipin-max", "1u"},
     64,
     {"--ipin-min is a regulator's"}},
    {"InputVoltageOfARegulator",
     Forward({"100k", "22k", "--vin", "12"}),
     64,
     {"--vin requires --topology divider"}},
    {"LoadCurrentOfAPreset",
     {"forward", "240", "720", "--regulator", "LM317", "--iload", "1u"},
     64,
     {"--iload requires --topology divider"}},
    {"PlainDividerWithoutInputVoltage",
     {"search", "--vout", "2.5", "--vout-tol", "2%", "--topology", "divider"},
     64,
     {"--topology divider requires --vin"}},
    {"PresetAsAPlainDivider",
     {"forward", "100k", "22k", "--regulator", "LM317", "--topology", "divider", "--vin", "12"},
     64,
     {"--regulator names a regulator", "--topology divider"}},
    {"ZeroInputVoltage",
     {"forward", "100k", "22k", "--topology", "divider", "--vin", "0"},
     65,
     {"--vin: '0' divides nothing: it must not be zero"}},
    {"NegativeInputVoltage",
     {"forward", "100k", "22k", "--topology", "divider", "--vin", "-5"},
     65,
     {"--vin: '-5' is below zero"}},
    {"InputVoltageRangeBelowZero",
     {"search", "--vout", "2.5", "--vout-tol", "2%", "--topology", "divider", "--vin", "5",
      "--vin-min", "-1", "--vin-max", "6"},
     65,
     {"--vin-min: '-1' takes the lowest input voltage below zero"}},
    {"LoadOutsideItsRange",
     {"forward", "100k", "22k", "--topology", "divider", "--vin", "12", "--iload", "5u",
      "--iload-min", "0", "--iload-max", "1u"},
     65,
     {"--iload: '5u' lies outside --iload-min..--iload-max ('0'..'1u')"}},
    {"ZeroOutputLegOfAPlainDivider",
     {"forward", "100k", "0", "--topology", "divider", "--vin", "12"},
     65,
     {"R2: '0' is no resistance for a divider"}},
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

// Under Windows the tests start the program through cmd.exe, which ends a command at a newline:
// these texts reach the program only where it is started directly.
#ifndef _WIN32
struct ControlCase {
    const char *name;
    std::vector<std::string> arguments;
    int status;
    std::string shown; // the user's text as the message must show it
};

void PrintTo(const ControlCase &control, std::ostream *out) {
    *out << control.name;
}

const ControlCase ControlCases[] = {
    {"NewlineInAValue",
     {"forward", "1k", "1k", "--vref", "1\nresivo-cli: fake"},
     65,
     "'1\\nresivo-cli: fake'"},
    {"EscapeInAResistance", Forward({"1k\x1b[31m", "1k"}), 65, "'1k\\x1b[31m'"},
    {"TabInANumber", Forward({"1k", "1k", "--sigma", "3\t"}), 65, "'3\\t'"},
    {"CarriageReturnInARange", SearchWith({"--range", "1k..\r2k"}), 65, "\\r"},
    {"DeleteInACount", SearchWith({"--top", "3\x7f"}), 65, "'3\\x7f'"},
    {"ControlOfC1InAPercentage", Forward({"1k", "1k", "--tol", "1\xc2\x9b"}), 65, "'1\\u009b'"},
    {"ByteOutsideUtf8InACode", {"decode", "4\xffK7"}, 65, "4\\xffK7"},
    {"NewlineInAChoice", SearchWith({"--criterion", "worst\nfake"}), 64, "worst\\nfake"},
    {"NewlineInASeries", SearchWith({"--series", "E24\nfake"}), 64, "'E24\\nfake'"},
    {"NewlineInACommand", {"forward\nfake"}, 64, "'forward\\nfake'"},
};

class ControlCharacterTest : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlCharacterTest, IsShownEscapedInAMessageOfOneLine) {
    const ControlCase &control = GetParam();
    const ProgramResult result = RunCli(control.arguments);
    EXPECT_EQ(result.status, control.status) << result.err;
    const std::string message = result.err.substr(0, result.err.find('\n'));
    EXPECT_NE(message.find(control.shown), std::string::npos) << result.err;
    for (const char character : message) {
        const auto byte = static_cast<unsigned char>(character);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f)
            << "raw control " << int(byte) << " in " << message;
    }
    EXPECT_EQ(message.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(message.find('\xff'), std::string::npos);
    // Only the parser's hint to the help may follow, on a line of its own.
    ASSERT_LT(message.size(), result.err.size());
    const std::string rest = result.err.substr(message.size() + 1);
    EXPECT_TRUE(rest.empty() || rest.rfind("Run \"resivo-cli --help\"", 0) == 0) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cli, ControlCharacterTest, testing::ValuesIn(ControlCases),
                         [](const auto &info) { return std::string(info.param.name); });
#endif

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

// The words of a text with one space between them, wherever the help broke its lines.
std::string OneLine(const std::string &text) {
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

TEST_P(HelpTest, GoesToStandardOutputWithExamples) {
    const ProgramResult result = RunCli(GetParam().arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::string help = OneLine(result.out);
    for (const std::string &part : GetParam().parts) {
        EXPECT_NE(help.find(part), std::string::npos) << part << " not in " << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, HelpTest,
    testing::Values(HelpCase{{"--help"},
                             {"Usage:", "forward", "search", "series", "decode",
                              "Examples:", "Exit status"}},
                    HelpCase{{"forward", "--help"}, {"--vref", "--tol1", "--mc", "Examples:"}},
                    HelpCase{{"search", "--help"},
                             {"--vout", "--criterion", "--top", "ndjson",
                              "the main window's listing", "Examples:"}},
                    HelpCase{{"series", "--help"}, {"NAME", "--range", "Examples:"}},
                    HelpCase{{"decode", "--help"}, {"TEXT", "Examples:"}}));

// Columns on a terminal: every character of the help takes one.
std::size_t ColumnsOf(const std::string &line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U;
    }));
}

class HelpWidthTest : public testing::TestWithParam<std::vector<std::string>> {};

// Written to a file or a pipe (and so into the manual page), the help fits 80 columns, so no
// reader's terminal breaks a word.
TEST_P(HelpWidthTest, FitsEightyColumnsWhenNotATerminal) {
    const ProgramResult result = RunCli(GetParam());
    ASSERT_EQ(result.status, 0);
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(ColumnsOf(line), 80u) << line;
    }
    EXPECT_EQ(result.out.find("∓"), std::string::npos) << "a range is written ±";
}

INSTANTIATE_TEST_SUITE_P(Cli, HelpWidthTest,
                         testing::Values(std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"forward", "--help"},
                                         std::vector<std::string>{"search", "--help"},
                                         std::vector<std::string>{"series", "--help"},
                                         std::vector<std::string>{"decode", "--help"}));

TEST(HelpTest, NamesTheMonteCarloPointsAndRangesWithPlusMinus) {
    const ProgramResult forward = RunCli({"forward", "--help"});
    // No-break spaces keep a figure with its sign.
    for (const char *part : {"0.135\u00a0%", "50\u00a0%", "99.865\u00a0%", "vref × (1 ± PCT)"}) {
        EXPECT_NE(forward.out.find(part), std::string::npos) << part << " not in " << forward.out;
    }
    EXPECT_NE(RunCli({"search", "--help"}).out.find("vout × (1 ± PCT)"), std::string::npos);
}

// A range limits each part of a leg, not the leg: two parts of MAX in series make twice MAX.
TEST(HelpTest, TheRangesSayTheyLimitEachPart) {
    const std::string help = RunCli({"search", "--help"}).out;
    std::size_t count = 0;
    for (std::size_t at = help.find("each part's value"); at != std::string::npos;
         at = help.find("each part's value", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 3U) << help; // --range, --r1-range, --r2-range
}

TEST(HelpTest, ContinuesAnExampleTooWideAsACommand) {
    const std::string help = RunCli({"forward", "--help"}).out;
    EXPECT_NE(help.find("--topology \\\n      adjust --ipin 50u\n"), std::string::npos) << help;
}

TEST(VersionTest, IsTheProgramNameAndVersion) {
    const ProgramResult result = RunCli({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "resivo-cli 1.3.0\n");
}

} // namespace
} // namespace resivo::test
