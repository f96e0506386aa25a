// The window by keyboard alone: Tab goes round the panes (the inputs, the results, the selected
// design's figures, its plots) and back with Shift+Tab, the arrows stay within the table, F6 and
// Shift+F6 move a pane at a time, every Alt+letter has one target in each language, and Save As
// has its key.
#include "DesignerFixture.h"

#include "designer/ResultsTable.h"
#include "designer/SelectedPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <map>
#include <vector>

using namespace resivo;
using designer_test::LanguageWindow;
using designer_test::Window;

namespace {

// The panes as the window stands, for telling where the focus is.
enum Pane : int { Inputs, Table, Figures, Plots, Elsewhere };

Pane PaneOf(DesignerWindow &window, const QWidget *widget) {
    const std::vector<QWidget *> roots{&window.Inputs(), &window.Table(),
                                       &window.Selected().Figures(), &window.Selected().Plots()};
    for (std::size_t at = 0; at < roots.size(); ++at) {
        if (widget != nullptr && (widget == roots[at] || roots[at]->isAncestorOf(widget))) {
            return static_cast<Pane>(at);
        }
    }
    return Elsewhere;
}

QString NameOf(const QWidget *widget) {
    return widget == nullptr
               ? QStringLiteral("nothing")
               : QStringLiteral("%1 '%2'").arg(QString::fromUtf8(widget->metaObject()->className()),
                                               widget->accessibleName());
}

// Presses a key where the focus is, as a user would.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void PressSequence(const QKeySequence &sequence) {
    const QKeyCombination combination = sequence[0];
    Press(combination.key(), combination.keyboardModifiers());
}

struct Mnemonic {
    QKeySequence key;
    QString text;
};

void Add(std::vector<Mnemonic> &found, const QString &text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) {
        found.push_back({key, text});
    }
}

// What an Alt+letter reaches in the window: the group boxes, the labels with a buddy, the
// buttons, the tabs and the menu bar's titles.
std::vector<Mnemonic> WindowMnemonics(DesignerWindow &window) {
    std::vector<Mnemonic> found;
    for (const QGroupBox *group : window.findChildren<QGroupBox *>()) {
        Add(found, group->title());
    }
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy() != nullptr) {
            Add(found, label->text());
        }
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        Add(found, button->text());
    }
    for (const QTabBar *tabs : window.findChildren<QTabBar *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            Add(found, tabs->tabText(tab));
        }
    }
    for (const QAction *title : window.menuBar()->actions()) {
        Add(found, title->text());
    }
    return found;
}

// Two texts of one scope that answer the same Alt+letter, as "A / B"; empty when none.
QStringList Clashes(const std::vector<Mnemonic> &mnemonics) {
    std::map<QString, QStringList> byKey;
    for (const Mnemonic &mnemonic : mnemonics) {
        byKey[mnemonic.key.toString()] << mnemonic.text;
    }
    QStringList clashes;
    for (const auto &[key, texts] : byKey) {
        if (texts.size() > 1) {
            clashes << key + QStringLiteral(": ") + texts.join(QStringLiteral(" / "));
        }
    }
    return clashes;
}

// Each menu's items among themselves, its submenus' too.
void CheckMenu(const QMenu &menu, QStringList &clashes) {
    std::vector<Mnemonic> items;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator()) {
            Add(items, action->text());
        }
        if (action->menu() != nullptr) {
            CheckMenu(*action->menu(), clashes);
        }
    }
    for (const QString &clash : Clashes(items)) {
        clashes << menu.title() + QStringLiteral(" ▸ ") + clash;
    }
}

void SetTopology(DesignerWindow &window, Topology topology) {
    window.Inputs().SetTexts(topology == Topology::Divider ? designer_test::PlainDivider()
                                                           : DesignTexts{});
}

} // namespace

class TestDesignerKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Once in the table, each of these keys leaves it for its neighbour pane.
    void theTableLetsTheFocusGo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("pane");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << int(Figures);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << int(Inputs);
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << int(Figures);
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Inputs);
        QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier) << int(Figures);
        QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier) << int(Inputs);
    }
    void theTableLetsTheFocusGo() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, pane);
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        window->Table().setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), &window->Table());
        Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(PaneOf(*window, now) == pane, qPrintable(NameOf(now)));
    }

    // The arrows move from row to row and leave the focus in the table.
    void theArrowsStayInTheTable() {
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        QVERIFY(window->Model().rowCount() > 2);
        window->Table().setFocus(Qt::OtherFocusReason);
        const int first = window->Table().CurrentRow();
        Press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &window->Table());
        QVERIFY(window->Table().CurrentRow() != first);
        Press(Qt::Key_Up);
        QCOMPARE(window->Table().CurrentRow(), first);
    }

    // Tab from the first input goes through the inputs, the table, each figure of the selected
    // design in turn, the plots' tabs and the plot shown, and then to the first input again;
    // Shift+Tab goes the same way back.
    void tabGoesRoundThePanes() {
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        QWidget *first = window->Inputs().Controls().front();
        first->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> ring{first};
        for (int step = 0; step < 200; ++step) {
            Press(Qt::Key_Tab);
            if (QApplication::focusWidget() == first) {
                break;
            }
            ring.push_back(QApplication::focusWidget());
        }
        QCOMPARE(QApplication::focusWidget(), first);
        const auto at = [&ring](const QWidget *widget) {
            return std::find(ring.begin(), ring.end(), widget) - ring.begin();
        };
        const auto table = at(&window->Table());
        QVERIFY(table < static_cast<std::ptrdiff_t>(ring.size()));
        for (std::ptrdiff_t step = 0; step < table; ++step) {
            QVERIFY2(PaneOf(*window, ring[step]) == Inputs, qPrintable(NameOf(ring[step])));
        }
        for (int figure = 0; figure < SelectedPanel::FigureCount; ++figure) {
            const QWidget *shown = window->Selected().FigureWidget(SelectedPanel::Figure(figure));
            QCOMPARE(at(shown), table + 1 + figure);
        }
        const auto plots = table + 1 + SelectedPanel::FigureCount;
        QVERIFY(static_cast<std::ptrdiff_t>(ring.size()) >= plots + 2);
        QCOMPARE(ring[plots], window->Selected().Plots().tabBar());
        QCOMPARE(ring[plots + 1], window->Selected().Plots().currentWidget());
        QCOMPARE(static_cast<std::ptrdiff_t>(ring.size()), plots + 2);
        for (auto step = ring.size(); step-- > 0;) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(QApplication::focusWidget() == ring[step],
                     qPrintable(NameOf(QApplication::focusWidget()) + QStringLiteral(" for ") +
                                NameOf(ring[step])));
        }
    }

    // F6 goes pane after pane, back to the control last used in a pane; Shift+F6 the other way.
    void f6GoesPaneByPane() {
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        QWidget *target = window->Inputs().FieldWidget(Field::Target);
        target->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget *> forth{&window->Table(),
                                           window->Selected().FigureWidget(SelectedPanel::Pair),
                                           window->Selected().Plots().tabBar(), target};
        for (QWidget *expected : forth) {
            Press(Qt::Key_F6);
            QVERIFY2(QApplication::focusWidget() == expected,
                     qPrintable(NameOf(QApplication::focusWidget())));
        }
        // a figure further down is where the figures' pane is taken up again
        QWidget *nominal = window->Selected().FigureWidget(SelectedPanel::Nominal);
        nominal->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget *> back{&window->Table(), target,
                                          window->Selected().Plots().tabBar(), nominal};
        for (QWidget *expected : back) {
            Press(Qt::Key_F6, Qt::ShiftModifier);
            QVERIFY2(QApplication::focusWidget() == expected,
                     qPrintable(NameOf(QApplication::focusWidget())));
        }
    }

    // No Alt+letter has two targets: not in the window (with either wording of the inputs),
    // where the menu bar's titles count too, and not among a menu's items.
    void everyMnemonicHasOneTarget_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void everyMnemonicHasOneTarget() {
        QFETCH(bool, chinese);
        LanguageWindow window(chinese);
        QCOMPARE(window.Translated(), chinese);
        QStringList clashes;
        for (const Topology topology : {Topology::Feedback, Topology::Divider}) {
            SetTopology(*window, topology);
            const std::vector<Mnemonic> mnemonics = WindowMnemonics(*window);
            QVERIFY(mnemonics.size() >= 13);
            clashes << Clashes(mnemonics);
        }
        for (const QAction *title : window->menuBar()->actions()) {
            QVERIFY(title->menu() != nullptr);
            CheckMenu(*title->menu(), clashes);
        }
        clashes.removeDuplicates();
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // Alt and a group's letter takes the focus into that group, and a menu title's letter opens
    // that menu, whatever had the focus.
    void eachMnemonicReachesItsTarget_data() { everyMnemonicHasOneTarget_data(); }
    void eachMnemonicReachesItsTarget() {
        QFETCH(bool, chinese);
        LanguageWindow window(chinese);
        QCOMPARE(window.Translated(), chinese);
        DesignerWindow &designer = *window;
        QVERIFY(QTest::qWaitForWindowActive(&designer));
        for (const Topology topology : {Topology::Feedback, Topology::Divider}) {
            SetTopology(designer, topology);
            for (QGroupBox *group : designer.Inputs().findChildren<QGroupBox *>()) {
                designer.Table().setFocus(Qt::OtherFocusReason);
                PressSequence(QKeySequence::mnemonic(group->title()));
                QVERIFY2(group->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(group->title() + QStringLiteral(" → ") +
                                    NameOf(QApplication::focusWidget())));
            }
        }
        for (const QAction *title : designer.menuBar()->actions()) {
            designer.Table().setFocus(Qt::OtherFocusReason);
            PressSequence(QKeySequence::mnemonic(title->text()));
            QVERIFY2(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }),
                     qPrintable(title->text()));
            QCOMPARE(QApplication::activePopupWidget(), title->menu());
            title->menu()->close();
            QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        }
    }

    // Once the design has a file, Ctrl+S saves it there and Ctrl+Shift+S asks for another.
    void saveAsHasItsKey() {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        const QString file = window.Path(QStringLiteral("design.json"));
        QVERIFY(!window->SaveFile(file).has_value());
        QString asked;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&asked] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                asked = dialog->windowTitle();
                dialog->reject();
            }
        });
        watch.start();
        window->Table().setFocus(Qt::OtherFocusReason);
        Press(Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(asked, QStringLiteral("Save the design"));
    }
};

QTEST_MAIN(TestDesignerKeyboard)
#include "tst_designer_keyboard.moc"
