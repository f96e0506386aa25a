// The selected design's figures: the Monte Carlo run goes to a thread of its own, its figures
// are the engine's for the row last selected and no other, the window keeps turning while a
// long run is under way, and closing the window then neither hangs nor crashes.
#include "DesignerFixture.h"
#include "FullDisk.h"
#include "StockFiles.h"

#include "designer/PlotFile.h"
#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"
#include "designer/SelectedPanel.h"
#include "designer/ValueFormat.h"
#include "records/LegFigures.h"

#include <QTimer>

using namespace resivo;
using designer_test::Window;

namespace {

// The texts the panel shows for the engine's own run of a shown record.
QStringList EngineFigures(Window &window, int row, const DesignTexts &texts) {
    const DesignRecord &record = window->Model().Records()[static_cast<std::size_t>(row)];
    const DesignSearchInputs search = ReadDesign(texts).plan->search;
    const std::optional<Interval> outputWindow =
        search.criterion == Criterion::None ? std::nullopt : std::optional(search.window);
    const MonteCarloResult mc = RunMonteCarlo(record.r1, record.r2, search.tolerances,
                                              search.conditions, search.monteCarlo, outputWindow);
    const auto volts = [](double value) {
        return ValueFormat::Si(value, Quantity::Voltage, 6);
    };
    return {volts(mc.low),  volts(mc.median),
            volts(mc.high), mc.yield ? ValueFormat::Percent(*mc.yield) : QStringLiteral("—"),
            volts(mc.mean), ValueFormat::Si(mc.sigma, Quantity::Voltage)};
}

QStringList ShownFigures(Window &window) {
    const SelectedPanel &panel = window->Selected();
    return {panel.FigureText(SelectedPanel::McLow),  panel.FigureText(SelectedPanel::McMedian),
            panel.FigureText(SelectedPanel::McHigh), panel.FigureText(SelectedPanel::McYield),
            panel.FigureText(SelectedPanel::McMean), panel.FigureText(SelectedPanel::McSigma)};
}

bool WaitForMonteCarlo(Window &window) {
    return QTest::qWaitFor([&] { return !window->Selected().MonteCarloPending(); }, 120000);
}

} // namespace

class TestDesignerSelected : public QObject {
    Q_OBJECT

private slots:
    void onlyTheLastSelectionsFiguresShow_data() {
        QTest::addColumn<QString>("draws");
        QTest::addColumn<int>("selections");
        QTest::newRow("default draws, one row") << QStringLiteral("10000") << 1;
        QTest::newRow("many draws, three rows in a row") << QStringLiteral("2000000") << 3;
    }
    void onlyTheLastSelectionsFiguresShow() {
        QFETCH(QString, draws);
        QFETCH(int, selections);
        DesignTexts texts;
        texts.draws = draws.toStdString();
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        QVERIFY(window->Model().rowCount() >= selections);
        for (int row = 0; row < selections; ++row) {
            window->Table().SelectRow(row);
        }
        QVERIFY(WaitForMonteCarlo(window));
        QCOMPARE(ShownFigures(window), EngineFigures(window, selections - 1, texts));
    }

    // A pair of a stock list is analysed with its values' own tolerances, as it was searched:
    // the panel's worst case is the record's.
    void aStockListsPairHasItsValuesOwnTolerances() {
        designer_test::StockFiles stock;
        DesignTexts texts;
        for (LegTexts &leg : texts.legs) {
            leg = {ESeries::E96, "", "", "", LegSource::Stock, stock.Path("own.csv")};
        }
        texts.windowTolerance = "4%";
        texts.ranking = Ranking::Spread;
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        QVERIFY(window->Model().rowCount() >= 2);
        const DesignSearchInputs search = ReadDesign(texts).plan->search;
        for (int row = 0; row < window->Model().rowCount(); ++row) {
            window->Table().SelectRow(row);
            const DesignRecord &record = window->Model().Records()[static_cast<std::size_t>(row)];
            const QString worst = ValueFormat::Si(record.voutMin, Quantity::Voltage, 6) +
                                  QStringLiteral(" … ") +
                                  ValueFormat::Si(record.voutMax, Quantity::Voltage, 6);
            QCOMPARE(window->Selected().FigureText(SelectedPanel::WorstCase), worst);
            const PairAnalysis analysis = AnalysePair(
                record.r1, record.r2, PairTolerances(search, record), search.conditions);
            QCOMPARE(analysis.worst.min, record.voutMin);
            QCOMPARE(analysis.worst.max, record.voutMax);
        }
    }

