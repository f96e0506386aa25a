// The plots' axes: round ticks with their units, as many as the plot holds, and no axis of a
// design no longer shown; the range bars named beside them and in the legend in their order.
#include "designer/AxisTicks.h"
#include "designer/HistogramChart.h"
#include "designer/RangeChart.h"
#include "designer/ScatterChart.h"

#include <QLegendMarker>
#include <QtTest>

using namespace resivo;

namespace {

QList<double> Ticks(const std::vector<double> &ticks) {
    return QList<double>(ticks.begin(), ticks.end());
}

DesignRecord RecordAt(double current, double error) {
    DesignRecord record{};
    record.current = current;
    record.error = error;
    return record;
}

} // namespace

class TestDesignerPlots : public QObject {
    Q_OBJECT

private slots:
    // Each tick is the double nearest its decimal, a step of 1, 2 or 5 times a power of ten.
    void roundTicks_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("most");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("error in percent")
            << 0.0279 << 0.655 << 6 << QList<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
        QTest::newRow("across zero") << -0.0279 << 0.314 << 4 << QList<double>{0.0, 0.1, 0.2, 0.3};
        QTest::newRow("a 3.3 V window")
            << 3.2009999999999996 << 3.399 << 5 << QList<double>{3.25, 3.3, 3.35};
        QTest::newRow("negative only") << -5.5 << -0.5 << 3 << QList<double>{-4.0, -2.0};
        QTest::newRow("large") << 0.0 << 1e6 << 3 << QList<double>{0.0, 5e5, 1e6};
        QTest::newRow("empty range") << 1.0 << 1.0 << 5 << QList<double>{};
    }
    void roundTicks() {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, most);
        QFETCH(QList<double>, ticks);
        QCOMPARE(Ticks(RoundTicks(low, high, most)), ticks);
    }

    void decadeTicks_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("many decades") << 3e-6 << 2e-2 << QList<double>{1e-5, 1e-4, 1e-3, 1e-2};
        QTest::newRow("two decades, with 2 and 5")
            << 1.5e-5 << 1.2e-3 << QList<double>{2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 1e-3};
    }
    void decadeTicks() {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QList<double>, ticks);
        QCOMPARE(Ticks(DecadeTicks(low, high)), ticks);
    }

    void tickTexts() {
        QCOMPARE(SiTickText(1e-5, Quantity::Current), std::string("10 µA"));
        QCOMPARE(SiTickText(2e-4, Quantity::Current), std::string("200 µA"));
        QCOMPARE(SiTickText(3.3, Quantity::Voltage), std::string("3.3 V"));
        QCOMPARE(SiTickText(0.95, Quantity::Voltage), std::string("950 mV"));
        QCOMPARE(PercentTickText(-0.2), std::string("-0.2 %"));
    }

    // The candidates' axes name currents with their prefixes and errors in percent.
    void theCandidatesAxesReadAsQuantities() {
        ScatterChart chart;
        chart.resize(800, 500);
        chart.show();
        chart.SetCandidates({RecordAt(12e-6, 0.02), RecordAt(900e-6, -0.01), RecordAt(80e-6, 0)},
                            3.3);
        const QStringList currents = chart.CurrentTicks();
        QVERIFY2(currents.contains(QStringLiteral("100 µA")), qPrintable(currents.join('|')));
        for (const QString &tick : chart.ErrorTicks()) {
            QVERIFY2(tick.endsWith(QStringLiteral(" %")), qPrintable(tick));
        }
        QVERIFY(!chart.ErrorTicks().isEmpty());
        chart.SetCandidates({}, 3.3);
        QVERIFY(chart.CurrentTicks().isEmpty());
    }

    // The bars are named beside them from the top, the legend lists them in that order, and a
    // cleared plot keeps no axis of the design it showed.
    void theRangesAreNamedInTheirOrder() {
        RangeChart chart;
        chart.resize(800, 400);
        chart.show();
        chart.Show({Interval{3.2, 3.4}, Interval{3.22, 3.36}, Interval{3.25, 3.33},
                    Interval{3.26, 3.32}, 3.29});
        const QStringList bars = chart.BarNames();
        QCOMPARE(bars, (QStringList{QStringLiteral("Window"), QStringLiteral("Worst case"),
                                    QStringLiteral("RSS"),
                                    QStringLiteral("Monte Carlo 0.135 %…99.865 %")}));
        QStringList legend;
        for (QLegendMarker *marker : chart.chart()->legend()->markers()) {
            legend.push_back(marker->label());
        }
        QCOMPARE(legend.mid(0, bars.size()), bars);
        QVERIFY(chart.VoltTicks().contains(QStringLiteral("3.3 V")));
        chart.Clear();
        QVERIFY(chart.VoltTicks().isEmpty());
        QVERIFY(chart.BarNames().isEmpty());
    }

    // A small plot gives up its title, then its legend, and holds fewer ticks.
    void aSmallPlotKeepsItsAxesReadable() {
        RangeChart chart;
        chart.resize(900, 500);
        chart.show();
        chart.Show({std::nullopt, Interval{3.0, 3.6}, Interval{3.1, 3.5}, std::nullopt, 3.3});
        QVERIFY(!chart.chart()->title().isEmpty());
        const qsizetype wide = chart.VoltTicks().size();
        chart.resize(300, 180);
        QVERIFY(chart.chart()->title().isEmpty());
        QVERIFY(!chart.chart()->legend()->isVisible());
        QVERIFY(chart.VoltTicks().size() < wide);
        QVERIFY(chart.VoltTicks().size() >= 2);
    }
};

QTEST_MAIN(TestDesignerPlots)
#include "tst_designer_plots.moc"
