// Compares the search with the search written out plainly: every ordered pair in pair order,
// each analysed on its own through the public analysis, on many random inputs of both
// topologies, pin currents of either sign, every criterion, limits and rankings.

#include "calc/calc.h"
#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace resivo {
namespace {

bool NoPinCurrent(const DividerConditions &c) {
    return c.ipin == 0.0 && c.ipinRange.min == 0.0 && c.ipinRange.max == 0.0;
}

bool Inside(double value, Interval range) {
    return value >= range.min && value <= range.max;
}

// With no pin current the worst case is judged as the main window judges it, on the ratio of the
// legs against the window divided by the reference's ends.
// The plain divider has no such ratio bounds.
bool WorstCaseHolds(double r1, double r2, const DesignSearchInputs &in, const PairAnalysis &a) {
    const DividerConditions &c = in.conditions;
    if (!NoPinCurrent(c) || c.topology == Topology::Divider) {
        return a.worst.min >= in.window.min && a.worst.max <= in.window.max;
    }
    const bool feedback = c.topology == Topology::Feedback;
    const double gain = feedback ? r1 : r2;
    const double reference = feedback ? r2 : r1;
    const double gainTolerance = feedback ? in.tolerances.r1 : in.tolerances.r2;
    const double referenceTolerance = feedback ? in.tolerances.r2 : in.tolerances.r1;
    const double ratioMin = in.window.min / c.vrefRange.min - 1.0;
    const double ratioMax = in.window.max / c.vrefRange.max - 1.0;
    return !(gain * (1.0 - gainTolerance) / (reference * (1.0 + referenceTolerance)) < ratioMin) &&
           !(gain * (1.0 + gainTolerance) / (reference * (1.0 - referenceTolerance)) > ratioMax);
}

bool LimitsHold(double r1, double r2, const DesignSearchInputs &in, const PairAnalysis &a) {
    const DesignLimits &limits = in.limits;
    if (limits.total && !Inside(r1 + r2, *limits.total)) {
        return false;
    }
    if (limits.current && !Inside(a.currentR2, *limits.current)) {
        return false;
    }
    // the ratio holds for every pin current of the range
    const double ipin =
        std::max(std::fabs(in.conditions.ipinRange.min), std::fabs(in.conditions.ipinRange.max));
    return !limits.minCurrentRatio || ipin == 0.0 || a.currentR2 / ipin >= *limits.minCurrentRatio;
}

std::vector<DesignRecord> PlainSearch(const DesignSearchInputs &in) {
    std::vector<DesignRecord> records;
    for (const double r1 : in.r1Values) {
        for (const double r2 : in.r2Values) {
            const PairAnalysis a = AnalysePair(r1, r2, in.tolerances, in.conditions);
            if (!LimitsHold(r1, r2, in, a)) {
                continue;
            }
            double yield = 1.0;
            bool accepted = false;
            switch (in.criterion) {
            case Criterion::WorstCase:
                accepted = WorstCaseHolds(r1, r2, in, a);
                break;
            case Criterion::Rss:
                accepted = a.rss.min >= in.window.min && a.rss.max <= in.window.max;
                break;
            case Criterion::Yield:
                yield =
                    MonteCarloYield(r1, r2, in.tolerances, in.conditions, in.monteCarlo, in.window);
                accepted = yield >= in.minYield;
                break;
            case Criterion::None:
                accepted = true;
                break;
            }
            if (accepted) {
                records.push_back({r1, r2, a.vout, a.worst.min, a.worst.max, a.vout - in.target,
                                   a.currentR2, a.rss.min, a.rss.max, yield});
            }
        }
    }
    return records;
}

double KeyOf(const DesignRecord &record, Ranking ranking) {
    switch (ranking) {
    case Ranking::Order:
        return 0.0;
    case Ranking::Error:
        return std::fabs(record.error);
    case Ranking::Spread:
        return record.voutMax - record.voutMin;
    case Ranking::Current:
        return record.current;
    case Ranking::Yield:
        return -record.yield;
    case Ranking::Score:
    case Ranking::Parts:
        break; // not drawn here
    }
    return 0.0;
}

// Figures of these series' pairs that differ at all differ by far more than their doubles'
// rounding, so figures this close are the equal ones.
bool Close(double a, double b, double scale) {
    return std::fabs(a - b) <= 1e-12 * std::max({std::fabs(a), std::fabs(b), scale});
}

// Ties of the figure go to the lower current (but for the current ranking), then pair order.
void SortPlainly(std::vector<DesignRecord> &records, Ranking ranking, double target) {
    std::stable_sort(records.begin(), records.end(),
                     [ranking, target](const DesignRecord &a, const DesignRecord &b) {
                         const double keyA = KeyOf(a, ranking);
                         const double keyB = KeyOf(b, ranking);
                         if (!Close(keyA, keyB, ranking == Ranking::Current ? 0.0 : target)) {
                             return keyA < keyB;
                         }
                         if (ranking == Ranking::Current || Close(a.current, b.current, 0.0)) {
                             return false;
                         }
                         return a.current < b.current;
                     });
}

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(const DesignRecord &a, const DesignRecord &b) {
    return Same(a.r1, b.r1) && Same(a.r2, b.r2) && Same(a.vout, b.vout) &&
           Same(a.voutMin, b.voutMin) && Same(a.voutMax, b.voutMax) && Same(a.error, b.error) &&
           Same(a.current, b.current) && Same(a.rssMin, b.rssMin) && Same(a.rssMax, b.rssMax) &&
           Same(a.yield, b.yield);
}

// The engine's error is the exact decimal error rounded, the plain search's vout − target of
// the doubles: they agree to a few units in the last place of the output, and an exact output
// is the target itself.
bool SameButTheExactError(const DesignRecord &found, const DesignRecord &plain, double target) {
    constexpr double Ulps = 8.0;
    const double scale = std::max(std::fabs(plain.vout), std::fabs(target));
    const bool errorsAgree = std::fabs(found.error - plain.error) <=
                             Ulps * std::numeric_limits<double>::epsilon() * scale;
    const bool voutsAgree =
        Same(found.vout, plain.vout) || (found.error == 0.0 && Same(found.vout, target));
    DesignRecord rest = found;
    rest.error = plain.error;
    rest.vout = plain.vout;
    return errorsAgree && voutsAgree && Same(rest, plain);
}

class InputGenerator {
public:
    // `plain`: every input a plain divider, the reference its input voltage and the pin
    // current its load
    InputGenerator(std::uint64_t seed, bool plain)
        : random_(seed)
        , plain_(plain) {}

