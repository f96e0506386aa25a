// What an engineer expects beside the search: the chosen values in the schematic, a printable
// report of the selected design, and a choice of the results table's columns that is kept.
#include "CliRun.h"
#include "DesignerFixture.h"

#include "designer/ColumnChooser.h"
#include "designer/DesignReport.h"
#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"
#include "designer/SchematicWidget.h"
#include "designer/SelectedPanel.h"
#include "records/LegFigures.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace resivo;
using designer_test::Window;

namespace {

QByteArray Read(const QString &fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WaitForMonteCarlo(DesignerWindow &window) {
    return QTest::qWaitFor([&window] { return !window.Selected().MonteCarloPending(); }, 60000);
}

QAction *ActionOf(QMenu &menu, int column) {
    emit menu.aboutToShow();
    const QList<QAction *> actions = menu.actions();
    return column < actions.size() ? actions.at(column) : nullptr;
}

} // namespace

class TestDesignerReport : public QObject {
    Q_OBJECT

private slots:
    // The schematic names the selected row's resistors as the records write them, and
    // nothing once no row is shown.
    void schematicShowsTheSelectedValues() {
        Window window;
        DesignTexts texts;
        texts.legs[1] = {ESeries::E12, "1k", "100k", "1%", LegSource::Series, {}, 2};
        texts.combine = Combination::Parallel;
        window->Inputs().SetTexts(texts);
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        const SchematicWidget &schematic = window->Inputs().Schematic();
        bool sawParallel = false;
        for (int row = 0; row < std::min(window->Model().rowCount(), 20); ++row) {
            window->Table().SelectRow(row);
            const DesignRecord &record = window->Model().Records()[static_cast<std::size_t>(row)];
            QCOMPARE(schematic.ShownR1(),
                     QString::fromStdString(PartsText(record.r1Parts, record.r1)));
            QCOMPARE(schematic.ShownR2(),
                     QString::fromStdString(PartsText(record.r2Parts, record.r2)));
            sawParallel = sawParallel || schematic.ShownR2().contains(QStringLiteral("||"));
            QVERIFY(schematic.accessibleDescription().contains(schematic.ShownR1()));
        }
        QVERIFY(sawParallel);
        // below the reference: no pair meets it
        DesignTexts none = texts;
        none.target = "0.5";
        window->Inputs().SetTexts(none);
        const std::uint64_t before = window->Generation();
        window->SearchNow();
        QVERIFY(window.WaitForResults(before));
        QCOMPARE(window->Model().rowCount(), 0);
        QCOMPARE(schematic.ShownR1(), QString());
    }

    // The HTML holds every figure shown, the command and its pictures; nothing loose.
    void htmlReportHoldsWhatIsShown() {
        Window window;
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        QVERIFY(WaitForMonteCarlo(*window));
        const QString fileName = window.Path(QStringLiteral("report.html"));
        QCOMPARE(window->ExportReport(fileName), std::nullopt);
        const QString html = QString::fromUtf8(Read(fileName));
        for (int figure = 0; figure < SelectedPanel::FigureCount; ++figure) {
            const auto which = static_cast<SelectedPanel::Figure>(figure);
            const QString text = window->Selected().FigureText(which);
            QVERIFY(text != QStringLiteral("…"));
            QVERIFY2(html.contains(text.toHtmlEscaped()), qPrintable(text));
            QVERIFY(html.contains(SelectedPanel::FigureName(which).toHtmlEscaped()));
        }
        QVERIFY(html.contains(window->CommandText().toHtmlEscaped()));
        QVERIFY(html.contains(window->Inputs().Label(Field::Reference).toHtmlEscaped()));
        // the window is given by ± %: its ends' fields are hidden and no input of it
        QVERIFY(html.contains(window->Inputs().Label(Field::WindowTolerance).toHtmlEscaped()));
        QVERIFY(!html.contains(window->Inputs().Label(Field::WindowMin).toHtmlEscaped()));
        // four pictures, every one inside the file
        QCOMPARE(html.count(QStringLiteral("<img src=\"data:image/png;base64,")), 4);
        QVERIFY(!html.contains(QStringLiteral("src=\"file:")));
    }

