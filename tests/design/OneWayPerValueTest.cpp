// One way per value against a brute force: every accepted design of the search without the
// filter, grouped here by its legs' nominal resistances, each group's design chosen by the
// documented preference worked out from a table of the series written out below, and the ranking
// taken as the full search gives it.

#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace resivo {
namespace {

// The significands of E3, E6 and E12, each series with the values the one before lacks.
const std::vector<std::vector<int>> SeriesSignificands{
    {10, 22, 47},
    {15, 33, 68},
    {12, 18, 27, 39, 56, 82},
};

// 0 for a value of E3, 1 for one of E6 only, 2 for E12 only; the tests' values are all of E12.
int SeriesRank(double ohms) {
    for (std::size_t rank = 0; rank < SeriesSignificands.size(); ++rank) {
        for (const int significand : SeriesSignificands[rank]) {
            for (double scale = 0.1; scale < 1e7; scale *= 10) {
                if (std::abs(ohms - significand * scale) < 1e-6 * ohms) {
                    return static_cast<int>(rank);
                }
            }
        }
    }
    ADD_FAILURE() << ohms << " is not a value of E12";
    return 99;
}

unsigned Parts(const LegParts &parts) {
    return parts.count == 0 ? 1U : parts.count;
}

int WorstRank(const DesignRecord &record) {
    int worst = 0;
    for (const LegParts *leg : {&record.r1Parts, &record.r2Parts}) {
        for (unsigned k = 0; k < Parts(*leg); ++k) {
            worst = std::max(worst, SeriesRank(leg->values[k]));
        }
    }
    return worst;
}

// Which way of making a value the filter keeps: fewest resistors, then the lowest series, then
// the first in pair order (`order`, the design's place among every accepted one).
std::tuple<unsigned, int, std::size_t> Preference(const DesignRecord &record, std::size_t order) {
    return {Parts(record.r1Parts) + Parts(record.r2Parts), WorstRank(record), order};
}

using Nominals = std::pair<double, double>;

std::string Named(const DesignRecord &record) {
    const auto leg = [](const LegParts &parts, double nominal) {
        if (Parts(parts) < 2) {
            return std::to_string(nominal);
        }
        return std::to_string(parts.values[0]) + (parts.joint == Joint::Parallel ? "||" : "+") +
               std::to_string(parts.values[1]);
    };
    return leg(record.r1Parts, record.r1) + " / " + leg(record.r2Parts, record.r2);
}

struct Case {
    const char *name;
    Criterion criterion;
    Ranking ranking;
    std::optional<std::size_t> top;
    unsigned threads;
};

DesignSearchInputs SmallSearch(const Case &c) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E12, 1e3, 100e3);
    inputs.r2Values = SeriesValues(ESeries::E12, 1e3, 100e3);
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions.vref = 0.8;
    inputs.conditions.vrefRange = {0.796, 0.804};
    inputs.target = 3.3;
    inputs.window = {3.2, 3.4};
    inputs.criterion = c.criterion;
    inputs.ranking = c.ranking;
    inputs.threads = c.threads;
    inputs.r1Making = {2, Combination::Both};
    inputs.r2Making = {2, Combination::Both};
    if (c.criterion == Criterion::Yield) {
        inputs.r1Values = SeriesValues(ESeries::E6, 1e3, 47e3);
        inputs.r2Values = SeriesValues(ESeries::E6, 1e3, 47e3);
        inputs.window = {3.25, 3.35};
        inputs.minYield = 0.9;
        inputs.monteCarlo.draws = 200;
    }
    return inputs;
}

class OneWayPerValue : public testing::TestWithParam<Case> {};

