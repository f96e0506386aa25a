// Start-up time of the program against a minimal Qt window of the same client size that shows
// one Chinese label, side by side: from the launch of each process until the X server maps its
// window. Run it under an X server (xvfb-run); it prints the median of each and their ratio.
//
//   startup_bench <path to resivo>
//
// Called with --reference-window it is itself the minimal window.
#include "StartupTiming.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int Runs = 11;

int ReferenceWindow(int argc, char **argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(622, 266);
    QLabel label(QStringLiteral("由电阻组合得到输出电压"), &window);
    label.setFont(QFont(QStringLiteral("AR PL UMing CN"), 9));
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv) {
    if (resivo::bench::IsReferenceWindowCall(argc, argv)) {
        return ReferenceWindow(argc, argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <path to resivo>\n");
        return 2;
    }
    const auto medians = resivo::bench::CompareStartup("startup_bench", argv[1], Runs);
    if (!medians) {
        return 1;
    }
    std::printf("resivo, launch to mapped window, median of %d:           %.1f ms\n", Runs,
                medians->program);
    std::printf("minimal window with a Chinese label, median of %d:       %.1f ms\n", Runs,
                medians->reference);
    std::printf("ratio resivo / minimal window: %.2f\n", medians->program / medians->reference);
    return 0;
}
