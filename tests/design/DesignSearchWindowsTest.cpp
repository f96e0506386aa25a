// The main window's combination search reproduced through the engine: with the reference across R2,
// no pin current, both tolerances equal to the series' band and the worst-case criterion, the
// engine lists exactly the main window's records, bit for bit and in the same order, but for
// pairs whose worst case lies within rounding of the window's ends: the main window decides
// those on its doubles, the engine on the exact decimals.

#include "calc/calc.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace resivo {
namespace {

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(const ResistorCombination &mainWindow, const DesignRecord &engine) {
    return Same(mainWindow.R1, engine.r1) && Same(mainWindow.R2, engine.r2) &&
           Same(mainWindow.Vout, engine.vout) && Same(mainWindow.VoutMin, engine.voutMin) &&
           Same(mainWindow.VoutMax, engine.voutMax);
}

// Whether a pair's worst case lies within rounding of an end of the window: there the main
// window decides on its doubles and the engine on the exact decimals, which may differ.
bool AtAnEdge(double voutMin, double voutMax, Interval window) {
    constexpr double Rounding = 1e-13;
    return std::fabs(voutMin - window.min) <= Rounding * std::fabs(window.min) ||
           std::fabs(voutMax - window.max) <= Rounding * std::fabs(window.max);
}

// The main window's records and the engine's are the same, bit for bit and in the same order,
// but for pairs at an edge of the window, which either may hold alone.
bool SameExceptAtTheEdges(std::span<const ResistorCombination> mainWindow,
                          const std::vector<DesignRecord> &engine, Interval window) {
    std::size_t m = 0;
    std::size_t e = 0;
    while (m < mainWindow.size() || e < engine.size()) {
        if (m < mainWindow.size() && e < engine.size() && Same(mainWindow[m].R1, engine[e].r1) &&
            Same(mainWindow[m].R2, engine[e].r2)) {
            if (!Same(mainWindow[m], engine[e])) {
                return false;
            }
            ++m;
            ++e;
        } else if (m < mainWindow.size() &&
                   AtAnEdge(mainWindow[m].VoutMin, mainWindow[m].VoutMax, window)) {
            ++m;
        } else if (e < engine.size() && AtAnEdge(engine[e].voutMin, engine[e].voutMax, window)) {
            ++e;
        } else {
            return false;
        }
    }
    return true;
}

DesignSearchInputs EngineInputs(const SearchInputs &mainWindow, Precision series) {
    const PrecisionBand band = BandOf(series);
    const double tolerance = 1.0 - band.low;
    DesignSearchInputs inputs;
    inputs.r1Values.assign(SeriesOf(series).begin(), SeriesOf(series).end());
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {tolerance, tolerance};
    inputs.conditions.vref = mainWindow.Vsense;
    inputs.conditions.vrefRange = {mainWindow.VsenseMin, mainWindow.VsenseMax};
    inputs.window = {mainWindow.VoutMin, mainWindow.VoutMax};
    inputs.target = mainWindow.VoutMin + (mainWindow.VoutMax - mainWindow.VoutMin) / 2.0;
    return inputs;
}

// Random windows as the main window's own differential test draws them; a bound now and then
// exactly on a pair's quotient, with the reference at 1 so that the window bound is the
// quotient plus 1.
class WindowGenerator {
public:
    explicit WindowGenerator(std::uint64_t seed)
        : random_(seed) {}

    SearchInputs Next(Precision series) {
        const double vsense = Uniform(0.5, 3.0);
        const double spread = Chance(0.3) ? 0.0 : Uniform(0.0, 0.05);
        const double ratio = std::exp(Uniform(std::log(0.005), std::log(120.0)));
        const double vout = vsense * (1.0 + ratio);
        SearchInputs inputs{vout * (1.0 - Uniform(0.0, 0.2)), vout * (1.0 + Uniform(0.0, 0.2)),
                            vsense, vsense * (1.0 - spread), vsense * (1.0 + spread)};
        if (Chance(0.2)) {
            PutBoundOnAQuotient(inputs, series);
        }
        return inputs;
    }

private:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