    // A leg of two parts shows the search's own figures, names its parts, and has the engine's
    // Monte Carlo run of every part with its histogram.
    void aLegOfTwoPartsShowsTheSearchsFiguresAndItsRun() {
        DesignTexts texts;
        texts.legs[0] = {ESeries::E24, "1k", "100k", "1%"};
        texts.legs[1] = {ESeries::E24, "1k", "100k", "1%"};
        texts.legs[1].parts = 2;
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        const auto &records = window->Model().Records();
        const auto compound = std::find_if(records.begin(), records.end(),
                                           [](const auto &r) { return r.r2Parts.count == 2; });
        QVERIFY(compound != records.end());
        window->Table().SelectRow(static_cast<int>(compound - records.begin()));
        const SelectedPanel &panel = window->Selected();
        QVERIFY(panel.FigureText(SelectedPanel::Pair)
                    .contains(QString::fromStdString(PartsText(compound->r2Parts, compound->r2))));
        QCOMPARE(panel.FigureText(SelectedPanel::WorstCase),
                 ValueFormat::Si(compound->voutMin, Quantity::Voltage, 6) + QStringLiteral(" … ") +
                     ValueFormat::Si(compound->voutMax, Quantity::Voltage, 6));
        QCOMPARE(panel.FigureText(SelectedPanel::Nominal),
                 ValueFormat::Si(compound->vout, Quantity::Voltage, 6));
        QVERIFY(WaitForMonteCarlo(window));
        QCOMPARE(panel.Histogram().ShownBins(), 40);
        // every part drawn with its leg's tolerance
        const DesignSearchInputs search = ReadDesign(texts).plan->search;
        const MadeLeg r1{compound->r1Parts, {0.01, 0.01}};
        const MadeLeg r2{compound->r2Parts, {0.01, 0.01}};
        const std::optional<MonteCarloResult> run =
            RunMonteCarlo(r1, r2, search.tolerances, search.conditions, search.monteCarlo,
                          search.window, [] { return false; });
        QVERIFY(run.has_value());
        QCOMPARE(panel.FigureText(SelectedPanel::McMedian),
                 ValueFormat::Si(run->median, Quantity::Voltage, 6));
        QCOMPARE(panel.FigureText(SelectedPanel::McSigma),
                 ValueFormat::Si(run->sigma, Quantity::Voltage));
        QVERIFY(run->low >= compound->voutMin && run->high <= compound->voutMax);
    }

    // The run's histogram with the window, worst-case and RSS ends marked; without a window,
    // the yield and the window's mark are left out. It saves as the other plots do.
    void theHistogramShowsTheRunWithItsMarks_data() {
        QTest::addColumn<bool>("windowless");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("yield");
        QTest::newRow("in a window") << false << 3 << QString();
        QTest::newRow("no window") << true << 2 << QStringLiteral("—");
    }
    void theHistogramShowsTheRunWithItsMarks() {
        QFETCH(bool, windowless);
        QFETCH(int, marks);
        QFETCH(QString, yield);
        DesignTexts texts;
        if (windowless) {
            texts.windowMode = RangeMode::None;
        }
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        window->Table().SelectRow(0);
        QVERIFY(WaitForMonteCarlo(window));
        const HistogramChart &histogram = window->Selected().Histogram();
        QCOMPARE(histogram.ShownBins(), 40);
        QCOMPARE(histogram.ShownMarks(), marks);
        if (!yield.isEmpty()) {
            QCOMPARE(window->Selected().FigureText(SelectedPanel::McYield), yield);
        }
        QCOMPARE(ShownFigures(window), EngineFigures(window, 0, texts));
        for (const QString &name :
             {QStringLiteral("histogram.png"), QStringLiteral("histogram.svg")}) {
            const QString path = window.Path(name);
            QVERIFY(PlotFile::Save(window->Selected().Histogram(), path));
            QVERIFY(QFileInfo(path).size() > 0);
            // on a full disk the plot saved before stays whole
            const QByteArray saved = designer_test::Bytes(path);
            designer_test::FullDisk full(64);
            if (full.Active()) {
                QVERIFY(!PlotFile::Save(window->Selected().Histogram(), path));
                QCOMPARE(designer_test::Bytes(path), saved);
            }
        }
    }

    // A run superseded by another selection, and then by new inputs, is given up under way
    // (at 10^9 draws it would take minutes), and only the last inputs' figures ever show.
    void aSupersededRunEndsEarlyAndNeverShows() {
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(WaitForMonteCarlo(window)); // the defaults' short run has ended
        const LatestWorker &runner = window->Selected().MonteCarlo();
        const LatestWorker::RunCounts before = runner.Counts();
        const auto reached = [&](std::uint64_t started, std::uint64_t givenUp) {
            return QTest::qWaitFor(
                [&] {
                    const LatestWorker::RunCounts now = runner.Counts();
                    return now.started == before.started + started &&
                           now.givenUp == before.givenUp + givenUp;
                },
                120000);
        };
        DesignTexts texts;
        texts.draws = "1000000000";
        const std::uint64_t searched = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(searched));
        QVERIFY(reached(1, 0)); // the first row's run is under way
        window->Table().SelectRow(1);
        QVERIFY(reached(2, 1)); // given up, and the second row's under way
        QCOMPARE(window->Selected().FigureText(SelectedPanel::McLow), QStringLiteral("…"));

        texts.draws = "10000";
        const std::uint64_t shown = window->Generation();
        window->Inputs().SetTexts(texts);
        window->SearchNow();
        QVERIFY(window.WaitForResults(shown));
        QVERIFY(WaitForMonteCarlo(window));
        QVERIFY(reached(3, 2));
        QCOMPARE(ShownFigures(window), EngineFigures(window, 0, texts));
    }

    void theWindowTurnsDuringALongRunAndClosesAtOnce() {
        DesignTexts texts;
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        texts.draws = "1000000000"; // a minute's run or more, the most the field takes
        const std::uint64_t shown = window->Generation();
        window->Inputs().SetTexts(texts);
        window->SearchNow();
        QVERIFY(window.WaitForResults(shown));
        QCOMPARE(window->Selected().FigureText(SelectedPanel::McLow), QStringLiteral("…"));
        window->Table().SelectRow(1);
        QVERIFY(window->Selected().MonteCarloPending());
        QCOMPARE(window->Selected().FigureText(SelectedPanel::McLow), QStringLiteral("…"));
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        QVERIFY(QTest::qWaitFor([&] { return turned; }, 5000));
        QVERIFY(window->Selected().MonteCarloPending());
        window.Close();
    }
};

QTEST_MAIN(TestDesignerSelected)
#include "tst_designer_selected.moc"
