// The Monte Carlo points are found without holding the draws: every way the passes can go must
// give exactly the nearest-rank points of the whole run.

#include "design/detail/OutputPoints.h"
#include "design/design.h"
#include "design/detail/DividerSampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace resivo {
namespace {

using namespace detail; // the engine's internals under test

// The ⌈p × n⌉-th smallest of a sorted run for p = 0.135%, 50%, 99.865%.
OutputPoints::Points NearestRanks(std::vector<double> outputs) {
    std::sort(outputs.begin(), outputs.end());
    const auto at = [&outputs](double p) {
        const auto rank =
            static_cast<std::size_t>(std::ceil(p * static_cast<double>(outputs.size()) - 1e-9));
        return outputs[std::max<std::size_t>(rank, 1) - 1];
    };
    return {at(0.00135), at(0.5), at(0.99865)};
}

OutputPoints::Points PassesOver(const std::vector<double> &outputs, Interval range) {
    OutputPoints points(range, outputs.size());
    do {
        for (const double output : outputs) {
            points.Add(output);
        }
    } while (points.EndPass());
    return points.Found();
}

struct RunCase {
    const char *name;
    Interval range; // what the caller says the outputs lie in
    std::function<double(std::size_t)> output;
    std::size_t count;
};

class OutputPointsTest : public testing::TestWithParam<RunCase> {};

TEST_P(OutputPointsTest, AreTheNearestRanksOfTheWholeRun) {
    const RunCase &c = GetParam();
    std::vector<double> outputs(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        outputs[i] = c.output(i);
    }
    const OutputPoints::Points expected = NearestRanks(outputs);
    const OutputPoints::Points found = PassesOver(outputs, c.range);
    EXPECT_EQ(found.low, expected.low);
    EXPECT_EQ(found.median, expected.median);
    EXPECT_EQ(found.high, expected.high);
}

// A scrambled order, so that no pass sees the outputs sorted.
std::size_t Scrambled(std::size_t i, std::size_t count) {
    return (i * 7919) % count;
}

constexpr std::size_t Many = 300000; // more than are kept

INSTANTIATE_TEST_SUITE_P(
    Runs, OutputPointsTest,
    testing::Values(
        RunCase{
            "KeptWhole", {0.0, 1.0}, [](std::size_t i) { return Scrambled(i, 1000) / 1e3; }, 1000},
        RunCase{"SpreadOverTheRange",
                {0.0, 1.0},
                [](std::size_t i) { return static_cast<double>(Scrambled(i, Many)) / Many; },
                Many},
        // every output in one bucket of the first pass: counted again inside it
        RunCase{"ClusteredInOneBucket",
                {0.0, 10.0},
                [](std::size_t i) { return 5.0 + static_cast<double>(Scrambled(i, Many)) * 1e-13; },
                Many},
        // most outputs one value: the bucket is that value alone
        RunCase{"MostlyOneValue",
                {0.0, 1.0},
                [](std::size_t i) { return i % 10 == 0 ? static_cast<double>(i) / Many : 0.25; },
                Many},
        RunCase{"AllOneValue", {2.0, 2.0}, [](std::size_t) { return 2.0; }, Many},
        // outputs an ulp or so past the range the caller gave still count
        RunCase{"PastTheRangeEnds",
                {1.0, 2.0},
                [](std::size_t i) {
                    return i % 3 == 0   ? std::nextafter(1.0, 0.0)
                           : i % 3 == 1 ? std::nextafter(2.0, 3.0)
                                        : 1.0 + static_cast<double>(Scrambled(i, Many)) / Many;
                },
                Many},
        // two neighbouring doubles: no finite scale parts them
        RunCase{"TwoNeighbours",
                {1.0, 1.0},
                [](std::size_t i) { return i % 2 == 0 ? 1.0 : std::nextafter(1.0, 2.0); },
                Many}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// Through the public run: the points of more draws than are kept are those of every draw.
TEST(MonteCarloPassesTest, GiveThePointsOfEveryDrawOfTheRun) {
    DividerConditions conditions;
    conditions.vref = 0.8;
    conditions.vrefRange = {0.784, 0.816};
    conditions.ipin = 1e-6;
    conditions.ipinRange = {0.5e-6, 2e-6};
    for (const Distribution distribution : {Distribution::Uniform, Distribution::Normal}) {
        const MonteCarloSettings settings{250001, 11, distribution};
        const MonteCarloResult result =
            RunMonteCarlo(4700, 1500, {0.01, 0.01}, conditions, settings);
        std::vector<double> outputs;
        const DividerSampler sampler(4700, 1500, {0.01, 0.01}, conditions, distribution);
        sampler.ForEachOutput(settings.seed, settings.draws, [&outputs](double output) {
            outputs.push_back(output);
            return true;
        });
        const OutputPoints::Points expected = NearestRanks(outputs);
        EXPECT_EQ(result.low, expected.low);
        EXPECT_EQ(result.median, expected.median);
        EXPECT_EQ(result.high, expected.high);
    }
}

} // namespace
} // namespace resivo
