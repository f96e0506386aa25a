// Check a pair shows, byte for byte, what the real resivo-cli forward writes for the same pair
// and the design's conditions, tolerances, drift and draws; its refusals are the command
// line's, beside the field they concern.
#include "CliRun.h"
#include "DesignerFixture.h"

#include "designer/HistogramChart.h"
#include "designer/PairCheck.h"
#include "designer/PairCheckDialog.h"
#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"

#include <QLineEdit>

#include <functional>

using namespace resivo;
using designer_test::Window;

// Runs a pair of resistors through the designer's check dialog and, where figures or refusals are
// compared, through the command-line program as well. The form's texts and the typed R1 and R2
// become one set of input texts, which PairCheck::Arguments turns into the program's arguments, so
// both sides start from the same words. Because a check runs beside the window, a test waits until
// it is no longer pending before it reads the record, the figures or the refusals. Each test opens
// a window of its own, so the tests depend on no order among themselves.
Q_DECLARE_METATYPE(std::function<void(resivo::DesignTexts &)>)
using Edit = std::function<void(DesignTexts &)>;

namespace {

// resivo-cli forward with the check's own texts; the histogram only in JSON, which has room for it.
designer_test::CliRun Forward(InputTexts texts, const char *format, bool histogram) {
    // The texts come by value, so dropping the key here leaves the caller's set whole:
    // figuresAreResivoCliForwards passes the same texts first for JSON, then for the table.
    if (!histogram) {
        texts.Forget(InputKey::Histogram);
    }
    std::vector<std::string> arguments = PairCheck::Arguments(texts);
    arguments.emplace_back("--format");
    arguments.emplace_back(format);
    return designer_test::RunCliProgram(RESIVO_CLI_PROGRAM, arguments);
}

// Rebuilds the check's texts from the form and both fields as typed, valid or not. No window is
// handed over from a search, and the 40 is the bin count the dialog's histogram shows.
InputTexts CheckTexts(DesignerWindow &window, PairCheckDialog &check) {
    return PairCheck::Texts(window.Inputs().Texts(), check.R1().text().toStdString(),
                            check.R2().text().toStdString(), std::nullopt, 40);
}

// The check runs on a thread of its own: its figures follow.
bool Arrived(PairCheckDialog &check) {
    // qWaitFor keeps the event loop running, so a result can be delivered to the dialog during the
    // wait. It relies on Pending() being true from the moment a check is asked for, else it would
    // return at once; after 60 s it gives up with false.
    return QTest::qWaitFor([&check] { return !check.Pending(); }, 60000);
}

// True means that the check has ended, not that the pair was accepted: a refused pair arrives too,
// so the caller still has to ask Checked().
bool CheckNow(PairCheckDialog &check) {
    check.Check();
    return Arrived(check);
}

} // namespace