    DesignSearchInputs Next() {
        DesignSearchInputs in;
        const ESeries series = Pick<ESeries>({ESeries::E12, ESeries::E24, ESeries::E48});
        const double low = std::pow(10.0, Uniform(1.0, 4.0));
        in.r1Values = Candidates(series, low, low * Uniform(10.0, 100.0));
        in.r2Values = Chance(0.5) ? in.r1Values : Candidates(series, low, low * 30.0);
        in.tolerances = {Tolerance(), Tolerance()};
        in.conditions = Conditions(in.r1Values[in.r1Values.size() / 2]);
        const double anchor =
            NominalVout(Element(in.r1Values), Element(in.r2Values), in.conditions);
        in.target = anchor * (1.0 + Uniform(-0.02, 0.02));
        in.window = {in.target - std::fabs(in.target) * Uniform(0.002, 0.1),
                     in.target + std::fabs(in.target) * Uniform(0.002, 0.1)};
        in.criterion = Pick<Criterion>(
            {Criterion::WorstCase, Criterion::WorstCase, Criterion::Rss, Criterion::Yield});
        if (in.criterion == Criterion::Yield) {
            in.minYield = Pick<double>({0.0, 0.5, 0.9, 0.999, 1.0});
            in.monteCarlo = {100, random_(),
                             Pick<Distribution>({Distribution::Uniform, Distribution::Normal})};
            in.threads = static_cast<unsigned>(Uniform(1.0, 4.99));
        }
        in.limits = Limits(in);
        return in;
    }

private:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
    template <typename T>
    T Pick(std::initializer_list<T> choices) {
        std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
        return choices.begin()[index(random_)];
    }
    double Element(const std::vector<double> &values) {
        std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
        return values[index(random_)];
    }
    double Tolerance() { return Pick<double>({0.0, 0.001, 0.005, 0.01, 0.02, 0.05}); }

    // A series over a range, now and then thinned out.
    std::vector<double> Candidates(ESeries series, double low, double high) {
        std::vector<double> values = SeriesValues(series, low, high);
        if (values.size() > 4 && Chance(0.3)) {
            std::erase_if(values, [this](double) { return Chance(0.4); });
        }
        if (values.empty()) {
            values.push_back(low);
        }
        return values;
    }

