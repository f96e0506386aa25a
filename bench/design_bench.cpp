// The design engine's speed and memory goals, measured and printed with the figures they are
// compared with. Sections: search, legs, montecarlo, yield, memory, top (all when none is named),
// and top-memory-none, top-memory-huge, each alone in its run (only then is the peak its own). Pin
// the program to one core (taskset -c N) for the one-core figures; the yield section starts its own
// threads and wants at least four free cores.

#include "calc/CheckedMath.h"
#include "design/design.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace resivo {

volatile double keptResult = 0.0;

namespace {

using Clock = std::chrono::steady_clock;

// The median of several runs, in milliseconds: the machine is shared, and the median is what a
// user would see on a typical run.
double MedianMilliseconds(int runs, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// Processor time of the whole process, every thread counted.
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Keeps the compiler from dropping work whose result is not otherwise used.
void KeepResult(double result) {
    keptResult = result;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// E192 for both resistors, 1 Ω to 10 MΩ: 1,345 values, 1.8 million ordered pairs.
DesignSearchInputs WideE192Inputs(Interval window, double target) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E192, 1.0, 10e6);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.005, 0.005};
    inputs.conditions.vref = 0.8;
    inputs.conditions.vrefRange = {0.792, 0.808};
    inputs.target = target;
    inputs.window = window;
    inputs.ranking = Ranking::Error;
    inputs.top = 20;
    return inputs;
}

// Every pair evaluated once, as plainly as it can be: its worst case tested against the window
// and the error of the best accepted pair kept. What the search is measured against.
double BareLoop(const DesignSearchInputs &in) {
    const double t1 = in.tolerances.r1;
    const double t2 = in.tolerances.r2;
    const DividerConditions &c = in.conditions;
    double best = 1e300;
    for (const double r1 : in.r1Values) {
        for (const double r2 : in.r2Values) {
            const double lowest =
                CheckedMultiply(CheckedDivide(r1 * (1 - t1), r2 * (1 + t2)) + 1.0, c.vrefRange.min);
            const double highest =
                CheckedMultiply(CheckedDivide(r1 * (1 + t1), r2 * (1 - t2)) + 1.0, c.vrefRange.max);
            if (lowest >= in.window.min && highest <= in.window.max) {
                const double vout = CheckedMultiply(CheckedDivide(r1, r2) + 1.0, c.vref);
                best = std::min(best, std::fabs(vout - in.target));
            }
        }
    }
    return best;
}

void CompareWithBareLoop(const char *name, const DesignSearchInputs &inputs) {
    std::size_t accepted = 0;
    StreamDesigns(
        [&] {
            DesignSearchInputs all = inputs;
            all.ranking = Ranking::Order;
            all.top.reset();
            return all;
        }(),
        [&accepted](const DesignRecord &) {
            ++accepted;
            return true;
        });
    double sink = 0.0;
    const double search =
        MedianMilliseconds(21, [&] { sink += FindDesigns(inputs).front().error; });
    const double bare = MedianMilliseconds(21, [&] { sink += BareLoop(inputs); });
    KeepResult(sink);
    std::printf("%s: %zu of %zu pairs accepted; search (top 20 by error) %.3f ms, bare loop "
                "%.3f ms, ratio %.2f\n",
                name, accepted, inputs.r1Values.size() * inputs.r2Values.size(), search, bare,
                search / bare);
}

void SearchSection() {
    std::printf("== worst-case search, E192 1 ohm to 10 Mohm, 0.5%%, Vref 0.8 V +-1%%\n");
    CompareWithBareLoop("3.3 V +-3%", WideE192Inputs({3.3 * 0.97, 3.3 * 1.03}, 3.3));
    CompareWithBareLoop("3.3 V, 1 V to 100 V", WideE192Inputs({1.0, 100.0}, 3.3));
    CompareWithBareLoop("every pair", WideE192Inputs({0.0, 1e300}, 3.3));
}

// E96 from 1 kΩ to 1 MΩ at 1% for both legs, 3.3 V from 0.8 V over the given reference range,
// the output inside the window: the figures most sections measure.
DesignSearchInputs E96ThreePointThreeVolts(Interval vrefRange, Interval window) {
    DesignSearchInputs inputs;
    inputs.r1Values = SeriesValues(ESeries::E96, 1e3, 1e6);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.01, 0.01};
    inputs.conditions.vref = 0.8;
    inputs.conditions.vrefRange = vrefRange;
    inputs.target = 3.3;
    inputs.window = window;
    return inputs;
}