class TestDesignerCheck : public QObject {
    Q_OBJECT

private slots:
    // A row edits the default texts, so it names just what differs from them. The yield column
    // says whether the plan should hold an output window.
    void figuresAreResivoCliForwards_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<bool>("yield");
        QTest::newRow("defaults, a window by ± %") << Edit([](DesignTexts &) {}) << "4K7"
                                                   << "1K5" << true;
        QTest::newRow("window by ends, normal draws, own seed") << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::MinMax;
            t.windowMin = "3.2";
            t.windowMax = "3.35 V";
            t.draws = "20000";
            t.seed = "7";
            t.distribution = Distribution::Normal;
        }) << "10k"
                                                                << "3.24k" << true;
        // With R1 = 374 Ω and R2 = 1.13 kΩ the output is 1.25 × (1 + 1130 / 374) + 50 µA × 1130 Ω,
        // about 5.08 V, close to the target of 5 V.
        QTest::newRow("adjust, pin current range, reference by ends") << Edit([](DesignTexts &t) {
            t.topology = Topology::Adjust;
            t.target = "5";
            t.reference = "1.25";
            t.referenceMode = RangeMode::MinMax;
            t.referenceMin = "1.2";
            t.referenceMax = "1.3";
            t.pinCurrent = "50u";
            t.pinCurrentMin = "20u";
            t.pinCurrentMax = "100u";
            t.legs[0].tolerance = "0.5%";
            t.legs[1].tolerance = "0.1%";
        }) << "374R"
                                                                      << "1K13" << true;
        // The reference holds the input voltage here: 12 V × 26.1 / 126.1 is about 2.48 V before
        // the load, close to the target of 2.5 V.
        QTest::newRow("plain divider with a load") << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.target = "2.5";
            t.reference = "12";
            t.referenceTolerance = "2%";
            t.pinCurrent = "1u";
        }) << "100k"
                                                   << "26.1k" << true;
        // One coefficient is a bare number and the other carries its unit, so both ways of typing
        // it pass through the check and the command line.
        QTest::newRow("drift over temperature") << Edit([](DesignTexts &t) {
            t.tcr = {"100", "25ppm"};
            t.temperatureMin = "-40";
            t.temperatureMax = "125";
        }) << "3K3"
                                                << "1K05" << true;
        QTest::newRow("no window: draws without a yield")
            << Edit([](DesignTexts &t) { t.windowMode = RangeMode::None; }) << "4K7"
            << "1K5" << false;
    }

    void figuresAreResivoCliForwards() {
        QFETCH(Edit, edit);
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(bool, yield);
        Window window;
        DesignTexts texts;
        edit(texts);
        window->Inputs().SetTexts(texts);
        // The check takes its output window from the search, so the results must be there before
        // the pair is checked.
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        PairCheckDialog &check = window->PairCheck();
        check.R1().setText(r1);
        check.R2().setText(r2);
        QVERIFY(CheckNow(check));
        QVERIFY2(check.Shown().Checked(), qPrintable(check.Problem() + check.R1Problem()));
        QCOMPARE(check.R1Problem(), QString());
        QCOMPARE(check.R2Problem(), QString());
        QVERIFY(check.Shown().Record()->monteCarlo.has_value());
        QCOMPARE(check.Shown().Plan()->window.has_value(), yield);
        // The bin count must equal the 40 handed to PairCheck::Texts below, or the histogram in
        // the two JSON texts would differ.
        QCOMPARE(check.Histogram().ShownBins(), 40);

        // the texts the dialog read, with the window as the search read it
        std::optional<Interval> searched;
        // Without a window this stays empty, and the command line is then given none either.
        if (yield) {
            searched = check.Shown().Plan()->window;
        }
        const InputTexts given = PairCheck::Texts(window->Inputs().Texts(), r1.toStdString(),
                                                  r2.toStdString(), searched, 40);
        const designer_test::CliRun json = Forward(given, "json", true);
        // The status is compared before the text, so a run that failed is told apart from one that
        // wrote other figures.
        QCOMPARE(json.status, 0);
        QCOMPARE(QByteArray::fromStdString(check.Shown().Written(OutputFormat::Json)), json.out);
        const designer_test::CliRun table = Forward(given, "table", false);
        QCOMPARE(table.status, 0);
        // The table is compared with the text the dialog displays, the JSON with what the check's
        // result writes on request.
        QCOMPARE(check.Figures().toUtf8(), table.out);
    }

    // The yield window of a ± window is the one the search read, end for end.
    void aWindowByToleranceIsTheSearchs() {
        Window window;
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        PairCheckDialog &check = window->PairCheck();
        check.R1().setText(QStringLiteral("4K7"));
        check.R2().setText(QStringLiteral("1K5"));
        QVERIFY(CheckNow(check));
        QVERIFY(check.Shown().Checked());
        // 3.3 V ± 3 %, as the engine's ToleranceRange gives it
        const Interval expected = ToleranceRange(3.3, 0.03);
        // About 3.201 V and 3.399 V: 3.3 × 0.97 and 3.3 × 1.03.
        QCOMPARE(check.Shown().Plan()->window->min, expected.min);
        QCOMPARE(check.Shown().Plan()->window->max, expected.max);
    }

    void takesTheSelectedRow() {
        Window window;
        DesignTexts texts;
        texts.legs[1].parts = 2;
        texts.combine = Combination::Parallel;
        texts.legs[0] = {ESeries::E12, "1k", "100k", "1%"};
        // R2 may be two E12 parts in parallel, so a row's R2 can be a resistance the series itself
        // does not have.
        texts.legs[1] = {ESeries::E12, "1k", "100k", "1%", LegSource::Series, {}, 2};
        window->Inputs().SetTexts(texts);
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        // The loop below selects rows 0 and 1, so at least two must exist.
        QVERIFY(window->Model().rowCount() > 1);
        // The second pass reuses the dialog, which shows that it takes the new selection and does
        // not keep the pair of row 0.
        for (const int row : {0, 1}) {
            window->Table().SelectRow(row);
            PairCheckDialog &check = window->PairCheck();
            // TakeSelected starts the check itself, so the test just waits for it.
            check.TakeSelected();
            QVERIFY(Arrived(check));
            QVERIFY(check.Shown().Checked());
            // The row number serves as index into the records too, so the table must list them in
            // the model's order.
            const DesignRecord &record = window->Model().Records()[static_cast<std::size_t>(row)];
            // the leg read back is the record's resistance, to the last bit
            QCOMPARE(check.Shown().Record()->r1, record.r1);
            QCOMPARE(check.Shown().Record()->r2, record.r2);
        }
    }

    // A refusal of R1 or R2 stands beside its field, in the words resivo-cli prints.
    void refusalsAreResivoClis_data() {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<bool>("ofR1");
        QTest::addColumn<bool>("ofR2");
        QTest::newRow("R1 no value") << "4K7x"
                                     << "1K5" << true << false;
        QTest::newRow("R2 empty") << "4K7"
                                  << "" << false << true;
        QTest::newRow("R2 zero") << "4K7"
                                 << "0" << false << true;
        QTest::newRow("both refused") << "abc"
                                      << "-1k" << true << true;
    }

    // Each side of the pair is tested both ways: a field at fault must have a text beside it, and
    // a field that is fine must have none.
    void refusalsAreResivoClis() {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(bool, ofR1);
        QFETCH(bool, ofR2);
        Window window;
        PairCheckDialog &check = window->PairCheck();
        check.R1().setText(r1);
        check.R2().setText(r2);
        QVERIFY(CheckNow(check));
        QVERIFY(!check.Shown().Checked());
        QCOMPARE(check.Figures(), QString());
        QCOMPARE(!check.R1Problem().isEmpty(), ofR1);
        QCOMPARE(!check.R2Problem().isEmpty(), ofR2);
        const designer_test::CliRun run = Forward(CheckTexts(*window, check), "table", false);
        QVERIFY(run.status != 0);
        // resivo-cli raises the first refusal: it is the words beside its field
        const QString first = ofR1 ? check.R1Problem() : check.R2Problem();
        // The program puts more around the message, so the field's words are searched for within
        // its output. Just their first line is used, which leaves room for further lines beside
        // the field.
        QVERIFY2(QString::fromUtf8(run.err).contains(first.split(QLatin1Char('\n')).front()),
                 qPrintable(first + QStringLiteral(" / ") + QString::fromUtf8(run.err)));
    }

    // A refusal of the design's own texts is named by its field's label, not beside R1 or R2.
    void aRefusedConditionIsNamedByItsField() {
        Window window;
        DesignTexts texts;
        texts.reference = "0.8x";
        window->Inputs().SetTexts(texts);
        PairCheckDialog &check = window->PairCheck();
        check.R1().setText(QStringLiteral("4K7"));
        check.R2().setText(QStringLiteral("1K5"));
        QVERIFY(CheckNow(check));
        QVERIFY(!check.Shown().Checked());
        QCOMPARE(check.R1Problem(), QString());
        QCOMPARE(check.R2Problem(), QString());
        QVERIFY2(check.Problem().startsWith(window->Inputs().Label(Field::Reference)),
                 qPrintable(check.Problem()));
    }

    // A check asked for while another runs replaces it: only the latest pair's figures show.
    void theLatestCheckWins() {
        Window window;
        DesignTexts texts;
        // Two million draws keep the first check busy long enough for the second to be asked for
        // while it runs.
        texts.draws = "2000000";
        window->Inputs().SetTexts(texts);
        PairCheckDialog &check = window->PairCheck();
        // The spy is in place before the first check starts, so a result shown for the replaced
        // pair would be counted.
        QSignalSpy shown(&check, &PairCheckDialog::CheckShown);
        check.R1().setText(QStringLiteral("4K7"));
        check.R2().setText(QStringLiteral("1K5"));
        check.Check();
        check.R1().setText(QStringLiteral("10k"));
        QVERIFY(CheckNow(check));
        // The first pair had 4.7 kΩ here, so 10 kΩ proves that the second one is on screen.
        QCOMPARE(check.Shown().Record()->r1, 10e3);
        // The pause runs the event loop once more: a late result of the replaced check would
        // arrive now and raise the count to 2.
        QTest::qWait(50);
        QCOMPARE(shown.count(), 1);
    }

    void isReachedByTheKeyboard() {
        Window window;
        window->SearchNow();
        QVERIFY(window.WaitForResults());
        // Ctrl+K goes to the main window, which must open the dialog by itself; the results waited
        // for above give it a row to take.
        QTest::keyClick(&*window, Qt::Key_K, Qt::ControlModifier);
        PairCheckDialog &check = window->PairCheck();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        // opened on the selected row, already checked
        QVERIFY(Arrived(check));
        QVERIFY(check.Shown().Checked());
        QVERIFY(!check.R1().accessibleName().isEmpty());
        QVERIFY(!check.R2().accessibleName().isEmpty());
        // Selecting the text first makes the typed 10k replace the value taken from the row;
        // otherwise the keys would be added to it.
        check.R1().selectAll();
        QTest::keyClicks(&check.R1(), QStringLiteral("10k"));
        // Return in the field must start the check, as no call to Check() is made here.
        QTest::keyClick(&check.R1(), Qt::Key_Return);
        QVERIFY(Arrived(check));
        QCOMPARE(check.Shown().Record()->r1, 10e3);
    }
};

// Supplies main(). The moc file included after it holds the meta-object through which Qt Test
// finds the slots, as the class is declared in a source file.
QTEST_MAIN(TestDesignerCheck)
#include "tst_designer_check.moc"
