// The longest result listing through the real main window, offscreen, against the same number of
// bare round trips between two threads measured in the same run. Prints both times, their
// ratio and the longest stall of the user-interface thread while the listing ran.
#include "calc/calc.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

constexpr int RoundTrips = 36864;

// Two threads hand a turn back and forth, the least a blocking hand-over per line can cost.
double BareRoundTripsSeconds() {
    std::mutex mutex;
    std::condition_variable changed;
    bool workerTurn = true;
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] {
        for (int i = 0; i < RoundTrips; ++i) {
            std::unique_lock lock(mutex);
            workerTurn = false;
            changed.notify_one();
            changed.wait(lock, [&] { return workerTurn; });
        }
    });
    for (int i = 0; i < RoundTrips; ++i) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !workerTurn; });
        workerTurn = true;
        changed.notify_one();
    }
    worker.join();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

struct ListingFigures {
    double seconds = 0;
    double longestStallMs = 0;
    int lines = 0;
};

ListingFigures FullListing() {
    resivo::TForm1 form;
    form.show();
    form.RadioButton1->click();
    form.RadioButton4->click();
    const std::pair<QLineEdit *, const char *> inputs[] = {{form.Edit3, "1"},    {form.Edit5, "0"},
                                                           {form.Edit8, "1000"}, {form.Edit4, "1"},
                                                           {form.Edit6, "1"},    {form.Edit7, "1"}};
    for (const auto &[field, text] : inputs) {
        field->setText(QString::fromLatin1(text));
    }
    QApplication::processEvents();

    // A precise 1 ms timer fires as soon as the loop is free: a long gap is a stall.
    ListingFigures figures;
    QElapsedTimer sinceLastTick;
    QTimer stallMeter;
    stallMeter.setTimerType(Qt::PreciseTimer);
    stallMeter.setInterval(1);
    QObject::connect(&stallMeter, &QTimer::timeout, [&] {
        const double gapMs = static_cast<double>(sinceLastTick.nsecsElapsed()) / 1e6;
        figures.longestStallMs = std::max(figures.longestStallMs, gapMs);
        sinceLastTick.restart();
    });

    QElapsedTimer clock;
    clock.start();
    sinceLastTick.start();
    stallMeter.start();
    form.Button1Click(form.Button1);
    while (!form.Memo1->isEnabled()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    stallMeter.stop();
    figures.lines = form.Memo1->document()->blockCount();
    return figures;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    const double bare = BareRoundTripsSeconds();
    const ListingFigures listing = FullListing();
    std::printf("bare round trips: %d in %.3f s (%.1f us each)\n", RoundTrips, bare,
                bare / RoundTrips * 1e6);
    std::printf("full listing:     %d lines in %.3f s (%.1f us each)\n", listing.lines,
                listing.seconds, listing.seconds / listing.lines * 1e6);
    std::printf("ratio listing / bare: %.2f\n", listing.seconds / bare);
    std::printf("longest user-interface stall: %.1f ms\n", listing.longestStallMs);
    return listing.lines == RoundTrips ? 0 : 1;
}
