#include "StartupTiming.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace resivo::bench {

namespace {

constexpr const char *ReferenceWindowFlag = "--reference-window";
constexpr auto MapTimeout = std::chrono::seconds(10);
using Clock = std::chrono::steady_clock;

struct Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};

// Every window mapped on the root is reported to us; without a window manager that is each
// program's main window itself.
Connection WatchTopLevelMaps(const char *benchName) {
    Connection watched;
    watched.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(watched.connection) != 0) {
        std::fprintf(stderr, "%s: no X server (run it under xvfb-run)\n", benchName);
        std::exit(2);
    }
    watched.root = xcb_setup_roots_iterator(xcb_get_setup(watched.connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(watched.connection, watched.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(watched.connection);
    return watched;
}

bool WaitForMap(const Connection &watched, Clock::time_point giveUp) {
    while (Clock::now() < giveUp) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(watched.connection), &std::free);
        if (event == nullptr) {
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            return true;
        }
    }
    return false;
}

// Milliseconds from the launch to the mapped window, or a negative number when none came.
double LaunchUntilMapped(const Connection &watched, const std::vector<std::string> &command) {
    std::vector<char *> arguments;
    for (const std::string &argument : command) {
        arguments.push_back(const_cast<char *>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const Clock::time_point launched = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return -1;
    }
    const bool mapped = WaitForMap(watched, launched + MapTimeout);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return mapped ? milliseconds : -1;
}

std::string OwnPath() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

bool IsReferenceWindowCall(int argc, char **argv) {
    return argc > 1 && std::strcmp(argv[1], ReferenceWindowFlag) == 0;
}

std::optional<StartupMedians> CompareStartup(const char *benchName, const std::string &program,
                                             int runs) {
    const Connection watched = WatchTopLevelMaps(benchName);
    const std::vector<std::string> programCommand{program};
    const std::vector<std::string> referenceCommand{OwnPath(), ReferenceWindowFlag};
    // Interleaved, so a change in the machine's load meets both alike; one run of each first
    // warms the file cache.
    LaunchUntilMapped(watched, programCommand);
    LaunchUntilMapped(watched, referenceCommand);
    std::vector<double> programTimes;
    std::vector<double> referenceTimes;
    for (int run = 0; run < runs; ++run) {
        programTimes.push_back(LaunchUntilMapped(watched, programCommand));
        referenceTimes.push_back(LaunchUntilMapped(watched, referenceCommand));
    }
    xcb_disconnect(watched.connection);
    const auto failed = [](double time) {
        return time < 0;
    };
    if (std::any_of(programTimes.begin(), programTimes.end(), failed) ||
        std::any_of(referenceTimes.begin(), referenceTimes.end(), failed)) {
        std::fprintf(stderr, "%s: a window never appeared\n", benchName);
        return std::nullopt;
    }
    return StartupMedians{Median(programTimes), Median(referenceTimes)};
}

} // namespace resivo::bench
