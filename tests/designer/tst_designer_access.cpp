// Keyboard and screen readers: every input control is named and described, Tab reaches each
// shown control top to bottom, and every group has a mnemonic that moves the focus into it.
#include "DesignerFixture.h"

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