// E96 from 1 kΩ to 1 MΩ at 1%, R1 of one value, R2 of one or two values in series or in
// parallel, ranked by error, the top 20: 3.3 V from 0.8 V, worst case inside ±3%.
DesignSearchInputs CompoundInputs() {
    DesignSearchInputs inputs = E96ThreePointThreeVolts({0.8, 0.8}, {3.3 * 0.97, 3.3 * 1.03});
    inputs.ranking = Ranking::Error;
    inputs.top = 20;
    inputs.r2Making = {2, Combination::Both};
    return inputs;
}

struct BareLeg {
    double nominal;
    double low;
    double high;
};

// Every leg R2 can be, made as plainly as it can be: each value, and each pair i ≤ j in series
// and in parallel, with its band's ends. Made once, before the loop is timed.
std::vector<BareLeg> BareLegs(const std::vector<double> &values, double tolerance) {
    std::vector<BareLeg> legs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        legs.push_back({values[i], values[i] * (1 - tolerance), values[i] * (1 + tolerance)});
        for (std::size_t j = i; j < values.size(); ++j) {
            const double a = values[i];
            const double b = values[j];
            legs.push_back({a + b, (a + b) * (1 - tolerance), (a + b) * (1 + tolerance)});
            const double parallel = a * b / (a + b);
            legs.push_back({parallel, parallel * (1 - tolerance), parallel * (1 + tolerance)});
        }
    }
    return legs;
}

// Every leg pair evaluated once: its worst case tested against the window and the error of the
// best accepted pair kept.
double BareLegLoop(const DesignSearchInputs &in, const std::vector<BareLeg> &r2Legs) {
    const double t1 = in.tolerances.r1;
    const DividerConditions &c = in.conditions;
    double best = 1e300;
    for (const double r1 : in.r1Values) {
        for (const BareLeg &r2 : r2Legs) {
            const double lowest =
                CheckedMultiply(CheckedDivide(r1 * (1 - t1), r2.high) + 1.0, c.vrefRange.min);
            const double highest =
                CheckedMultiply(CheckedDivide(r1 * (1 + t1), r2.low) + 1.0, c.vrefRange.max);
            if (lowest >= in.window.min && highest <= in.window.max) {
                const double vout = CheckedMultiply(CheckedDivide(r1, r2.nominal) + 1.0, c.vref);
                best = std::min(best, std::fabs(vout - in.target));
            }
        }
    }
    return best;
}

void LegsSection() {
    std::printf("== legs of two parts: E96 1 kohm to 1 Mohm, 1%%, R1 single, R2 one or two in "
                "series or parallel, 3.3 V from 0.8 V, worst case in +-3%%, top 20 by error\n");
    const DesignSearchInputs inputs = CompoundInputs();
    const std::vector<BareLeg> r2Legs = BareLegs(inputs.r2Values, inputs.tolerances.r2);
    double sink = 0.0;
    const double search =
        MedianMilliseconds(21, [&] { sink += FindDesigns(inputs).front().error; });
    const double bare = MedianMilliseconds(21, [&] { sink += BareLegLoop(inputs, r2Legs); });
    // the filter sees every accepted pair of a block before the top does
    DesignSearchInputs oneWay = inputs;
    oneWay.oneWayPerValue = true;
    const double filtered =
        MedianMilliseconds(21, [&] { sink += FindDesigns(oneWay).front().error; });
    KeepResult(sink);
    std::printf("%zu leg pairs: search %.3f ms, bare loop %.3f ms, ratio %.2f\n",
                inputs.r1Values.size() * r2Legs.size(), search, bare, search / bare);
    std::printf("one way per value: search %.3f ms, %.2f x the search without\n", filtered,
                filtered / search);
}

