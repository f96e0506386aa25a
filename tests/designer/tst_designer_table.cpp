// The results table: its columns, sorting by a header click on the numbers (not the texts),
// and the texts Ctrl+C and the context menu copy.
#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QtTest>

using namespace resivo;

namespace {

DesignRecord Record(double r1, double r2, double vout, double current) {
    return {r1,
            r2,
            vout,
            vout - 0.1,
            vout + 0.1,
            vout - 3.3,
            current,
            vout - 0.05,
            vout + 0.05,
            0.995,
            current * 2,
            current * r1 * current,
            current * r2 * current};
}

DesignRecords Sample() {
    return std::make_shared<const std::vector<DesignRecord>>(std::vector<DesignRecord>{
        Record(35700, 11500, 3.28, 6.9e-5),
        Record(3570, 1150, 3.28, 6.9e-4),
        Record(976000, 316000, 3.27, 2.5e-6),
        Record(10000, 3160, 3.33, 2.5e-4),
    });
}

} // namespace

class TestDesignerTable : public QObject {
    Q_OBJECT

private slots:
    void columns_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("R1") << int(ResultsModel::R1) << QStringLiteral("35.7 kΩ");
        QTest::newRow("R2") << int(ResultsModel::R2) << QStringLiteral("11.5 kΩ");
        // a leg without its parts is its value as one resistor
        QTest::newRow("R1 parts") << int(ResultsModel::R1Parts) << QStringLiteral("35K7");
        QTest::newRow("R2 parts") << int(ResultsModel::R2Parts) << QStringLiteral("11K5");
        QTest::newRow("Vout") << int(ResultsModel::Vout) << QStringLiteral("3.28 V");
        QTest::newRow("Error") << int(ResultsModel::Error) << QStringLiteral("-20 mV");
        QTest::newRow("Error %") << int(ResultsModel::ErrorPercent) << QStringLiteral("-0.606");
        QTest::newRow("Spread") << int(ResultsModel::Spread) << QStringLiteral("200 mV");
        QTest::newRow("Current") << int(ResultsModel::Current) << QStringLiteral("69 µA");
        QTest::newRow("Yield") << int(ResultsModel::Yield) << QStringLiteral("99.5");
        // the writers' R1 ∥ R2 and R1 + R2, the engine's R1 current and powers
        QTest::newRow("Impedance") << int(ResultsModel::Impedance) << QStringLiteral("8.698 kΩ");
        QTest::newRow("Total") << int(ResultsModel::Total) << QStringLiteral("47.2 kΩ");
        QTest::newRow("R1 current") << int(ResultsModel::CurrentR1) << QStringLiteral("138 µA");
        QTest::newRow("R1 power") << int(ResultsModel::PowerR1) << QStringLiteral("170 µW");
        QTest::newRow("R2 power") << int(ResultsModel::PowerR2) << QStringLiteral("54.75 µW");
    }
    void columns() {
        QFETCH(int, column);
        QFETCH(QString, text);
        ResultsModel model;
        model.SetRecords(Sample(), 3.3, Criterion::Yield);
        QCOMPARE(model.columnCount(), int(ResultsModel::ColumnCount));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(model.index(0, column), Qt::DisplayRole).toString(), text);
    }

    // one unit for the shares: both percent, said in the header, the cells bare numbers
    void headersNameThePercent_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Error (%)")
            << int(ResultsModel::ErrorPercent) << QStringLiteral("Error (%)");
        QTest::newRow("Yield (%)") << int(ResultsModel::Yield) << QStringLiteral("Yield (%)");
        QTest::newRow("R1 parts") << int(ResultsModel::R1Parts) << QStringLiteral("R1 parts");
    }
    void headersNameThePercent() {
        QFETCH(int, column);
        QFETCH(QString, heading);
        ResultsModel model;
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), heading);
        QCOMPARE(ResultsModel::Heading(column), heading);
    }

    void yieldIsBlankWithoutTheYieldCriterion() {
        ResultsModel model;
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        QVERIFY(
            model.data(model.index(0, ResultsModel::Yield), Qt::DisplayRole).toString().isEmpty());
    }

    void staleRecordsAreGreyed() {
        ResultsModel model;
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
        model.SetStale(true);
        QVERIFY(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        QVERIFY(!model.Stale());
    }

    // "976 kΩ" sorts after "3.57 kΩ" by value, never before it by text.
    void sortsByValue_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("R1 ascending")
            << int(ResultsModel::R1) << int(Qt::AscendingOrder) << QList<int>{1, 3, 0, 2};
        QTest::newRow("current descending")
            << int(ResultsModel::Current) << int(Qt::DescendingOrder) << QList<int>{1, 3, 0, 2};
        QTest::newRow("error ascending")
            << int(ResultsModel::Error) << int(Qt::AscendingOrder) << QList<int>{2, 0, 1, 3};
        QTest::newRow("impedance ascending")
            << int(ResultsModel::Impedance) << int(Qt::AscendingOrder) << QList<int>{1, 3, 0, 2};
        QTest::newRow("R2 power descending")
            << int(ResultsModel::PowerR2) << int(Qt::DescendingOrder) << QList<int>{1, 3, 0, 2};
    }
    void sortsByValue() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QList<int>, rows);
        ResultsModel model;
        ResultsTable table(model);
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        table.sortByColumn(column, static_cast<Qt::SortOrder>(order));
        QList<int> shown;
        for (int row = 0; row < 4; ++row) {
            table.selectRow(row);
            shown << table.CurrentRow();
        }
        // equal values keep the engine's order
        if (column == ResultsModel::Error) {
            QCOMPARE(shown.mid(0, 1), rows.mid(0, 1));
            QCOMPARE(shown.last(), rows.last());
        } else {
            QCOMPARE(shown, rows);
        }
    }

    void ctrlCCopiesTheSelectedRowsWithAHeader() {
        ResultsModel model;
        ResultsTable table(model);
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        table.show();
        table.selectRow(0);
        table.selectionModel()->select(table.model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keySequence(&table, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4); // header, two rows, the final line end
        QVERIFY(
            lines[0].startsWith(QStringLiteral("R1 (Ω)\tR2 (Ω)\tR1 parts\tR2 parts\tVout (V)")));
        QVERIFY(lines[1].startsWith(QStringLiteral("35700\t11500\t35K7\t11K5\t3.28\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("976000\t316000\t976K\t316K\t3.27\t")));
        QCOMPARE(lines[1].count(QLatin1Char('\t')), int(ResultsModel::ColumnCount) - 1);
    }

    // Every column shown is copied, the parts as their text and both shares in percent as plain
    // numbers: 15K+150K / 22K+33K is not "165000  55000" alone.
    void theCopyCarriesThePartsAndPercents() {
        DesignRecord record = Record(165000, 55000, 3.2, 1e-5);
        record.r1Parts = {{15000, 150000}, 2, Joint::Series};
        record.r2Parts = {{22000, 33000}, 2, Joint::Series};
        ResultsModel model;
        ResultsTable table(model);
        record.error = -0.1; // -2 % of a 5 V target
        model.SetRecords(std::make_shared<const std::vector<DesignRecord>>(1, record), 5.0,
                         Criterion::Yield);
        const QStringList lines = table.TabSeparated({0}).split(QLatin1Char('\n'));
        const QStringList headings = lines[0].split(QLatin1Char('\t'));
        const QStringList cells = lines[1].split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), int(ResultsModel::ColumnCount));
        const auto cell = [&](const QString &heading) {
            const qsizetype at = headings.indexOf(heading);
            return at < 0 ? QStringLiteral("no column %1").arg(heading) : cells[at];
        };
        QCOMPARE(cell(QStringLiteral("R1 parts")), QStringLiteral("15K+150K"));
        QCOMPARE(cell(QStringLiteral("R2 parts")), QStringLiteral("22K+33K"));
        QCOMPARE(cell(QStringLiteral("Yield (%)")), QStringLiteral("99.5"));
        QVERIFY(qAbs(cell(QStringLiteral("Error (%)")).toDouble() + 2.0) < 1e-12);
    }

    // The parts' columns fit their texts once the records arrive, so no cell is cut.
    void thePartsColumnsFitTheirTexts() {
        DesignRecord record = Record(165000, 55000, 3.2, 1e-5);
        record.r1Parts = {{15000, 150000}, 2, Joint::Series};
        record.r2Parts = {{1.5, 1e6}, 2, Joint::Parallel};
        ResultsModel model;
        ResultsTable table(model);
        table.show();
        model.SetRecords(std::make_shared<const std::vector<DesignRecord>>(1, record), 3.3,
                         Criterion::WorstCase);
        for (const int column : {int(ResultsModel::R1Parts), int(ResultsModel::R2Parts)}) {
            const QString text = model.data(model.index(0, column), Qt::DisplayRole).toString();
            QVERIFY2(table.columnWidth(column) > table.fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
    }

    // A leg of two parts names its resistors as the records' writers do, beside its value.
    void legsOfTwoPartsNameThem_data() {
        QTest::addColumn<int>("r1Count");
        QTest::addColumn<int>("joint");
        QTest::addColumn<QString>("r1Text");
        QTest::addColumn<QString>("pair");
        QTest::newRow("one part") << 1 << int(Joint::Single) << QStringLiteral("35K7")
                                  << QStringLiteral("35K7, 11K5\n");
        QTest::newRow("two in series") << 2 << int(Joint::Series) << QStringLiteral("2K7+33K")
                                       << QStringLiteral("2K7+33K, 11K5\n");
        QTest::newRow("two in parallel") << 2 << int(Joint::Parallel) << QStringLiteral("2K7||33K")
                                         << QStringLiteral("2K7||33K, 11K5\n");
    }
    void legsOfTwoPartsNameThem() {
        QFETCH(int, r1Count);
        QFETCH(int, joint);
        QFETCH(QString, r1Text);
        QFETCH(QString, pair);
        DesignRecord record = Record(35700, 11500, 3.28, 6.9e-5);
        record.r1Parts = {{r1Count == 1 ? 35700.0 : 2700.0, r1Count == 1 ? 0.0 : 33000.0},
                          static_cast<std::uint8_t>(r1Count),
                          static_cast<Joint>(joint)};
        record.r2Parts = {{11500, 0}, 1, Joint::Single};
        ResultsModel model;
        ResultsTable table(model);
        model.SetRecords(std::make_shared<const std::vector<DesignRecord>>(1, record), 3.3,
                         Criterion::WorstCase);
        // the value alone in its cell, the parts in a column of their own, so neither is cut
        QCOMPARE(model.data(model.index(0, ResultsModel::R1), Qt::DisplayRole).toString(),
                 QStringLiteral("35.7 kΩ"));
        QCOMPARE(model.data(model.index(0, ResultsModel::R1Parts), Qt::DisplayRole).toString(),
                 r1Text);
        QCOMPARE(model.data(model.index(0, ResultsModel::R2), Qt::DisplayRole).toString(),
                 QStringLiteral("11.5 kΩ"));
        // sorting stays on the leg's value
        QCOMPARE(model.data(model.index(0, ResultsModel::R1), ResultsModel::SortRole).toDouble(),
                 35700.0);
        QCOMPARE(table.RkmPairs({0}), pair);
    }

    void rkmPairs() {
        ResultsModel model;
        ResultsTable table(model);
        model.SetRecords(Sample(), 3.3, Criterion::WorstCase);
        QCOMPARE(table.RkmPairs({0, 1}), QStringLiteral("35K7, 11K5\n3K57, 1K15\n"));
    }
};

QTEST_MAIN(TestDesignerTable)
#include "tst_designer_table.moc"
