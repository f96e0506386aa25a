// Start-up time of the designer window against a minimal Qt Widgets window holding one table
// view, side by side: from the launch of each process until the X server maps its window.
// Interleaved runs, medians. Run it under an X server (xvfb-run); the designer starts on a
// scratch configuration folder, so it shows its defaults and no remembered design.
//
//   designer_startup_bench <path to resivo-designer>
//
// Called with --reference-window it is itself the minimal window.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int Runs = 21;
constexpr auto MapTimeout = std::chrono::seconds(10);
using Clock = std::chrono::steady_clock;

// One table view with the designer's twelve headed columns and no rows, as the designer's
// table is before its first search ends.
int ReferenceWindow(int argc, char **argv) {
    QApplication application(argc, argv);
    QStandardItemModel model(0, 12);
    QTableView view;
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    return QApplication::exec();
}

struct Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};

// Every window mapped on the root is reported to us; without a window manager that is each
// program's main window itself.
Connection WatchTopLevelMaps() {
    Connection watched;
    watched.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(watched.connection) != 0) {
        std::fprintf(stderr, "startup_bench: no X server (run it under xvfb-run)\n");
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

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--reference-window") == 0) {
        return ReferenceWindow(argc, argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: designer_startup_bench <path to resivo-designer>\n");
        return 2;
    }
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    const Connection watched = WatchTopLevelMaps();
    const std::vector<std::string> program{argv[1]};
    const std::vector<std::string> reference{OwnPath(), "--reference-window"};
    // Interleaved, so a change in the machine's load meets both alike; one run of each first
    // warms the file cache.
    LaunchUntilMapped(watched, program);
    LaunchUntilMapped(watched, reference);
    std::vector<double> programTimes;
    std::vector<double> referenceTimes;
    for (int run = 0; run < Runs; ++run) {
        programTimes.push_back(LaunchUntilMapped(watched, program));
        referenceTimes.push_back(LaunchUntilMapped(watched, reference));
    }
    const auto failed = [](double time) {
        return time < 0;
    };
    if (std::any_of(programTimes.begin(), programTimes.end(), failed) ||
        std::any_of(referenceTimes.begin(), referenceTimes.end(), failed)) {
        std::fprintf(stderr, "designer_startup_bench: a window never appeared\n");
        return 1;
    }
    const double programMedian = Median(programTimes);
    const double referenceMedian = Median(referenceTimes);
    std::printf("resivo-designer, launch to mapped window, median of %d:  %.1f ms\n", Runs,
                programMedian);
    std::printf("minimal window with one table view, median of %d:        %.1f ms\n", Runs,
                referenceMedian);
    std::printf("ratio resivo-designer / minimal window: %.2f (goal: at most 1.5)\n",
                programMedian / referenceMedian);
    xcb_disconnect(watched.connection);
    return 0;
}
