// The designer window's responsiveness, offscreen: the time from a field's edit to the painted
// table for a worst-case search over E96 1 kΩ..1 MΩ (top 50), beyond the pause after typing;
// and the longest gap between event-loop turns while a yield search runs on the worker.
#include "designer/DesignerWindow.h"
#include "designer/InputsPanel.h"
#include "designer/ResultsTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace resivo;

namespace {

constexpr int Edits = 40;

void WaitFor(const std::function<bool()> &done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

DesignTexts WorstCaseSearch() {
    DesignTexts texts;
    texts.legs[0] = {ESeries::E96, "1k", "1M", "1%"};
    texts.legs[1] = texts.legs[0];
    texts.top = "50";
    return texts;
}

void EditToPaintedTable(DesignerWindow &window) {
    window.Inputs().SetTexts(WorstCaseSearch());
    window.SearchNow();
    WaitFor([&] { return window.ShownGeneration() == window.Generation(); });
    auto *target = qobject_cast<QLineEdit *>(window.Inputs().FieldWidget(Field::Target));
    std::vector<double> times;
    for (int edit = 0; edit < Edits; ++edit) {
        QElapsedTimer clock;
        clock.start();
        target->setText(edit % 2 == 0 ? QStringLiteral("3.31") : QStringLiteral("3.3"));
        window.SearchNow(); // the pause after typing is left out of the figure
        WaitFor([&] { return window.ShownGeneration() == window.Generation(); });
        window.Table().viewport()->repaint();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("edit to painted table (worst case, E96 1k..1M, top 50): median %.2f ms, "
                "max %.2f ms over %d edits (goal: 30 ms beyond the pause)\n",
                Median(times), *std::max_element(times.begin(), times.end()), Edits);
}

void LongestGapDuringYieldSearch(DesignerWindow &window, const char *draws) {
    DesignTexts texts;
    texts.legs[0] = {ESeries::E192, "100", "10M", "1%"};
    texts.legs[1] = texts.legs[0];
    texts.windowTolerance = "1.5%";
    texts.criterion = Criterion::Yield;
    texts.minYield = "0.5";
    texts.draws = draws;
    texts.ranking = Ranking::Yield;
    window.Inputs().SetTexts(texts);
    window.SearchNow();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;          // any turn, the records' arrival included
    qint64 longestSearching = 0; // while the worker searches
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        if (window.Searching()) {
            longestSearching = std::max(longestSearching, now - last);
        }
        last = now;
    });
    tick.start();
    WaitFor([&] { return window.ShownGeneration() == window.Generation(); });
    tick.stop();
    std::printf("yield search (E192 100..10M, %s draws): %.0f ms, longest event-loop gap "
                "%.2f ms while searching, %.2f ms with the records' arrival (goal: 16 ms)\n",
                draws, static_cast<double>(clock.nsecsElapsed()) / 1e6,
                static_cast<double>(longestSearching) / 1e6, static_cast<double>(longest) / 1e6);
}

// Resident memory in kilobytes, from the kernel's own account.
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

void MemoryOverManySearches(DesignerWindow &window) {
    constexpr int Searches = 300;
    constexpr int Settle = 30;
    window.Inputs().SetTexts(WorstCaseSearch());
    auto *target = qobject_cast<QLineEdit *>(window.Inputs().FieldWidget(Field::Target));
    long settled = 0;
    for (int search = 0; search < Searches; ++search) {
        target->setText(QString::number(3.2 + 0.001 * (search % 50), 'f', 3));
        window.SearchNow();
        WaitFor([&] { return window.ShownGeneration() == window.Generation(); });
        if (search == Settle) {
            settled = ResidentKilobytes();
        }
    }
    std::printf("resident memory after %d searches: %ld kB, after %d: %ld kB\n", Settle, settled,
                Searches, ResidentKilobytes());
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    DesignerWindow window(dir.filePath(QStringLiteral("settings.ini")));
    window.show();
    EditToPaintedTable(window);
    LongestGapDuringYieldSearch(window, "20000");
    LongestGapDuringYieldSearch(window, "200000");
    MemoryOverManySearches(window);
    return 0;
}
