// The live search: a new edit cancels a running yield search and only the new inputs' records
// ever reach the table; Stop ends a search and keeps the older records greyed; closing the
// window during a search neither hangs nor crashes; a refused text keeps the last records.
#include "DesignerFixture.h"
#include "StockFiles.h"

#include "designer/ResultsModel.h"

#include <QDir>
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
    // A window opened for the first time fits its screen, its status bar with Stop too.
    void aNewWindowFitsItsScreen() {
        designer_test::Window window;
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(window->frameGeometry().height() <= available.height(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(window->frameGeometry().height())
                                .arg(available.height())));
        QVERIFY2(window->frameGeometry().width() <= available.width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(window->frameGeometry().width())
                                .arg(available.width())));
    }

    // A stock list is read once while the design names it, however often the inputs are read,
    // and again when another program changes it, in place or by replacing it as editors save.
    void aStockListIsReadAgainWhenItChanges_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("written in place") << false;
        QTest::newRow("replaced") << true;
    }
    void aStockListIsReadAgainWhenItChanges() {
        QFETCH(bool, replaced);
        designer_test::StockFiles stock;
        stock.Write("live.txt", "1k, 1%\n1k5, 1%\n4k7, 1%\n");
        DesignTexts texts;
        for (LegTexts &leg : texts.legs) {
            leg = {ESeries::E96, "", "", "", LegSource::Stock, stock.Path("live.txt")};
        }
        Window window;
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(window->Generation()));
        QCOMPARE(window->Message(), QStringLiteral("Designs found: 1"));
        QCOMPARE(window->StockLists().Readings(), std::size_t{1});
        texts.target = "3.4";
        std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        QCOMPARE(window->StockLists().Readings(), std::size_t{1});
        const QString narrow = window->Message();

        // 3K9 and 1K2 make 3.4 V exactly, which the first list could not
        before = window->Generation();
        const QByteArray wider = "1k, 1%\n1k2, 1%\n1k5, 1%\n3k9, 1%\n4k7, 1%\n";
        if (replaced) {
            stock.Write("live.new", wider);
            QVERIFY(QDir().rename(QString::fromStdString(stock.Path("live.new")),
                                  QString::fromStdString(stock.Path("live.txt"))) ||
                    (QFile::remove(QString::fromStdString(stock.Path("live.txt"))) &&
                     QDir().rename(QString::fromStdString(stock.Path("live.new")),
                                   QString::fromStdString(stock.Path("live.txt")))));
        } else {
            stock.Write("live.txt", wider);
        }
        QVERIFY(QTest::qWaitFor([&] { return window->StockLists().Readings() == 2; }, 20000));
        QVERIFY(window.WaitForResults(before));
        QVERIFY(window->Message() != narrow);
        QVERIFY(window->Message().startsWith(QStringLiteral("Designs found")));
    }

    // A list deleted and created again is read again, with no edit in between.
    void aStockListCreatedAgainIsReadAgain() {
        designer_test::StockFiles stock;
        stock.Write("again.txt", "1k, 1%\n1k5, 1%\n4k7, 1%\n");
        DesignTexts texts;
        for (LegTexts &leg : texts.legs) {
            leg = {ESeries::E96, "", "", "", LegSource::Stock, stock.Path("again.txt")};
        }
        Window window;
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(window->Generation()));
        const QString path = QString::fromStdString(stock.Path("again.txt"));
        QVERIFY(QFile::remove(path));
        QVERIFY(
            QTest::qWaitFor([&] { return window->Inputs().Refused(Field::R1ValuesFile); }, 20000));
        const std::uint64_t before = window->Generation();
        stock.Write("again.txt", "1k, 1%\n1k2, 1%\n1k5, 1%\n3k9, 1%\n4k7, 1%\n");
        QVERIFY(window.WaitForResults(before));
        QVERIFY(!window->Inputs().Refused(Field::R1ValuesFile));
        QVERIFY(window->Message().startsWith(QStringLiteral("Designs found")));
    }

    // A worst-case search that takes long shows its progress and a Stop, as a yield search does.
    void aLongWorstCaseSearchCanBeStopped() {
        Window window;
        QVERIFY(window.WaitForResults());
        DesignTexts texts;
        // half a million of R2's legs of two: a while even for the worst case
        for (LegTexts &leg : texts.legs) {
            leg = {ESeries::E96, "1", "10M", "0.5%"};
        }
        texts.legs[1].parts = 2;
        texts.windowTolerance = "20%";
        texts.top = "5";
        window->SetLongSearchDelay(0);
        window->Inputs().SetTexts(texts);
        window->SearchNow();
        QVERIFY(QTest::qWaitFor(
            [&] { return window->Searching() && window->StopButton().isVisible(); }, 10000));
        QTest::mouseClick(&window->StopButton(), Qt::LeftButton);
        QVERIFY(!window->Searching());
        QVERIFY(!window->StopButton().isVisible());
    }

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
