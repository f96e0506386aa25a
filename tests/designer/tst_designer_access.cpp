// Keyboard and screen readers: every input control is named and described, Tab reaches each
// shown control top to bottom, and every group has a mnemonic that moves the focus into it.
#include "DesignerFixture.h"

#include <QComboBox>
#include <QGroupBox>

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

    void tabReachesEveryShownControlInOrder() {
        Window window;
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
        topology->setCurrentIndex(topology->findData(static_cast<int>(Topology::Divider)));
        QCOMPARE(control->accessibleName(), plain);
        QCOMPARE(inputs.Label(Field(field)), plain);
        QVERIFY(!control->accessibleDescription().isEmpty());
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
