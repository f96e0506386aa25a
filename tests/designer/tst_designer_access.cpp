// Keyboard and screen readers: every input control is named and described, the preset box's
// text field too, no two alike; a red field's description says why and is announced; the
// selected design's figures read with their captions; Tab reaches each shown control in the
// order they stand on screen, and every group has a mnemonic that moves the focus into it.
#include "DesignerFixture.h"

#include "designer/ResultsTable.h"
#include "designer/SelectedPanel.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#ifdef RESIVO_ACCESSIBILITY_EVENTS
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace resivo;
using designer_test::LanguageWindow;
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

QString AccessibleText(QWidget *widget, QAccessible::Text text) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(text);
}

#ifdef RESIVO_ACCESSIBILITY_EVENTS
// Qt hands its accessibility events to a handler only while assistive technology listens, which
// it never does on the offscreen platform; the spy switches the platform's accessibility on, as
// Qt's own tests do, and keeps each event's kind and the object it was about.
class AccessibleEvents {
public:
    AccessibleEvents() {
        Kept().clear();
        QAccessible::installUpdateHandler(&Keep);
        Platform()->setActive(true);
    }
    ~AccessibleEvents() {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    static bool Active() { return Platform() != nullptr; }
    void Clear() { Kept().clear(); }
    long Count(const QObject *object, QAccessible::Event type) const {
        return std::count(Kept().begin(), Kept().end(), std::pair(object, type));
    }

private:
    static QPlatformAccessibility *Platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static std::vector<std::pair<const QObject *, QAccessible::Event>> &Kept() {
        static std::vector<std::pair<const QObject *, QAccessible::Event>> kept;
        return kept;
    }
    static void Keep(QAccessibleEvent *event) {
        Kept().emplace_back(event->object(), event->type());
    }
};
#endif

// Types a text into a field with real keys, over what it held.
void TypeInto(QWidget *field, const QString &text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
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
        row(Field::Reference, "Reference typical", "Typical input");
        row(Field::ReferenceMode, "Reference range given as", "Input range given as");
        row(Field::ReferenceTolerance, "Reference tolerance ±", "Input tolerance ±");
        row(Field::ReferenceMin, "Reference lowest", "Lowest input");
        row(Field::ReferenceMax, "Reference highest", "Highest input");
        row(Field::PinCurrent, "Pin current typical", "Typical load current");
        row(Field::PinCurrentMin, "Pin current lowest", "Lowest load current");
        row(Field::PinCurrentMax, "Pin current highest", "Highest load current");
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

    // A screen reader reads a figure of the selected design as its caption and value, kept
    // current as the selection and the Monte Carlo run change the value.
    void theSelectedFiguresReadWithTheirCaptions() {
        Window window;
        QVERIFY(window.WaitForResults());
        SelectedPanel &selected = window->Selected();
        const auto read = [&selected](SelectedPanel::Figure figure) {
            return AccessibleText(selected.FigureWidget(figure), QAccessible::Name);
        };
        // the defaults' first pair from 0.8 V: 0.8 × (1 + 357 / 115) = 377.6 / 115 = 3.283478… V
        QCOMPARE(read(SelectedPanel::Pair), QStringLiteral("Pair: 357 kΩ, 115 kΩ"));
        QCOMPARE(read(SelectedPanel::Nominal), QStringLiteral("Nominal: 3.28348 V"));
        const std::vector<std::pair<SelectedPanel::Figure, const char *>> captions{
            {SelectedPanel::Pair, "Pair"},
            {SelectedPanel::Nominal, "Nominal"},
            {SelectedPanel::WorstCase, "Worst case"},
            {SelectedPanel::Rss, "RSS"},
            {SelectedPanel::McLow, "Monte Carlo 0.135 %"},
            {SelectedPanel::McMedian, "Monte Carlo 50 %"},
            {SelectedPanel::McHigh, "Monte Carlo 99.865 %"},
            {SelectedPanel::McYield, "Monte Carlo yield"},
            {SelectedPanel::McMean, "Monte Carlo mean"},
            {SelectedPanel::McSigma, "Monte Carlo σ"},
            {SelectedPanel::Currents, "Currents R1, R2"},
            {SelectedPanel::Powers, "Powers R1, R2"},
        };
        QCOMPARE(captions.size(), std::size_t{SelectedPanel::FigureCount});
        const auto checkAll = [&] {
            for (const auto &[figure, caption] : captions) {
                const QString value = selected.FigureText(figure);
                QVERIFY(!value.isEmpty());
                QCOMPARE(read(figure), QString::fromUtf8(caption) + QStringLiteral(": ") + value);
            }
        };
        QVERIFY(QTest::qWaitFor([&selected] { return !selected.MonteCarloPending(); }, 60000));
        QVERIFY(selected.FigureText(SelectedPanel::McMean) != QStringLiteral("…"));
        checkAll();
        // the next pair may have the same ratio (35.7 kΩ, 11.5 kΩ), so the same output
        const QString before = read(SelectedPanel::Pair);
        window->Table().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window->Table(), Qt::Key_Down);
        QVERIFY(read(SelectedPanel::Pair) != before);
        checkAll();
    }