    void pdfReportOpens() {
        Window window;
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        QVERIFY(WaitForMonteCarlo(*window));
        const QString fileName = window.Path(QStringLiteral("report.pdf"));
        QCOMPARE(window->ExportReport(fileName), std::nullopt);
        const QByteArray pdf = Read(fileName);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // the pictures went in: far more than the text alone takes
        QVERIFY2(pdf.size() > 20000, qPrintable(QString::number(pdf.size())));
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (reader.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) reads the text back; the header alone was checked");
        }
        const designer_test::CliRun text = designer_test::RunCliProgram(
            reader.toLocal8Bit().constData(), {fileName.toStdString(), "-"});
        QCOMPARE(text.status, 0);
        // lines wrap, and a page ends with its number: the words are compared without the
        // spaces, the page numbers left out
        const auto squeezed = [](QString words) {
            return words.remove(QRegularExpression(QStringLiteral("\\s+")));
        };
        QString pages = QString::fromUtf8(text.out);
        // a page number is the last line of its page, before the form feed that ends it; a line
        // of digits elsewhere is text (a wrapped command's "50")
        pages.remove(QRegularExpression(QStringLiteral("(^|\\n)\\d+\\s*(\\f|$)")));
        const QString read = squeezed(pages);
        QVERIFY2(read.contains(squeezed(window->CommandText())), qPrintable(read.right(400)));
        for (const auto figure :
             {SelectedPanel::Nominal, SelectedPanel::WorstCase, SelectedPanel::McSigma}) {
            QVERIFY(read.contains(squeezed(window->Selected().FigureText(figure))));
        }
    }

    // A report that cannot be written says why, naming the file, and leaves nothing behind.
    void aFailedReportLeavesNoFile() {
        Window window;
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        for (const char *name : {"missing/report.html", "missing/report.pdf"}) {
            const QString fileName = window.Path(QString::fromLatin1(name));
            const auto error = window->ExportReport(fileName);
            QVERIFY(error.has_value());
            QVERIFY(error->startsWith(fileName));
            QVERIFY(!QFile::exists(fileName));
        }
    }

    void noSelectionNoReport() {
        Window window;
        DesignTexts none;
        none.target = "0.5";
        window->Inputs().SetTexts(none);
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        const QString fileName = window.Path(QStringLiteral("report.html"));
        QVERIFY(window->ExportReport(fileName).has_value());
        QVERIFY(!QFile::exists(fileName));
    }

    // Columns hidden from the menu stay hidden through new results and the next start.
    void columnChoiceIsKept() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.ini"));
        {
            DesignerWindow window(settings);
            QVERIFY(QTest::qWaitFor([&window] { return window.ShownGeneration() > 0; }, 60000));
            QMenu &menu = window.Columns().Menu();
            QCOMPARE(menu.actions().size(), 0); // filled as it is shown
            QAction *spread = ActionOf(menu, ResultsModel::Spread);
            QVERIFY(spread != nullptr);
            QCOMPARE(menu.actions().size(), int(ResultsModel::ColumnCount));
            QVERIFY(spread->isChecked());
            spread->trigger();
            ActionOf(menu, ResultsModel::PowerR2)->trigger();
            QHeaderView &header = *window.Table().horizontalHeader();
            QVERIFY(header.isSectionHidden(ResultsModel::Spread));
            QVERIFY(header.isSectionHidden(ResultsModel::PowerR2));
            QVERIFY(!header.isSectionHidden(ResultsModel::Vout));
            // new records reset the model; the choice stands
            DesignTexts texts;
            texts.target = "5";
            window.Inputs().SetTexts(texts);
            const std::uint64_t before = window.Generation();
            window.SearchNow();
            QVERIFY(QTest::qWaitFor(
                [&] { return window.ShownGeneration() > before && !window.Searching(); }, 60000));
            QVERIFY(header.isSectionHidden(ResultsModel::Spread));
            QVERIFY(!ActionOf(menu, ResultsModel::Spread)->isChecked());
            window.close();
        }
        DesignerWindow again(settings);
        QHeaderView &header = *again.Table().horizontalHeader();
        QVERIFY(header.isSectionHidden(ResultsModel::Spread));
        QVERIFY(header.isSectionHidden(ResultsModel::PowerR2));
        ActionOf(again.Columns().Menu(), ResultsModel::Spread)->trigger();
        QVERIFY(!header.isSectionHidden(ResultsModel::Spread));
    }

    // The last column shown cannot be hidden, and a settings file hiding all shows all.
    void someColumnAlwaysStays() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.ini"));
        {
            QSettings file(settings, QSettings::IniFormat);
            QStringList every;
            for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
                every << ResultsModel::Key(column);
            }
            file.setValue(QStringLiteral("results/hiddenColumns"), every);
        }
        DesignerWindow window(settings);
        QHeaderView &header = *window.Table().horizontalHeader();
        QCOMPARE(header.hiddenSectionCount(), 0);
        QMenu &menu = window.Columns().Menu();
        for (int column = 1; column < ResultsModel::ColumnCount; ++column) {
            ActionOf(menu, column)->trigger();
        }
        QCOMPARE(header.hiddenSectionCount(), ResultsModel::ColumnCount - 1);
        QVERIFY(!ActionOf(menu, 0)->isEnabled());
    }
};

QTEST_MAIN(TestDesignerReport)
#include "tst_designer_report.moc"
