// Keyboard and screen readers: every input control is named and described, Tab reaches each
// shown control top to bottom, and every group has a mnemonic that moves the focus into it.
#include "DesignerFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

using namespace resivo;
using designer_test::Window;

class TestDesignerAccess : public QObject {
    Q_OBJECT

private slots:
    void everyInputControlIsNamed() {
        Window window;
        for (QWidget *control : window->Inputs().Controls()) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!control->accessibleDescription().isEmpty(),
                     qPrintable(control->accessibleName()));
        }
    }

    void tabReachesEveryShownControlInOrder_data() {
        QTest::addColumn<bool>("stocked");
        QTest::newRow("series") << false;
        QTest::newRow("stock lists, with their Browse… buttons, and Combine") << true;
    }
    void tabReachesEveryShownControlInOrder() {
        QFETCH(bool, stocked);
        Window window;
        if (stocked) {
            DesignTexts texts;
            texts.legs[0].source = LegSource::Stock;
            texts.legs[1].source = LegSource::Stock;
            texts.legs[1].parts = 2; // Combine is then enabled, and next after R2's parts
            window->Inputs().SetTexts(texts);
            QVERIFY(window->Inputs().FieldWidget(Field::Combine)->isEnabled());
        }
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        std::vector<QWidget *> shown;
        for (QWidget *control : window->Inputs().Controls()) {
            if (control->isVisibleTo(&*window) && control->isEnabled()) {
                shown.push_back(control);
            }
        }
        shown.front()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> reached{QApplication::focusWidget()};
        for (std::size_t i = 1; i < shown.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QVERIFY2(reached[i] == shown[i], qPrintable(shown[i]->accessibleName()));
        }
    }

    // The reference's and the pin current's fields hold the plain divider's input voltage and
    // load current, and say so to the eye and to a screen reader; a regulator's names return.
    void thePlainDividerNamesItsFields_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("regulator");
        QTest::addColumn<QString>("plain");
        const auto row = [](Field field, const char *regulator, const char *plain) {
            QTest::newRow(plain) << static_cast<int>(field) << QString::fromUtf8(regulator)
                                 << QString::fromUtf8(plain);
        };
        row(Field::Reference, "Typical", "Typical input");
        row(Field::ReferenceMode, "Range given as", "Input range given as");
        row(Field::ReferenceTolerance, "Tolerance ±", "Input tolerance ±");
        row(Field::ReferenceMin, "Lowest", "Lowest input");
        row(Field::PinCurrent, "Typical", "Typical load current");
        row(Field::PinCurrentMax, "Highest", "Highest load current");
        // named alike, described for what it compares with
        row(Field::MinCurrentRatio, "Current ratio", "Current ratio");
    }
    void thePlainDividerNamesItsFields() {
        QFETCH(int, field);
        QFETCH(QString, regulator);
        QFETCH(QString, plain);
        Window window;
        InputsPanel &inputs = window->Inputs();
        QWidget *control = inputs.FieldWidget(Field(field));
        auto *topology = qobject_cast<QComboBox *>(inputs.FieldWidget(Field::Topology));
        QCOMPARE(control->accessibleName(), regulator);
        const QString description = control->accessibleDescription();
        topology->setCurrentIndex(topology->findData(static_cast<int>(Topology::Divider)));
        QCOMPARE(control->accessibleName(), plain);
        QCOMPARE(inputs.Label(Field(field)), plain);
        QVERIFY(!control->accessibleDescription().isEmpty());
        QVERIFY(control->accessibleDescription() != description);
        QCOMPARE(control->toolTip(), control->accessibleDescription());
        QStringList titles;
        for (const QGroupBox *group : inputs.findChildren<QGroupBox *>()) {
            titles << group->title();
        }
        QVERIFY(titles.contains(QStringLiteral("&Input voltage")));
        QVERIFY(titles.contains(QStringLiteral("Loa&d current")));
        QVERIFY(!titles.contains(QStringLiteral("&Reference")));
        topology->setCurrentIndex(topology->findData(static_cast<int>(Topology::Feedback)));
        QCOMPARE(control->accessibleName(), regulator);
        QCOMPARE(inputs.Label(Field(field)), regulator);
    }

    // Each leg's stock list: its file and its Browse… button are named for the leg, shown only
    // for a stock list, and a refusal of the list shows under the file as well.
    void theStockListsControlsAreNamedAndShown_data() {
        QTest::addColumn<int>("leg");
        QTest::newRow("R1") << 0;
        QTest::newRow("R2") << 1;
    }
    void theStockListsControlsAreNamedAndShown() {
        QFETCH(int, leg);
        const QString name = leg == 0 ? QStringLiteral("R1") : QStringLiteral("R2");
        Window window;
        InputsPanel &inputs = window->Inputs();
        QWidget *file = inputs.FieldWidget(LegSourceFields[leg][1]);
        QCOMPARE(file->accessibleName(), name + QStringLiteral(" stock list"));
        const auto controls = inputs.Controls();
        const auto at = std::find(controls.begin(), controls.end(), file);
        QVERIFY(at != controls.end() && at + 1 != controls.end());
        QWidget *browse = *(at + 1);
        QCOMPARE(browse->accessibleName(), QStringLiteral("Browse for %1's stock list").arg(name));
        QVERIFY(!file->isVisibleTo(&*window));
        QVERIFY(!browse->isVisibleTo(&*window));
        DesignTexts texts;
        texts.legs[leg].source = LegSource::Stock;
        texts.legs[leg].valuesFile = "/no/such/stock.txt";
        inputs.SetTexts(texts);
        QVERIFY(file->isVisibleTo(&*window));
        QVERIFY(browse->isVisibleTo(&*window));
        QVERIFY(!inputs.FieldWidget(LegFields[leg][0])->isVisibleTo(&*window));
        QVERIFY(QTest::qWaitFor([&] { return inputs.Refused(LegSourceFields[leg][1]); }));
        QVERIFY(file->toolTip().contains(QStringLiteral("/no/such/stock.txt")));
        QVERIFY(window->Message().startsWith(name + QStringLiteral(" stock list: ")));
        bool shownUnder = false;
        for (const QLabel *label : file->parentWidget()->findChildren<QLabel *>()) {
            shownUnder =
                shownUnder || (label->isVisibleTo(&*window) && label->text() == file->toolTip());
        }
        QVERIFY(shownUnder);
    }

    void everyGroupHasAMnemonic() {
        Window window;
        const auto groups = window->Inputs().findChildren<QGroupBox *>();
        QVERIFY(groups.size() >= 9);
        QStringList keys;
        for (const QGroupBox *group : groups) {
            const QString title = group->title();
            const qsizetype at = title.indexOf(QLatin1Char('&'));
            QVERIFY2(at >= 0 && at + 1 < title.size(), qPrintable(title));
            keys << title.at(at + 1).toLower();
        }
        keys.removeDuplicates();
        QCOMPARE(keys.size(), groups.size());
    }
};

QTEST_MAIN(TestDesignerAccess)
#include "tst_designer_access.moc"
