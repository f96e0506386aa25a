// The names JSON's inputs give the engine's choices are the very names the options take, so a
// result's inputs read back as the command line that made them.

#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace resivo::test {
namespace {

struct ChoiceCase {
    const char *name;
    std::vector<std::string> options;                       // added to a small search
    std::vector<std::pair<std::string, std::string>> shown; // path in "inputs", the name
};

void PrintTo(const ChoiceCase &choice, std::ostream *out) {
    *out << choice.name;
}

class ChoiceNamesTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceNamesTest, JsonInputsNameEachChoiceAsTheOptionTookIt) {
    std::vector<std::string> arguments{"search",   "--vout",   "3.3", "--window",
                                       "3.0..3.6", "--vref",   "0.8", "--series",
                                       "E12",      "--format", "json"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const ProgramResult result = RunCli(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto inputs = nlohmann::json::parse(result.out).at("inputs");
    for (const auto &[path, name] : GetParam().shown) {
        EXPECT_EQ(inputs.at(nlohmann::json::json_pointer(path)), name) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ChoiceNamesTest,
    testing::Values(
        ChoiceCase{"Defaults",
                   {},
                   {{"/topology", "feedback"}, {"/criterion", "worst"}, {"/sort", "order"}}},
        ChoiceCase{"AdjustByError",
                   {"--topology", "adjust", "--sort", "error", "--criterion", "rss"},
                   {{"/topology", "adjust"}, {"/sort", "error"}, {"/criterion", "rss"}}},
        ChoiceCase{"NormalYield",
                   {"--criterion", "yield", "--min-yield", "0.5", "--mc", "50", "--distribution",
                    "normal", "--sort", "yield"},
                   {{"/criterion", "yield"}, {"/mc/distribution", "normal"}, {"/sort", "yield"}}},
        ChoiceCase{"UniformBySpread",
                   {"--criterion", "yield", "--min-yield", "0.5", "--mc", "50", "--distribution",
                    "uniform", "--sort", "spread"},
                   {{"/mc/distribution", "uniform"}, {"/sort", "spread"}}},
        ChoiceCase{"ByCurrent", {"--sort", "current"}, {{"/sort", "current"}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo::test