    DividerConditions Conditions(double typicalResistance) {
        DividerConditions c;
        c.topology = plain_        ? Topology::Divider
                     : Chance(0.5) ? Topology::Feedback
                                   : Topology::Adjust;
        const double spread = Chance(0.3) ? 0.0 : Uniform(0.0, 0.03);
        c.vrefRange = {Uniform(0.5, 2.5), 0.0};
        c.vrefRange.max = c.vrefRange.min * (1.0 + spread);
        c.vref = Uniform(c.vrefRange.min, c.vrefRange.max);
        if (Chance(0.35)) {
            return c; // no pin current
        }
        // up to the current the reference drives through the typical resistance, so that the
        // pin current can even turn the slope in the gain leg
        const double scale = c.vrefRange.min / typicalResistance * Uniform(0.001, 1.5);
        const double sign = Pick<double>({1.0, -1.0, 0.0});
        const double a = scale * (sign == 0.0 ? Uniform(-1.0, 1.0) : sign * Uniform(0.0, 1.0));
        const double b = scale * (sign == 0.0 ? Uniform(-1.0, 1.0) : sign * Uniform(0.0, 1.0));
        c.ipinRange = {std::min(a, b), std::max(a, b)};
        c.ipin = Chance(0.2) ? c.ipinRange.min : Uniform(c.ipinRange.min, c.ipinRange.max);
        return c;
    }

    DesignLimits Limits(const DesignSearchInputs &in) {
        DesignLimits limits;
        if (Chance(0.2)) {
            const double total = in.r1Values.front() + in.r2Values.back();
            limits.total = Interval{total * Uniform(0.0, 1.0), total * Uniform(1.0, 3.0)};
        }
        if (Chance(0.2)) {
            const double current = in.conditions.vref / in.r2Values[in.r2Values.size() / 2];
            limits.current = Interval{current * Uniform(0.1, 1.0), current * Uniform(1.0, 5.0)};
        }
        if (Chance(0.2)) {
            limits.minCurrentRatio = Uniform(0.0, 20.0);
        }
        return limits;
    }

    std::mt19937_64 random_;
    bool plain_;
};

std::string Describe(const DesignSearchInputs &in) {
    std::ostringstream text;
    text << std::hexfloat << "topology " << static_cast<int>(in.conditions.topology)
         << ", criterion " << static_cast<int>(in.criterion) << ", window " << in.window.min
         << " to " << in.window.max << ", reference " << in.conditions.vrefRange.min << " to "
         << in.conditions.vrefRange.max << ", pin " << in.conditions.ipinRange.min << " to "
         << in.conditions.ipinRange.max << ", " << in.r1Values.size() << " × " << in.r2Values.size()
         << " candidates";
    return text.str();
}

struct DifferentialRuns {
    const char *name;
    std::uint64_t seed;
    int inputs;
    bool plainDivider = false;
};

class DesignSearchDifferentialTest : public testing::TestWithParam<DifferentialRuns> {};

TEST_P(DesignSearchDifferentialTest, FindsExactlyWhatThePlainSearchFinds) {
    InputGenerator generate(GetParam().seed, GetParam().plainDivider);
    int mismatches = 0;
    for (int run = 0; run < GetParam().inputs && mismatches < 5; ++run) {
        DesignSearchInputs in = generate.Next();
        std::vector<DesignRecord> expected = PlainSearch(in);
        std::vector<DesignRecord> found = FindDesigns(in);
        bool same = found.size() == expected.size() &&
                    std::equal(found.begin(), found.end(), expected.begin(),
                               [&in](const auto &a, const auto &b) {
                                   return SameButTheExactError(a, b, in.target);
                               });
        // from here on the plain records take the exact errors, to rank them plainly
        for (std::size_t i = 0; same && i < expected.size(); ++i) {
            expected[i].error = found[i].error;
            expected[i].vout = found[i].vout;
        }
        // the same records ranked, and the best few of them
        const Ranking ranking =
            in.criterion == Criterion::Yield
                ? Ranking::Yield
                : std::array{Ranking::Error, Ranking::Spread, Ranking::Current}[run % 3];
        in.ranking = ranking;
        SortPlainly(expected, ranking, in.target);
        found = FindDesigns(in);
        same = same && found.size() == expected.size() &&
               std::equal(found.begin(), found.end(), expected.begin(),
                          [](const auto &a, const auto &b) { return Same(a, b); });
        in.top = 1 + static_cast<std::size_t>(run % 7);
        found = FindDesigns(in);
        expected.resize(std::min(expected.size(), *in.top));
        same = same && found.size() == expected.size() &&
               std::equal(found.begin(), found.end(), expected.begin(),
                          [](const auto &a, const auto &b) { return Same(a, b); });
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "run " << run << ": " << Describe(in);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DesignSearchDifferentialTest,
    testing::Values(DifferentialRuns{"First", 0x4469666600000001, 150},
                    DifferentialRuns{"Second", 0x4469666600000002, 150},
                    DifferentialRuns{"PlainDivider", 0x4469666600000003, 150, true}),
    [](const testing::TestParamInfo<DifferentialRuns> &info) { return info.param.name; });

} // namespace
} // namespace resivo
