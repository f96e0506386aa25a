// Keyboard and screen readers: every input control is named and described, the preset box's
// text field too, Tab reaches each shown control in the order they stand on screen, and every
// group has a mnemonic that moves the focus into it.
#include "DesignerFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <set>

using namespace resivo;
using designer_test::Window;

Q_DECLARE_METATYPE(std::function<void(resivo::DesignTexts &)>)
using Edit = std::function<void(DesignTexts &)>;

namespace {

// Where a control stands in the panel, from the screen's coordinates: the panel scrolls as the
// focus moves, so each is taken relative to the panel's own place at that moment.
QRect PlaceOf(const QWidget *control, const QWidget *panel) {
    return {control->mapToGlobal(QPoint(0, 0)) - panel->mapToGlobal(QPoint(0, 0)), control->size()};
}

// The next control stands below the previous one, or beside it on its right: on the same row
// when most of the shorter one's height lies within the other's.
bool FollowsOnScreen(const QRect &previous, const QRect &next) {
    const int overlap =
        std::min(previous.bottom(), next.bottom()) - std::max(previous.top(), next.top());
    const bool sameRow = 2 * overlap > std::min(previous.height(), next.height());
    return sameRow ? next.left() > previous.right() : next.top() > previous.top();
}

// Every control a user can reach by keyboard, found among the panel's widgets rather than in its
// own list: shown, enabled, taking Tab; a combo box's own text field is the box.
std::set<QWidget *> ReachableControls(QWidget *panel, QWidget *window) {
    std::set<QWidget *> controls;
    for (QWidget *widget : panel->findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(widget) != nullptr ||
                           qobject_cast<QComboBox *>(widget) != nullptr ||
                           qobject_cast<QPushButton *>(widget) != nullptr;
        if (input && widget->isVisibleTo(window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) != 0 &&
            qobject_cast<QComboBox *>(widget->parentWidget()) == nullptr) {
            controls.insert(widget);
        }
    }
    return controls;
}

} // namespace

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

    // Real Tab keys from the first input to the last: each moves to a control that stands
    // below the last one (or on its right in the same row), and every shown control is met,
    // whichever fields the modes show.
    void tabFollowsTheScreen_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("defaults") << Edit([](DesignTexts &) {});
        QTest::newRow("window by its ends")
            << Edit([](DesignTexts &t) { t.windowMode = RangeMode::MinMax; });
        QTest::newRow("no window") << Edit([](DesignTexts &t) { t.windowMode = RangeMode::None; });
        QTest::newRow("reference by its ends")
            << Edit([](DesignTexts &t) { t.referenceMode = RangeMode::MinMax; });
        QTest::newRow("plain divider, input by its ends") << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.reference = "12";
            t.referenceMode = RangeMode::MinMax;
        });
        QTest::newRow("plain divider, input ±") << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.reference = "12";
        });
        QTest::newRow("stock lists of two parts, yield") << Edit([](DesignTexts &t) {
            t.legs[0].source = LegSource::Stock;
            t.legs[1].source = LegSource::Stock;
            t.legs[1].parts = 2;
            t.criterion = Criterion::Yield;
        });
        QTest::newRow("one stock list")
            << Edit([](DesignTexts &t) { t.legs[1].source = LegSource::Stock; });
    }
    void tabFollowsTheScreen() {
        QFETCH(Edit, edit);
        Window window;
        DesignTexts texts;
        edit(texts);
        QWidget *panel = &window->Inputs();
        window->Inputs().SetTexts(texts);
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        const std::set<QWidget *> reachable = ReachableControls(panel, &*window);
        // the first input: the one nearest the top
        QWidget *first = *std::min_element(
            reachable.begin(), reachable.end(), [panel](QWidget *one, QWidget *other) {
                return PlaceOf(one, panel).top() < PlaceOf(other, panel).top();
            });
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), first);
        std::set<QWidget *> reached{first};
        QWidget *previous = first;
        for (std::size_t step = 0; step < 2 * reachable.size(); ++step) {
            const QRect before = PlaceOf(previous, panel);
            QTest::keyClick(previous, Qt::Key_Tab);
            QWidget *next = QApplication::focusWidget();
            if (next == nullptr || !panel->isAncestorOf(next)) {
                break; // past the panel's last input
            }
            QVERIFY2(FollowsOnScreen(before, PlaceOf(next, panel)),
                     qPrintable(previous->accessibleName() + QStringLiteral(" → ") +
                                next->accessibleName()));
            QVERIFY2(reached.insert(next).second, qPrintable(next->accessibleName()));
            previous = next;
        }
        for (QWidget *control : reachable) {
            QVERIFY2(reached.count(control) == 1, qPrintable(control->accessibleName()));
        }
        QCOMPARE(reached.size(), reachable.size());
    }

    // A screen reader meets the preset box's text field when the box takes the focus: it says
    // what the field is and that typing searches, not just "text".
    void thePresetsTextFieldIsNamed() {
        Window window;
        auto *preset = qobject_cast<QComboBox *>(window->Inputs().FieldWidget(Field::Regulator));
        QVERIFY(preset != nullptr && preset->lineEdit() != nullptr);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(preset->lineEdit());
        QVERIFY(field != nullptr);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Regulator preset"));
        QVERIFY(field->text(QAccessible::Description).contains(QStringLiteral("name")));
        QCOMPARE(preset->lineEdit()->accessibleName(), preset->accessibleName());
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
