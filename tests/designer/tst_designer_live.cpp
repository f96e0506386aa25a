// The live search: a new edit cancels a running yield search and only the new inputs' records
// ever reach the table; Stop ends a search and keeps the older records greyed; closing the
// window during a search neither hangs nor crashes; a refused text keeps the last records.
#include "DesignerFixture.h"

#include "designer/ResultsModel.h"

#include <QLineEdit>
#include <QPushButton>

using namespace resivo;
using designer_test::Window;

class TestDesignerLive : public QObject {
    Q_OBJECT

private:
    static bool WaitUntilUnderWay(Window &window) {
        return QTest::qWaitFor(
            [&] { return window->Searching() && window->StopButton().isVisible(); }, 10000);
    }

private slots:
    void aNewEditWinsOverARunningSearch_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("5 V") << QStringLiteral("5");
        QTest::newRow("1.8 V") << QStringLiteral("1.8");
    }
    void aNewEditWinsOverARunningSearch() {
        QFETCH(QString, target);
        Window window;
        QVERIFY(window.WaitForResults());
        QSignalSpy shown(&*window, &DesignerWindow::ResultsShown);
        window->Inputs().SetTexts(designer_test::LongYieldSearch());
        window->SearchNow();
        QVERIFY(WaitUntilUnderWay(window));
        const std::uint64_t yieldGeneration = window->Generation();
        DesignTexts texts = designer_test::LongYieldSearch();
        texts.criterion = Criterion::WorstCase;
        texts.ranking = Ranking::Error;
        texts.windowTolerance = "3%";
        texts.target = target.toStdString();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(yieldGeneration));
        QVERIFY(window->Generation() > yieldGeneration);
        for (const QList<QVariant> &signal : shown) {
            QCOMPARE(signal.at(0).toULongLong(), window->Generation());
        }
        QCOMPARE(window->Model().Target(), target.toDouble());
        QCOMPARE(window->Model().ShownCriterion(), Criterion::WorstCase);
        QVERIFY(!window->Model().Stale());
    }

    void stopEndsTheSearchAndKeepsTheOldRecordsGreyed() {
        Window window;
        QVERIFY(window.WaitForResults());
        const int rows = window->Model().rowCount();
        QVERIFY(rows > 0);
        window->Inputs().SetTexts(designer_test::LongYieldSearch());
        window->SearchNow();
        QVERIFY(WaitUntilUnderWay(window));
        QTest::mouseClick(&window->StopButton(), Qt::LeftButton);
        QVERIFY(!window->Searching());
        QVERIFY(!window->StopButton().isVisible());
        QCOMPARE(window->Model().rowCount(), rows);
        QVERIFY(window->Model().Stale());
        QTest::qWait(300);
        QCOMPARE(window->Model().ShownCriterion(), Criterion::WorstCase);
    }

    void closingDuringASearchReturns() {
        Window window;
        window->Inputs().SetTexts(designer_test::LongYieldSearch());
        window->SearchNow();
        QVERIFY(WaitUntilUnderWay(window));
        window->close();
        window.Close();
        QTest::qWait(50); // whatever the runner had posted goes with it
    }

    void aRefusedTextKeepsTheLastRecordsGreyed() {
        Window window;
        QVERIFY(window.WaitForResults());
        const int rows = window->Model().rowCount();
        auto *target = qobject_cast<QLineEdit *>(window->Inputs().FieldWidget(Field::Target));
        target->setFocus();
        target->selectAll();
        QTest::keyClicks(target, QStringLiteral("3.3x"));
        QVERIFY(QTest::qWaitFor([&] { return window->Inputs().Refused(Field::Target); }, 5000));
        QCOMPARE(window->Model().rowCount(), rows);
        QVERIFY(window->Model().Stale());
        QVERIFY(target->toolTip().contains(QStringLiteral("'3.3x' is not a voltage")));
        QVERIFY(window->Message().startsWith(QStringLiteral("Output: '3.3x' is not a voltage")));
        const std::uint64_t before = window->Generation();
        QTest::keyClick(target, Qt::Key_Backspace);
        QVERIFY(window.WaitForResults(before));
        QVERIFY(!window->Inputs().Refused(Field::Target));
        QVERIFY(!window->Model().Stale());
    }
};

QTEST_MAIN(TestDesignerLive)
#include "tst_designer_live.moc"