    void PutBoundOnAQuotient(SearchInputs &inputs, Precision series) {
        const auto table = SeriesOf(series);
        const PrecisionBand band = BandOf(series);
        std::uniform_int_distribution<std::size_t> index(0, table.size() - 1);
        const double r1 = table[index(random_)];
        const double r2 = table[index(random_)];
        inputs.Vsense = inputs.VsenseMin = inputs.VsenseMax = 1.0;
        const double low = (r1 * band.low) / (r2 * band.high) + 1.0;
        const double high = (r1 * band.high) / (r2 * band.low) + 1.0;
        if (Chance(0.5)) {
            inputs.VoutMin = low;
            inputs.VoutMax = std::max(inputs.VoutMax, high);
        } else {
            inputs.VoutMax = high;
            inputs.VoutMin = std::min(inputs.VoutMin, low);
        }
    }

    std::mt19937_64 random_;
};

struct WindowsRuns {
    const char *name;
    Precision series;
    int windows;
};

class DesignSearchMainWindowTest : public testing::TestWithParam<WindowsRuns> {
protected:
    // Larger than a test's stack should hold.
    std::unique_ptr<ResistorCombinationList> list_ = std::make_unique<ResistorCombinationList>();
};

TEST_P(DesignSearchMainWindowTest, ListsTheMainWindowsRecordsBitForBit) {
    WindowGenerator generate(0x456e67696e650000 + static_cast<std::uint64_t>(GetParam().series));
    int mismatches = 0;
    for (int run = 0; run < GetParam().windows && mismatches < 5; ++run) {
        const SearchInputs mainWindow = generate.Next(GetParam().series);
        list_->Clear();
        SearchCombinations(mainWindow, GetParam().series, *list_);
        const std::vector<DesignRecord> records =
            FindDesigns(EngineInputs(mainWindow, GetParam().series));
        const std::uint32_t count = list_->count.load();
        const bool same = SameExceptAtTheEdges({list_->records.data(), count}, records,
                                               Interval{mainWindow.VoutMin, mainWindow.VoutMax});
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << std::hexfloat << "window " << mainWindow.VoutMin << " to "
                          << mainWindow.VoutMax << ", reference " << mainWindow.Vsense << " ("
                          << mainWindow.VsenseMin << " to " << mainWindow.VsenseMax << "): engine "
                          << records.size() << " records, main window " << count;
        }
    }
}

TEST_P(DesignSearchMainWindowTest, StreamsTheSameRecordsAsItFinds) {
    WindowGenerator generate(0x53747265616d0000 + static_cast<std::uint64_t>(GetParam().series));
    for (int run = 0; run < 20; ++run) {
        const DesignSearchInputs inputs =
            EngineInputs(generate.Next(GetParam().series), GetParam().series);
        list_->Clear();
        std::vector<DesignRecord> streamed;
        StreamDesigns(inputs, [&streamed](const DesignRecord &record) {
            streamed.push_back(record);
            return true;
        });
        const std::vector<DesignRecord> found = FindDesigns(inputs);
        ASSERT_EQ(streamed.size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(Same(streamed[i].r1, found[i].r1) && Same(streamed[i].r2, found[i].r2) &&
                        Same(streamed[i].rssMin, found[i].rssMin));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, DesignSearchMainWindowTest,
                         testing::Values(WindowsRuns{"E24", Precision::Percent5, 600},
                                         WindowsRuns{"E96", Precision::Percent1, 100}),
                         [](const testing::TestParamInfo<WindowsRuns> &info) {
                             return info.param.name;
                         });

// The main window's own examples, through the engine.
TEST(DesignSearchMainWindowExamples, FindsTheThirteenE24PairsForThreePointThreeVolts) {
    DesignSearchInputs inputs = EngineInputs({3.0, 3.6, 0.8, 0.8, 0.8}, Precision::Percent5);
    const std::vector<DesignRecord> records = FindDesigns(inputs);
    ASSERT_EQ(records.size(), 13U);
    EXPECT_EQ(records.front().r1, 4.7);
    EXPECT_EQ(records.front().r2, 1.5);
    EXPECT_EQ(FormatVolts(records.front().vout), "3.3067");
    EXPECT_EQ(FormatVolts(records.front().voutMin), "3.0679");
    EXPECT_EQ(FormatVolts(records.front().voutMax), "3.5705");
}

} // namespace
} // namespace resivo
