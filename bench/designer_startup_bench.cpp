// Start-up time of the designer window against a minimal Qt Widgets window holding one table
// view, side by side: from the launch of each process until the X server maps its window.
// Interleaved runs, medians. Run it under an X server (xvfb-run); the designer starts on a
// scratch configuration folder, so it shows its defaults and no remembered design.
//
//   designer_startup_bench <path to resivo-designer>
//
// Called with --reference-window it is itself the minimal window.
#include "StartupTiming.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Runs = 21;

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

} // namespace

int main(int argc, char **argv) {
    if (resivo::bench::IsReferenceWindowCall(argc, argv)) {
        return ReferenceWindow(argc, argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: designer_startup_bench <path to resivo-designer>\n");
        return 2;
    }
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    const auto medians = resivo::bench::CompareStartup("designer_startup_bench", argv[1], Runs);
    if (!medians) {
        return 1;
    }
    std::printf("resivo-designer, launch to mapped window, median of %d:  %.1f ms\n", Runs,
                medians->program);
    std::printf("minimal window with one table view, median of %d:        %.1f ms\n", Runs,
                medians->reference);
    std::printf("ratio resivo-designer / minimal window: %.2f (goal: at most 1.5)\n",
                medians->program / medians->reference);
    return 0;
}