void MonteCarloSection() {
    std::printf("== Monte Carlo, 1,000,000 draws of one pair (4.7k / 1.5k, 1%%)\n");
    DividerConditions spread;
    spread.vref = 0.8;
    spread.vrefRange = {0.784, 0.816};
    DividerConditions fixed;
    fixed.vref = 0.8;
    fixed.vrefRange = {0.8, 0.8};
    struct Case {
        const char *name;
        const DividerConditions &conditions;
        Distribution distribution;
    };
    const Case cases[] = {{"uniform, Vref 0.8 V +-2%", spread, Distribution::Uniform},
                          {"normal, Vref 0.8 V +-2%", spread, Distribution::Normal},
                          {"uniform, Vref fixed", fixed, Distribution::Uniform},
                          {"normal, Vref fixed", fixed, Distribution::Normal}};
    for (const Case &c : cases) {
        double sink = 0.0;
        const MonteCarloSettings settings{1000000, 1, c.distribution};
        const double full = MedianMilliseconds(11, [&] {
            sink +=
                RunMonteCarlo(4700, 1500, {0.01, 0.01}, c.conditions, settings, Interval{3.2, 3.4})
                    .median;
        });
        const double yieldOnly = MedianMilliseconds(11, [&] {
            sink += MonteCarloYield(4700, 1500, {0.01, 0.01}, c.conditions, settings,
                                    Interval{3.25, 3.35});
        });
        KeepResult(sink);
        std::printf("%s: full run with points %.2f ms, yield alone (3.25 V to 3.35 V) %.2f ms\n",
                    c.name, full, yieldOnly);
    }
}

void YieldSection() {
    std::printf("== yield search, E96 1 kohm to 1 Mohm, 99.9%%, 20,000 normal draws per "
                "candidate, 3.3 V +-4%%, 1%%, Vref 0.8 V +-1%%\n");
    DesignSearchInputs inputs = E96ThreePointThreeVolts({0.792, 0.808}, {3.3 * 0.96, 3.3 * 1.04});
    inputs.criterion = Criterion::Yield;
    inputs.minYield = 0.999;
    inputs.monteCarlo = {20000, 1, Distribution::Normal};
    // Runs of each thread count take turns, so that a change in the machine's load while the
    // section runs falls on all of them alike.
    const std::vector<unsigned> threadCounts{1, 2, 4, 8};
    std::vector<std::vector<double>> times(threadCounts.size());
    std::vector<std::vector<double>> cpuTimes(threadCounts.size());
    std::size_t records = 0;
    for (int run = 0; run < 9; ++run) {
        for (std::size_t i = 0; i < threadCounts.size(); ++i) {
            inputs.threads = threadCounts[i];
            const double cpuBefore = CpuMilliseconds();
            times[i].push_back(
                MedianMilliseconds(1, [&] { records = FindDesigns(inputs).size(); }));
            cpuTimes[i].push_back(CpuMilliseconds() - cpuBefore);
        }
    }
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    const double single = median(times[0]);
    for (std::size_t i = 0; i < threadCounts.size(); ++i) {
        const double time = median(times[i]);
        const double speedUp = single / time;
        std::printf("%u thread%s: %.1f ms (%.1f ms of processor time), %zu records, speed-up "
                    "%.2f, efficiency %.2f\n",
                    threadCounts[i], threadCounts[i] == 1 ? "" : "s", time, median(cpuTimes[i]),
                    records, speedUp, speedUp / threadCounts[i]);
    }
}

// A yield search that one thread finishes almost without draws: ranked by error with a small top,
// every pair is a candidate (a yield of 0 is enough) but only those that can still enter the top
// are drawn for. The default thread count must not be slower than one thread.
void GatedYieldSection() {
    std::printf("== yield search ranked by error, top 5, E96 1 kohm to 1 Mohm, any yield, 20,000 "
                "normal draws, 3.3 V +-2%%, 1%%, Vref 0.8 V +-1%%\n");
    DesignSearchInputs inputs = E96ThreePointThreeVolts({0.792, 0.808}, {3.234, 3.366});
    inputs.criterion = Criterion::Yield;
    inputs.minYield = 0.0;
    inputs.ranking = Ranking::Error;
    inputs.top = 5;
    inputs.monteCarlo = {20000, 1, Distribution::Normal};
    // one thread and the default take turns, so that a change in the load falls on both alike
    const std::vector<unsigned> threadCounts{1, 0};
    std::vector<std::vector<double>> times(threadCounts.size());
    for (int run = 0; run < 15; ++run) {
        for (std::size_t i = 0; i < threadCounts.size(); ++i) {
            inputs.threads = threadCounts[i];
            times[i].push_back(
                MedianMilliseconds(1, [&] { KeepResult(FindDesigns(inputs)[0].error); }));
        }
    }
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    const double single = median(times[0]);
    const double defaultThreads = median(times[1]);
    std::printf("1 thread: %.2f ms, default (%u threads): %.2f ms, default / one %.2f\n", single,
                std::max(1U, std::thread::hardware_concurrency()), defaultThreads,
                defaultThreads / single);
}