TEST_P(OneWayPerValue, KeepsThePreferredWayOfEachValueBeforeTheTop) {
    const Case &c = GetParam();
    DesignSearchInputs every = SmallSearch(c);
    every.ranking = Ranking::Order;
    const std::vector<DesignRecord> accepted = FindDesigns(every);
    DesignSearchInputs ranked = SmallSearch(c);
    const std::vector<DesignRecord> all = FindDesigns(ranked); // ranked, no top

    // the way each value is kept, from every accepted design
    std::map<Nominals, std::pair<std::tuple<unsigned, int, std::size_t>, std::string>> kept;
    for (std::size_t order = 0; order < accepted.size(); ++order) {
        const DesignRecord &record = accepted[order];
        const auto preference = Preference(record, order);
        const auto [at, added] =
            kept.try_emplace({record.r1, record.r2}, preference, Named(record));
        if (!added && preference < at->second.first) {
            at->second = {preference, Named(record)};
        }
    }
    ASSERT_LT(kept.size(), accepted.size()) << "the search makes no value twice";

    // the kept ones in the ranking's order, cut to the top
    std::vector<std::string> expected;
    for (const DesignRecord &record : all) {
        if (kept.at({record.r1, record.r2}).second == Named(record)) {
            expected.push_back(Named(record));
        }
    }
    ASSERT_EQ(expected.size(), kept.size());
    if (c.top && expected.size() > *c.top) {
        expected.resize(*c.top);
    }

    DesignSearchInputs filtered = SmallSearch(c);
    filtered.top = c.top;
    filtered.oneWayPerValue = true;
    std::vector<std::string> found;
    for (const DesignRecord &record : FindDesigns(filtered)) {
        found.push_back(Named(record));
    }
    EXPECT_EQ(found, expected);

    if (c.ranking == Ranking::Order) {
        std::vector<std::string> streamed;
        StreamDesigns(filtered, [&streamed](const DesignRecord &record) {
            streamed.push_back(Named(record));
            return true;
        });
        EXPECT_EQ(streamed, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, OneWayPerValue,
    testing::Values(Case{"WorstCaseOrder", Criterion::WorstCase, Ranking::Order, std::nullopt, 0},
                    Case{"WorstCaseOrderTop", Criterion::WorstCase, Ranking::Order, 7, 0},
                    Case{"WorstCaseErrorTop", Criterion::WorstCase, Ranking::Error, 20, 0},
                    Case{"WorstCaseSpread", Criterion::WorstCase, Ranking::Spread, std::nullopt, 0},
                    Case{"RssCurrentTop", Criterion::Rss, Ranking::Current, 15, 0},
                    Case{"RssErrorTop", Criterion::Rss, Ranking::Error, 30, 0},
                    Case{"YieldErrorTopThreads", Criterion::Yield, Ranking::Error, 10, 3},
                    Case{"YieldOrderTopThreads", Criterion::Yield, Ranking::Order, 5, 3}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// The example of the window: 69 kΩ as 1K+68K and as 22K+47K is one value, kept as the parts of
// E3; a value of one part beats every pair of parts making it.
TEST(OneWayPerValueChoice, PrefersFewerPartsThenTheLowestSeries) {
    DesignSearchInputs inputs;
    inputs.r1Values = {1e3, 22e3, 47e3, 68e3, 69e3};
    inputs.r2Values = {22e3};
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions.vref = 1.0;
    inputs.conditions.vrefRange = {1.0, 1.0};
    inputs.target = 1.0 + 69.0 / 22.0;
    inputs.window = {4.0, 4.3};
    inputs.r1Making = {2, Combination::Series};
    inputs.oneWayPerValue = true;
    // the ways 69 kΩ is kept as: one of every accepted design of that value
    const auto waysOf69k = [&inputs] {
        std::vector<LegParts> ways;
        for (const DesignRecord &record : FindDesigns(inputs)) {
            if (record.r1 == 69e3) {
                ways.push_back(record.r1Parts);
            }
        }
        return ways;
    };
    std::vector<LegParts> ways = waysOf69k();
    ASSERT_EQ(ways.size(), 1U);
    EXPECT_EQ(ways[0].count, 1U);
    inputs.r1Values = {1e3, 22e3, 47e3, 68e3};
    ways = waysOf69k();
    ASSERT_EQ(ways.size(), 1U);
    EXPECT_EQ(ways[0].count, 2U);
    EXPECT_EQ(ways[0].values[0], 22e3);
    EXPECT_EQ(ways[0].values[1], 47e3);
}

} // namespace
} // namespace resivo
