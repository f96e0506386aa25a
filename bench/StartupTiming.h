#pragma once

// The start-up timing both start-up benchmarks share: each launches a program and a minimal
// reference window (the benchmark itself, called with --reference-window) under the X server,
// interleaved, and compares the medians of the times until each maps its window.

#include <optional>
#include <string>

namespace resivo::bench {

// The flag that makes a start-up benchmark its own minimal reference window.
bool IsReferenceWindowCall(int argc, char **argv);

struct StartupMedians {
    double program;   // milliseconds from launch to mapped window
    double reference; // the same for the reference window
};

// `runs` interleaved launches of `program` and of this benchmark as its reference window, after
// one of each to warm the file cache. Exits with status 2 when there is no X server; nothing,
// after telling stderr under `benchName`, when a window never appeared.
std::optional<StartupMedians> CompareStartup(const char *benchName, const std::string &program,
                                             int runs);

} // namespace resivo::bench
