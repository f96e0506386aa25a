// resivo-cli's output at its largest: 1.8 million records of the E192 search over seven decades,
// written by the program's own code path to /dev/null, against formatting the same records into
// a buffer with std::to_chars alone, and against the search with no output at all; then the same
// search in NDJSON and JSON against CSV. Median of several runs each; the goals are a ratio of
// at most 2 for CSV against std::to_chars and at most 1.5 for each JSON format against CSV.

#include "cli/CliApp.h"
#include "design/design.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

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

double ToCharsSeconds(const std::vector<resivo::DesignRecord> &records, std::size_t &bytes) {
    auto &buffer = Buffer;
    return MedianSeconds([&] {
        bytes = 0;
        char *out = buffer.data();
        char *const end = buffer.data() + buffer.size();
        for (const resivo::DesignRecord &record : records) {
            if (end - out < 256) {
                bytes += static_cast<std::size_t>(out - buffer.data());
                out = buffer.data();
            }
            for (const double value : {record.r1, record.r2, record.vout, record.voutMin,
                                       record.voutMax, record.error, record.current}) {
                out = std::to_chars(out, end, value).ptr;
                *out++ = ',';
            }
            out[-1] = '\r';
            *out++ = '\n';
        }
        bytes += static_cast<std::size_t>(out - buffer.data());
    });
}

} // namespace

int main() {
    const resivo::DesignSearchInputs inputs = SameSearch();
    std::vector<resivo::DesignRecord> records;
    resivo::StreamDesigns(inputs, [&](const resivo::DesignRecord &record) {
        records.push_back(record);
        return true;
    });
    std::size_t bytes = 0;
    const double toChars = ToCharsSeconds(records, bytes);
    const double searchOnly = MedianSeconds(
        [&] { resivo::StreamDesigns(inputs, [](const resivo::DesignRecord &) { return true; }); });
    std::array<double, std::size(Formats)> program{};
    for (std::size_t index = 0; index < program.size(); ++index) {
        program[index] = ProgramSeconds(Formats[index]);
    }
    std::printf("records: %zu, CSV bytes without the header: %zu\n", records.size(), bytes);
    std::printf("search alone, no output:            %.3f s\n", searchOnly);
    std::printf("std::to_chars into a buffer alone:  %.3f s\n", toChars);
    std::printf("resivo-cli search --format csv:     %.3f s\n", program[0]);
    std::printf("ratio (goal: at most 2):            %.2f\n", program[0] / toChars);
    for (std::size_t index = 1; index < program.size(); ++index) {
        std::printf("resivo-cli search --format %-7s  %.3f s, %.2f × CSV (goal: at most 1.5)\n",
                    Formats[index], program[index], program[index] / program[0]);
    }
    return 0;
}
