// Compares the combination search with the search written out plainly: every ordered pair in
// loop order, each band end and quotient computed where it is used, on many random windows.

#include "calc/calc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace resivo {
namespace {

// The output is reference * (1 + R1 / R2), so a window bound divided by its reference, minus 1,
// bounds the quotient R1 / R2. A window of 3.0 to 3.6 over a reference of 0.8 allows quotients
// from 2.75 to 3.5.
std::vector<ResistorCombination> PlainSearch(const SearchInputs &in, Precision series) {
    const double ratioMax = in.VoutMax / in.VsenseMax - 1.0;
    const double ratioMin = in.VoutMin / in.VsenseMin - 1.0;
    const PrecisionBand band = BandOf(series);
    std::vector<ResistorCombination> records;
    for (const double r1 : SeriesOf(series)) {
        const double r1Min = r1 * band.low;
        const double r1Max = r1 * band.high;
        for (const double r2 : SeriesOf(series)) {
            const double r2Min = r2 * band.low;
            const double r2Max = r2 * band.high;
            // The lowest quotient is the smallest R1 over the largest R2, the highest the other
            // way round, and both must lie in the range. The comparisons are strict, so a quotient
            // equal to a bound is kept.
            if (r1Min / r2Max < ratioMin || r1Max / r2Min > ratioMax) {
                continue;
            }
            // The order of operations matters: the records are compared bit for bit, and a formula
            // that is equal on paper can round differently.
            records.push_back({r1, r2, (r1 / r2 + 1.0) * in.Vsense,
                               (r1Min / r2Max + 1.0) * in.VsenseMin,
                               (r1Max / r2Min + 1.0) * in.VsenseMax});
        }
    }
    return records;
}

// Compares bits rather than values, so even 0.0 against -0.0 counts as a mismatch.
bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(const ResistorCombination &a, const ResistorCombination &b) {
    return Same(a.R1, b.R1) && Same(a.R2, b.R2) && Same(a.Vout, b.Vout) &&
           Same(a.VoutMin, b.VoutMin) && Same(a.VoutMax, b.VoutMax);
}

// Each draw advances the one random engine, so adding, removing or moving a draw changes the
// windows that follow, even with the same seed.
class WindowGenerator {
public:
    explicit WindowGenerator(std::uint64_t seed)
        : random_(seed) {}

    // A reference with or without spread and an output window around a ratio of the series'
    // range; now and then a window bound that lies exactly on a pair's quotient.
    SearchInputs Next(Precision series) {
        const double vsense = Uniform(0.5, 3.0);
        const double spread = Chance(0.3) ? 0.0 : Uniform(0.0, 0.05);
        // Drawn evenly on a logarithmic scale, so small quotients are covered as well as large
        // ones: about half the draws lie below 1, where an even draw from 0.005 to 120 would put
        // less than 1% of them.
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
        if (Chance(0.5)) {
            // Dividing by a reference of 1 changes nothing, so the search gets (quotient + 1) - 1
            // as its bound, which is the quotient itself whenever the sum needs no rounding.
            inputs.VsenseMin = 1.0;
            inputs.VoutMin = (r1 * band.low) / (r2 * band.high) + 1.0;
        } else {
            inputs.VsenseMax = 1.0;
            inputs.VoutMax = (r1 * band.high) / (r2 * band.low) + 1.0;
        }
    }

    std::mt19937_64 random_;
};

struct SeriesRuns {
    Precision series;
    int windows;
};

class CombinationSearchDifferentialTest : public testing::TestWithParam<SeriesRuns> {};

TEST_P(CombinationSearchDifferentialTest, ListsExactlyWhatThePlainSearchLists) {
    auto list = std::make_unique<ResistorCombinationList>();
    WindowGenerator generate(0x5365617263680000 + static_cast<std::uint64_t>(GetParam().series));
    int mismatches = 0;
    for (int run = 0; run < GetParam().windows && mismatches < 5; ++run) {
        const SearchInputs inputs = generate.Next(GetParam().series);
        const std::vector<ResistorCombination> expected = PlainSearch(inputs, GetParam().series);
        // The search appends, so the records of the previous window have to go first.
        list->Clear();
        SearchCombinations(inputs, GetParam().series, *list);
        const std::uint32_t count = list->count.load();
        bool same = count == expected.size();
        // Entered only when the counts agree, which keeps i below the number of listed records.
        for (std::size_t i = 0; same && i < expected.size(); ++i) {
            same = Same(list->records[i], expected[i]);
        }
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << std::hexfloat << "window " << inputs.VoutMin << " to "
                          << inputs.VoutMax << ", reference " << inputs.Vsense << " ("
                          << inputs.VsenseMin << " to " << inputs.VsenseMax << "): " << count
                          << " records, plain search " << expected.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, CombinationSearchDifferentialTest,
                         testing::Values(SeriesRuns{Precision::Percent5, 1000},
                                         SeriesRuns{Precision::Percent1, 150}),
                         [](const testing::TestParamInfo<SeriesRuns> &info) {
                             // Test names must be unique within the suite, and anything other than
                             // Percent5 is called E96 here, so a further series needs its own
                             // name.
                             return info.param.series == Precision::Percent5 ? "E24" : "E96";
                         });

} // namespace
} // namespace resivo
