#include "ui/FocusRing.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using resivo::FocusRing;

// A window of its own, in focus-chain order: field A; group Modes with M1 (checked) and M2;
// field B disabled, field C hidden, label L; group Series with S1 and S2 (checked); group Free
// with F1 and F2, nothing checked; button P.
class TestFocusRing : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;

    template <class Widget>
    Widget *Add(QWidget *parent, const char *name) {
        auto *widget = new Widget(parent);
        widget->setObjectName(QString::fromLatin1(name));
        if (parent->layout() == nullptr) {
            new QVBoxLayout(parent);
        }
        parent->layout()->addWidget(widget);
        return widget;
    }
    QRadioButton *AddButton(QWidget *group, const char *name, bool checked) {
        auto *button = Add<QRadioButton>(group, name);
        button->setText(QString::fromLatin1(name));
        button->setChecked(checked);
        return button;
    }
    QWidget *Find(const QString &name) const {
        if (name.isEmpty()) {
            return window.get();
        }
        auto *widget = window->findChild<QWidget *>(name);
        if (widget == nullptr) {
            qFatal("no widget %s", qPrintable(name));
        }
        return widget;
    }

private Q_SLOTS:
    void init() {
        window = std::make_unique<QWidget>();
        Add<QLineEdit>(window.get(), "A");
        auto *modes = Add<QGroupBox>(window.get(), "Modes");
        AddButton(modes, "M1", true);
        AddButton(modes, "M2", false);
        Add<QLineEdit>(window.get(), "B")->setEnabled(false);
        Add<QLineEdit>(window.get(), "C")->setVisible(false);
        Add<QLabel>(window.get(), "L")->setText(QStringLiteral("L"));
        auto *series = Add<QGroupBox>(window.get(), "Series");
        AddButton(series, "S1", false);
        AddButton(series, "S2", true);
        auto *free = Add<QGroupBox>(window.get(), "Free");
        AddButton(free, "F1", false);
        AddButton(free, "F2", false);
        Add<QPushButton>(window.get(), "P");
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    // focusedBefore: a widget that had the focus before the step, as a press dragged off a
    // button leaves it; disabled: a widget disabled before the step; "" for none. from: "" is
    // the window itself.
    void nextStop_data() {
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("reached");
        QTest::newRow("from the window, the first stop") << ""
                                                         << ""
                                                         << "" << true << "A";
        QTest::newRow("into a group at its checked button") << ""
                                                            << ""
                                                            << "A" << true << "M1";
        QTest::newRow("past disabled, hidden and label") << ""
                                                         << ""
                                                         << "M1" << true << "S2";
        QTest::newRow("out of a group from its unchecked button") << ""
                                                                  << ""
                                                                  << "M2" << true << "S2";
        QTest::newRow("backward into a group at its checked button") << ""
                                                                     << ""
                                                                     << "S2" << false << "M1";
        QTest::newRow("backward out of a group from its unchecked button") << ""
                                                                           << ""
                                                                           << "M2" << false << "A";
        QTest::newRow("after the unchecked button had the focus, Tab into its group")
            << "M2"
            << ""
            << "A" << true << "M1";
        QTest::newRow("after the unchecked button had the focus, Shift+Tab into its group")
            << "M2"
            << ""
            << "S2" << false << "M1";
        QTest::newRow("after the unchecked button had the focus, Tab out of the other group")
            << "S1"
            << ""
            << "M1" << true << "S2";
        QTest::newRow("checked button disabled: the group is entered at another")
            << ""
            << "S2"
            << "M1" << true << "S1";
        QTest::newRow("nothing checked, entered forward at the first") << ""
                                                                       << ""
                                                                       << "S2" << true << "F1";
        QTest::newRow("nothing checked, entered backward at the last") << ""
                                                                       << ""
                                                                       << "P" << false << "F2";
        QTest::newRow("nothing checked, left as one stop") << ""
                                                           << ""
                                                           << "F1" << true << "P";
        QTest::newRow("round from the last to the first") << ""
                                                          << ""
                                                          << "P" << true << "A";
        QTest::newRow("round from the first to the last") << ""
                                                          << ""
                                                          << "A" << false << "P";
    }
    void nextStop() {
        QFETCH(QString, focusedBefore);
        QFETCH(QString, disabled);
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QString, reached);
        if (!focusedBefore.isEmpty()) {
            Find(focusedBefore)->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget(), Find(focusedBefore));
        }
        if (!disabled.isEmpty()) {
            Find(disabled)->setEnabled(false);
        }
        QWidget *next = FocusRing(*window).Next(Find(from), forward);
        QVERIFY(next != nullptr);
        QCOMPARE(next->objectName(), reached);
    }

    // The cause of the fault the ring guards against: Qt takes the Tab bit from the checked
    // button once an unchecked one of its group has had the focus.
    void qtMovesTheTabBitToTheButtonFocusedLast() {
        auto *checked = qobject_cast<QRadioButton *>(Find(QStringLiteral("M1")));
        Find(QStringLiteral("M2"))->setFocus(Qt::MouseFocusReason);
        QVERIFY((checked->focusPolicy() & Qt::TabFocus) == 0);
        QVERIFY(FocusRing(*window).IsStop(checked));
        QVERIFY(!FocusRing(*window).IsStop(Find(QStringLiteral("M2"))));
    }

    void widgetsOfAnotherWindowAreNoStops() {
        QLineEdit elsewhere;
        elsewhere.show();
        QVERIFY(!FocusRing(*window).IsStop(&elsewhere));
    }

    void aLoneStopHasNoNext() {
        QWidget lone;
        auto *field = new QLineEdit(&lone);
        new QLabel(QStringLiteral("L"), &lone);
        lone.show();
        QVERIFY(FocusRing(lone).IsStop(field));
        QVERIFY(FocusRing(lone).Next(field, true) == nullptr);
        QVERIFY(FocusRing(lone).Next(field, false) == nullptr);
    }
};

QTEST_MAIN(TestFocusRing)
#include "tst_focusring.moc"