void MemorySection() {
    std::printf("== memory of a streamed search in pair order (peak resident set)\n");
    DesignSearchInputs small = WideE192Inputs({3.3 * 0.97, 3.3 * 1.03}, 3.3);
    small.ranking = Ranking::Order;
    small.top.reset();
    DesignSearchInputs every = small;
    every.window = {0.0, 1e300};
    const auto stream = [](const DesignSearchInputs &inputs) {
        std::size_t records = 0;
        StreamDesigns(inputs, [&records](const DesignRecord &) {
            ++records;
            return true;
        });
        return records;
    };
    const long before = PeakKilobytes();
    const std::size_t smallRecords = stream(small);
    const long afterSmall = PeakKilobytes();
    const std::size_t allRecords = stream(every);
    const long afterAll = PeakKilobytes();
    std::printf("start %ld kB; streamed %zu records: peak %ld kB; streamed %zu records: peak "
                "%ld kB\n",
                before, smallRecords, afterSmall, allRecords, afterAll);
    const std::size_t held = FindDesigns(every).size();
    std::printf("for comparison, all %zu records held in a vector: peak %ld kB\n", held,
                PeakKilobytes());
}

// Every pair of E192 1 Ω to 10 MΩ accepted (1.8 million records), ranked by error: no top, a
// top far beyond the records, and a top of 20.
DesignSearchInputs EveryPairByError(std::optional<std::size_t> top) {
    DesignSearchInputs inputs = WideE192Inputs({0.0, 1e300}, 3.3);
    inputs.top = top;
    return inputs;
}

constexpr std::size_t HugeTop = std::size_t{1} << 62;

void TopSection() {
    std::printf("== ranked search of every pair (E192 1 ohm to 10 Mohm, 1.8 M records) by "
                "error\n");
    std::size_t records = 0;
    const auto time = [&records](std::optional<std::size_t> top) {
        const DesignSearchInputs inputs = EveryPairByError(top);
        return MedianMilliseconds(5, [&] { records = FindDesigns(inputs).size(); });
    };
    const double none = time(std::nullopt);
    const std::size_t all = records;
    const double huge = time(HugeTop);
    const double twenty = time(20);
    std::printf("no top: %.1f ms (%zu records); top 2^62: %.1f ms, ratio %.2f; top 20: %.1f ms\n",
                none, all, huge, huge / none, twenty);
}

void TopMemorySection(std::optional<std::size_t> top) {
    const long before = PeakKilobytes();
    const std::size_t records = FindDesigns(EveryPairByError(top)).size();
    std::printf("== memory of a ranked search of every pair, %s: start %ld kB, peak %ld kB, "
                "%zu records\n",
                top ? "top 2^62" : "no top", before, PeakKilobytes(), records);
}

} // namespace
} // namespace resivo

int main(int argc, char **argv) {
    const auto named = [argc, argv](const char *section) {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], section) == 0) {
                return true;
            }
        }
        return false;
    };
    if (named("top-memory-none")) {
        resivo::TopMemorySection(std::nullopt);
        return 0;
    }
    if (named("top-memory-huge")) {
        resivo::TopMemorySection(resivo::HugeTop);
        return 0;
    }
    const auto wanted = [argc, argv](const char *section) {
        if (argc < 2) {
            return true;
        }
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], section) == 0) {
                return true;
            }
        }
        return false;
    };
    // memory first, so that no earlier section's allocations raise the peak it reports
    if (wanted("memory")) {
        resivo::MemorySection();
    }
    if (wanted("search")) {
        resivo::SearchSection();
    }
    if (wanted("legs")) {
        resivo::LegsSection();
    }
    if (wanted("montecarlo")) {
        resivo::MonteCarloSection();
    }
    if (wanted("yield")) {
        resivo::YieldSection();
        resivo::GatedYieldSection();
    }
    if (wanted("top")) {
        resivo::TopSection();
    }
    return 0;
}
