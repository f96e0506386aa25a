// resivo-cli's output at its largest: 1.8 million records of the E192 search over seven decades,
// written by the program's own code path to /dev/null, against a floor that writes the same
// twelve columns into a buffer with std::to_chars and each value's RKM text made once, and
// against the search with no output at all; then the same search in NDJSON and JSON against CSV.
// Median of several runs each; the goals are a ratio of at most 1.3 for CSV against the floor and
// at most 1.5 for each JSON format against CSV. Then the start-up: `resivo-cli --version` and a
// one-pair `forward`, each launched in turn with a program linked the same way that prints one
// line, medians of many launches. `cli_bench csv` or `cli_bench startup` runs one half alone.

#include "cli/CliApp.h"
#include "design/QuantityText.h"
#include "design/design.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 5;

const char *const Arguments[] = {"resivo-cli", "search",   "--series", "E192",   "--range",
                                 "1..10M",     "--window", "0..1e9",   "--vout", "1",
                                 "--vref",     "1",        "--format", "csv"};

const char *const Formats[] = {"csv", "ndjson", "json"};

resivo::DesignSearchInputs SameSearch() {
    resivo::DesignSearchInputs inputs;
    inputs.r1Values = resivo::SeriesValues(resivo::ESeries::E192, 1, 10e6);
    inputs.r2Values = inputs.r1Values;
    inputs.tolerances = {0.005, 0.005};
    inputs.conditions = {resivo::Topology::Feedback, 1, {1, 1}, 0, {0, 0}, 3};
    inputs.target = 1;
    inputs.window = {0, 1e9};
    return inputs;
}

template <typename Work>
double MedianSeconds(Work &&work) {
    std::vector<double> seconds;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[Runs / 2];
}

// Standard output to /dev/null for the program's run, as "> /dev/null" does.
double ProgramSeconds(const char *format) {
    std::array<const char *, std::size(Arguments)> arguments{};
    std::copy(std::begin(Arguments), std::end(Arguments), arguments.begin());
    arguments.back() = format;
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    int status = 0;
    const double seconds = MedianSeconds([&] {
        status = resivo::CliApp().Run(static_cast<int>(arguments.size()), arguments.data());
    });
    dup2(saved, 1);
    close(saved);
    if (status != 0) {
        std::fprintf(stderr, "resivo-cli ended with status %d\n", status);
    }
    return seconds;
}

// The same size as the chunks the program writes.
std::array<char, 1 << 16> Buffer;

// Each value's RKM text, made once, as the floor's r1_parts and r2_parts cells.
std::vector<std::string> ValueTexts(const std::vector<double> &values) {
    std::vector<std::string> texts;
    for (const double value : values) {
        texts.push_back(resivo::FormatRkm(value, 15));
    }
    return texts;
}

char *Append(char *out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The twelve columns of the program's CSV: nine numbers, the two legs' texts and the count of
// parts; every pair is a record, so a record's row and column follow from its place.
double ToCharsSeconds(const std::vector<resivo::DesignRecord> &records,
                      const std::vector<double> &values, std::size_t &bytes) {
    const std::vector<std::string> texts = ValueTexts(values);
    auto &buffer = Buffer;
    return MedianSeconds([&] {
        bytes = 0;
        char *out = buffer.data();
        char *const end = buffer.data() + buffer.size();
        std::size_t index = 0;
        for (const resivo::DesignRecord &record : records) {
            if (end - out < 512) {
                bytes += static_cast<std::size_t>(out - buffer.data());
                out = buffer.data();
            }
            for (const double value :
                 {record.r1, record.r2, record.vout, record.voutMin, record.voutMax, record.error,
                  record.current, record.r1 * record.r2 / (record.r1 + record.r2),
                  record.r1 + record.r2}) {
                out = std::to_chars(out, end, value).ptr;
                *out++ = ',';
            }
            out = Append(out, texts[index / values.size()]);
            *out++ = ',';
            out = Append(out, texts[index % values.size()]);
            out = Append(out, ",2\r\n");
            ++index;
        }
        bytes += static_cast<std::size_t>(out - buffer.data());
    });
}

void CsvBench() {
    const resivo::DesignSearchInputs inputs = SameSearch();
    std::vector<resivo::DesignRecord> records;
    resivo::StreamDesigns(inputs, [&](const resivo::DesignRecord &record) {
        records.push_back(record);
        return true;
    });
    std::size_t bytes = 0;
    const double toChars = ToCharsSeconds(records, inputs.r1Values, bytes);
    const double searchOnly = MedianSeconds(
        [&] { resivo::StreamDesigns(inputs, [](const resivo::DesignRecord &) { return true; }); });
    std::array<double, std::size(Formats)> program{};
    for (std::size_t index = 0; index < program.size(); ++index) {
        program[index] = ProgramSeconds(Formats[index]);
    }
    std::printf("records: %zu, CSV bytes without the header: %zu\n", records.size(), bytes);
    std::printf("search alone, no output:            %.3f s\n", searchOnly);
    std::printf("floor (to_chars, texts made once):  %.3f s\n", toChars);
    std::printf("resivo-cli search --format csv:     %.3f s\n", program[0]);
    std::printf("ratio (goal: at most 1.3):          %.2f\n", program[0] / toChars);
    for (std::size_t index = 1; index < program.size(); ++index) {
        std::printf("resivo-cli search --format %-7s  %.3f s, %.2f × CSV (goal: at most 1.5)\n",
                    Formats[index], program[index], program[index] / program[0]);
    }
}

#ifndef _WIN32
constexpr int Launches = 101;

struct Launch {
    double wall; // seconds
    double cpu;  // user and system seconds of the child
};

// One launch with standard output on /dev/null, timed from before the fork to the reaping.
Launch Launched(const std::vector<const char *> &argv) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[0], const_cast<char *const *>(argv.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void CompareLaunches(const char *name, const std::vector<const char *> &program) {
    const std::vector<const char *> floor{RESIVO_MINIMAL_PATH, nullptr};
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    Launched(program);
    Launched(floor);
    for (int run = 0; run < Launches; ++run) {
        const Launch a = Launched(program);
        const Launch b = Launched(floor);
        wall[0].push_back(a.wall);
        wall[1].push_back(b.wall);
        cpu[0].push_back(a.cpu);
        cpu[1].push_back(b.cpu);
    }
    const double programWall = Median(wall[0]);
    const double floorWall = Median(wall[1]);
    std::printf("%-28s %.3f ms (min %.3f), floor %.3f ms (min %.3f): %.2f (goal: at most 1.3); "
                "processor %.3f against %.3f ms\n",
                name, programWall * 1e3, *std::min_element(wall[0].begin(), wall[0].end()) * 1e3,
                floorWall * 1e3, *std::min_element(wall[1].begin(), wall[1].end()) * 1e3,
                programWall / floorWall, Median(cpu[0]) * 1e3, Median(cpu[1]) * 1e3);
}

#endif

void StartupBench() {
#ifdef _WIN32
    std::printf("the start-up is timed with fork and exec, not on this platform\n");
#else
    CompareLaunches("resivo-cli --version", {RESIVO_CLI_PATH, "--version", nullptr});
    CompareLaunches("resivo-cli forward 4K7 1K5",
                    {RESIVO_CLI_PATH, "forward", "4K7", "1K5", "--vref", "0.8", nullptr});
#endif
}

} // namespace

int main(int argc, char **argv) {
    const std::string_view only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "csv") {
        CsvBench();
    }
    if (only.empty() || only == "startup") {
        StartupBench();
    }
    return 0;
}