    // The caption and the value in the language shown, Chinese with its own colon.
    void aFigureReadsInEitherLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("nominal");
        QTest::newRow("English") << false << QStringLiteral("Nominal: 3.28348 V");
        QTest::newRow("Chinese") << true << QStringLiteral("标称：3.28348 V");
    }
    void aFigureReadsInEitherLanguage() {
        QFETCH(bool, chinese);
        QFETCH(QString, nominal);
        LanguageWindow window(chinese);
        QCOMPARE(window.Translated(), chinese);
        QVERIFY(window.WaitForResults());
        QCOMPARE(AccessibleText(window->Selected().FigureWidget(SelectedPanel::Nominal),
                                QAccessible::Name),
                 nominal);
    }

    // No two fields go by the same name, so a screen reader tells the reference's "Typical"
    // from the pin current's; in both languages and both wordings of those groups.
    void noTwoFieldsShareAName_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("plain");
        QTest::newRow("English") << false << false;
        QTest::newRow("English, plain divider") << false << true;
        QTest::newRow("Chinese") << true << false;
        QTest::newRow("Chinese, plain divider") << true << true;
    }
    void noTwoFieldsShareAName() {
        QFETCH(bool, chinese);
        QFETCH(bool, plain);
        LanguageWindow window(chinese);
        QCOMPARE(window.Translated(), chinese);
        if (plain) {
            window->Inputs().SetTexts(designer_test::PlainDivider());
        }
        std::map<QString, QString> named; // a name and the first control's object name
        QStringList twice;
        for (QWidget *control : window->Inputs().Controls()) {
            // on Linux Qt gives a drop-down list its value as its name, and its name by its
            // caption's relation
            const QString name = qobject_cast<QComboBox *>(control) != nullptr
                                     ? control->accessibleName()
                                     : AccessibleText(control, QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            if (!named.emplace(name, control->objectName()).second) {
                twice << name;
            }
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    // While a field is red its accessible description is the refusal, as its tooltip is; once
    // mended, both say again what the field is, in either wording of the field.
    void aRedFieldSaysWhy_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("plain");
        QTest::newRow("output") << int(Field::Target) << QStringLiteral("3.3x") << false;
        QTest::newRow("reference") << int(Field::Reference) << QStringLiteral("0.8q") << false;
        QTest::newRow("input voltage") << int(Field::Reference) << QStringLiteral("12q") << true;
    }
    void aRedFieldSaysWhy() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, plain);
        Window window;
        if (plain) {
            window->Inputs().SetTexts(designer_test::PlainDivider());
        }
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        InputsPanel &inputs = window->Inputs();
        auto *edit = qobject_cast<QLineEdit *>(inputs.FieldWidget(Field(field)));
        QVERIFY(edit != nullptr);
        const QString usual = AccessibleText(edit, QAccessible::Description);
        const QString kept = edit->text();
        QVERIFY(!usual.isEmpty());
        TypeInto(edit, typed);
        QVERIFY(QTest::qWaitFor([&] { return inputs.Refused(Field(field)); }));
        const QString why = AccessibleText(edit, QAccessible::Description);
        QVERIFY2(why.contains(QStringLiteral("'%1'").arg(typed)), qPrintable(why));
        QCOMPARE(edit->toolTip(), why);
        QVERIFY(window->Message().endsWith(why));
        TypeInto(edit, kept);
        QVERIFY(QTest::qWaitFor([&] { return !inputs.Refused(Field(field)); }));
        QCOMPARE(AccessibleText(edit, QAccessible::Description), usual);
        QCOMPARE(edit->toolTip(), usual);
    }

    // A refusal is announced as it comes, and its mending as well: each changes the field's
    // description, and assistive technology is told of the change.
    void aRefusalIsAnnounced() {
#ifdef RESIVO_ACCESSIBILITY_EVENTS
        Window window;
        QVERIFY(window.WaitForResults());
        QVERIFY(QTest::qWaitForWindowActive(&*window));
        if (!AccessibleEvents::Active()) {
            QSKIP("this platform has no accessibility to switch on");
        }
        AccessibleEvents events;
        InputsPanel &inputs = window->Inputs();
        QWidget *target = inputs.FieldWidget(Field::Target);
        QWidget *other = inputs.FieldWidget(Field::Reference);
        TypeInto(target, QStringLiteral("3.3x"));
        QVERIFY(QTest::qWaitFor([&] { return inputs.Refused(Field::Target); }));
        QVERIFY(events.Count(target, QAccessible::DescriptionChanged) >= 1);
        QCOMPARE(events.Count(other, QAccessible::DescriptionChanged), 0L);
        events.Clear();
        QTest::keyClick(target, Qt::Key_Backspace);
        QVERIFY(QTest::qWaitFor([&] { return !inputs.Refused(Field::Target); }));
        QVERIFY(events.Count(target, QAccessible::DescriptionChanged) >= 1);
#else
        QSKIP("built without Qt's private headers (qt6-base-private-dev), which switch the "
              "offscreen platform's accessibility on");
#endif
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
