// Seeded random use of the main window, as a user meets it: typing, pastes, Calculate and Stop,
// mode and series changes, views, About, resizes and closing during a listing, and now and then a
// Calculate in a process that is out of threads. After every
// action it checks what a user relies on. A failure names its seed and action; the environment
// variable RESIVO_RANDOM_SEED replays one seed, RESIVO_RANDOM_ACTIONS sets how many actions.
#include "app/Application.h"
#include "calc/calc.h"
#include "ui/TThread.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <random>

namespace {

const QString Calculate = QStringLiteral("计算");
const QString Stop = QStringLiteral("停止");
constexpr int DefaultActions = 400;
// The fields' paste limit.
constexpr int LongestPaste = 32767;

enum class Action {
    Type,
    Paste,
    KeyWord,
    SearchInputs,
    Press,
    PressOutOfThreads,
    Mode,
    Series,
    Precision,
    Tab,
    Arrow,
    DoubleClickMemo1,
    ReferenceTable,
    LeaveReferenceTable,
    About,
    Resize,
    Wait,
    Close,
};

struct Weighted {
    Action action;
    const char *name;
    int weight;
};

constexpr std::array<Weighted, 18> Actions{{
    {Action::Type, "type", 14},
    {Action::Paste, "paste", 6},
    {Action::KeyWord, "key word", 3},
    {Action::SearchInputs, "search inputs", 6},
    {Action::Press, "press Button1", 14},
    {Action::PressOutOfThreads, "press Button1 out of threads", 2},
    {Action::Mode, "mode", 6},
    {Action::Series, "series", 5},
    {Action::Precision, "precision", 4},
    {Action::Tab, "tab", 8},
    {Action::Arrow, "arrow", 3},
    {Action::DoubleClickMemo1, "double click Memo1", 6},
    {Action::ReferenceTable, "reference table", 2},
    {Action::LeaveReferenceTable, "leave reference table", 3},
    {Action::About, "about", 1},
    {Action::Resize, "resize", 4},
    {Action::Wait, "wait", 8},
    {Action::Close, "close", 1},
}};

// Search windows from a handful of lines to the longest listing there is.
struct SearchWindow {
    const char *vout, *voutMin, *voutMax, *vsense, *vsenseMin, *vsenseMax;
};
constexpr std::array<SearchWindow, 5> SearchWindows{{
    {"3.3", "3.0", "3.6", "0.8", "0.8", "0.8"},
    {"3.3", "3.2", "3.4", "0.8", "0.8", "0.8"},
    {"5", "4.5", "5.5", "1.25", "1.2", "1.3"},
    {"3.3", "3.29", "3.31", "0.8", "0.8", "0.8"},
    {"1", "0", "1000", "1", "1", "1"},
}};

// Fails as QThread::start fails when pthread_create does: a stack below the system's least size
// takes Qt down the same path, a warning and a thread that neither runs nor has finished.
void StartLikeAProcessOutOfThreads(QThread &thread) {
    thread.setStackSize(1);
    thread.start();
    thread.setStackSize(0);
}

bool IsTabStopCandidate(const QWidget *widget) {
    const auto *button = qobject_cast<const QRadioButton *>(widget);
    if (button == nullptr || button->isChecked() || button->parentWidget() == nullptr) {
        return true;
    }
    const auto siblings =
        button->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    return std::none_of(siblings.begin(), siblings.end(), [](const QRadioButton *sibling) {
        return sibling->isChecked() && sibling->isEnabled();
    });
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<resivo::TForm1> form;
    std::mt19937 random;
    std::deque<QString> recentActions;
    QString boxFault;
    QString lastBoxText;
    QTimer modalCloser;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    bool OneIn(int chances) { return Below(chances) == 0; }

    void NewForm() {
        form = std::make_unique<resivo::TForm1>();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }

    // Error boxes and the About dialog run their own loops; they are checked and closed here.
    void CloseModalWindow() {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            const QRect screen = box->screen()->availableGeometry();
            if (!screen.contains(box->frameGeometry())) {
                boxFault = QStringLiteral("error box %1 x %2 does not fit the screen")
                               .arg(box->frameGeometry().width())
                               .arg(box->frameGeometry().height());
            }
            lastBoxText = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    }

    // Typed keys stay printable ASCII, as keyboards send them; a paste may carry anything.
    QString RandomText(bool pasted) {
        static const QString typed = QStringLiteral("0123456789..kKeE+- ,quitjokevr<b>");
        static const QString pastedExtra = QStringLiteral("\n\t精\u2028");
        const QString alphabet = pasted ? typed + pastedExtra : typed;
        const int length = pasted && OneIn(8) ? LongestPaste : 1 + Below(8);
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i) {
            text += alphabet.at(Below(static_cast<int>(alphabet.size())));
        }
        return text;
    }

    QList<QWidget *> TextTargets() const {
        QList<QWidget *> targets;
        for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
                                form->Edit6, form->Edit7, form->Edit8}) {
            targets << edit;
        }
        targets << form->Memo1;
        return targets;
    }
    QWidget *AnyVisibleTextTarget() {
        QList<QWidget *> visible;
        for (QWidget *target : TextTargets()) {
            if (target->isVisible()) {
                visible << target;
            }
        }
        return visible.isEmpty() ? nullptr : visible.at(Below(static_cast<int>(visible.size())));
    }
    QString DisabledTexts() const {
        QStringList texts;
        for (QWidget *target : TextTargets()) {
            if (target->isEnabled()) {
                texts << QString();
            } else if (auto *edit = qobject_cast<QLineEdit *>(target)) {
                texts << edit->text();
            } else {
                texts << form->Memo1->document()->firstBlock().text();
            }
        }
        return texts.join(QLatin1Char('|'));
    }

    void Click(QWidget *widget) {
        if (widget->isVisible()) {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
    }

    void SetSearchInputs() {
        const SearchWindow &window = SearchWindows.at(static_cast<std::size_t>(
            OneIn(6) ? SearchWindows.size() - 1 : static_cast<std::size_t>(Below(4))));
        const std::pair<QLineEdit *, const char *> fields[] = {
            {form->Edit3, window.vout},      {form->Edit5, window.voutMin},
            {form->Edit8, window.voutMax},   {form->Edit4, window.vsense},
            {form->Edit6, window.vsenseMin}, {form->Edit7, window.vsenseMax}};
        for (const auto &[field, text] : fields) {
            if (field->isEnabled()) {
                field->setText(QString::fromLatin1(text));
            }
        }
    }

    // No listing runs after a press while no thread can be created: the inputs are all back, and
    // once the error box has told of it Memo1 too.
    QString PressOutOfThreads() {
        lastBoxText.clear();
        const resivo::TThread::StartFunction own =
            resivo::TThread::ReplaceStart(&StartLikeAProcessOutOfThreads);
        Click(form->Button1);
        resivo::TThread::ReplaceStart(own);
        if (form->Button1->text() != Calculate) {
            return QStringLiteral("Button1 reads %1 after a press out of threads")
                .arg(form->Button1->text());
        }
        QList<QWidget *> controls{form->RadioButton1, form->RadioButton2, form->Edit3, form->Edit4,
                                  form->Edit5,        form->Edit6,        form->Edit7, form->Edit8};
        if (lastBoxText.startsWith(QStringLiteral("Thread creation error"))) {
            controls << form->Memo1;
        }
        for (const QWidget *control : controls) {
            if (!control->isEnabled()) {
                return QStringLiteral("%1 disabled after a press out of threads")
                    .arg(control->objectName());
            }
        }
        return {};
    }

    // Returns what a user relies on that the action broke, or nothing.
    QString Perform(Action action) {
        const QString disabledBefore = DisabledTexts();
        bool inputToTexts = false;
        switch (action) {
        case Action::Type:
            if (QWidget *target = AnyVisibleTextTarget()) {
                QTest::keyClicks(target, RandomText(false));
                inputToTexts = true;
            }
            break;
        case Action::Paste:
            if (QWidget *target = AnyVisibleTextTarget()) {
                QGuiApplication::clipboard()->setText(RandomText(true));
                QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
                inputToTexts = true;
            }
            break;
        case Action::KeyWord:
            if (QWidget *target = AnyVisibleTextTarget()) {
                static const QStringList words{"version", "auther", "joke", "quit"};
                QTest::keyClicks(target, words.at(Below(static_cast<int>(words.size()))));
                inputToTexts = true;
            }
            break;
        case Action::SearchInputs:
            SetSearchInputs();
            break;
        case Action::Press:
            Click(form->Button1);
            break;
        case Action::PressOutOfThreads:
            if (QString broken = PressOutOfThreads(); !broken.isEmpty()) {
                return broken;
            }
            break;
        case Action::Mode:
            Click(OneIn(2) ? form->RadioButton1 : form->RadioButton2);
            break;
        case Action::Series:
            Click(OneIn(2) ? form->RadioButton3 : form->RadioButton4);
            break;
        case Action::Precision:
            if (QComboBox *box = OneIn(2) ? form->ComboBox1 : form->ComboBox2; box->isVisible()) {
                QTest::keyClick(box, OneIn(2) ? Qt::Key_Down : Qt::Key_Up);
            }
            break;
        case Action::Tab: {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused != nullptr ? focused : form.get(), Qt::Key_Tab,
                            OneIn(2) ? Qt::ShiftModifier : Qt::NoModifier);
            if (QWidget *reached = QApplication::focusWidget();
                reached != nullptr && !IsTabStopCandidate(reached)) {
                return QStringLiteral("Tab reached the unchecked %1").arg(reached->objectName());
            }
            break;
        }
        case Action::Arrow:
            if (QWidget *focused = QApplication::focusWidget();
                qobject_cast<QRadioButton *>(focused) != nullptr) {
                QTest::keyClick(focused, OneIn(2) ? Qt::Key_Down : Qt::Key_Up);
            }
            break;
        case Action::DoubleClickMemo1:
            if (form->Memo1->isVisible()) {
                QTest::mouseDClick(form->Memo1->viewport(), Qt::LeftButton);
            }
            break;
        case Action::ReferenceTable:
            // Reached through the popup menu of Label7 in ForwardMode, of Memo1 in SearchMode.
            if (form->Label7->isVisible() || form->Memo1->isEnabled()) {
                form->N1->trigger();
            }
            break;
        case Action::LeaveReferenceTable:
            if (form->Memo2->isVisible()) {
                QTest::mouseDClick(form->Memo2->viewport(), Qt::LeftButton);
            }
            break;
        case Action::About:
            Click(form->Button2);
            break;
        case Action::Resize:
            form->resize(200 + Below(900), 150 + Below(700));
            break;
        case Action::Wait:
            QTest::qWait(Below(20));
            break;
        case Action::Close:
            form->close();
            if (form->Button1->text() != Calculate || !form->Memo1->isEnabled()) {
                return QStringLiteral("a closed window still lists");
            }
            NewForm();
            break;
        }
        // Input is delivered at once; only afterwards may a listing move on.
        if (inputToTexts && DisabledTexts() != disabledBefore) {
            return QStringLiteral("input changed a disabled control");
        }
        QCoreApplication::processEvents();
        if (!form->isVisible()) {
            // The quit word closed the window; the user starts the program again.
            NewForm();
        }
        return Broken();
    }

    QString Broken() const {
        if (!boxFault.isEmpty()) {
            return boxFault;
        }
        const bool forward = form->RadioButton2->isChecked();
        if (forward == form->RadioButton1->isChecked()) {
            return QStringLiteral("not exactly one mode");
        }
        if (form->RadioButton3->isChecked() == form->RadioButton4->isChecked()) {
            return QStringLiteral("not exactly one series");
        }
        const bool enlarged = form->Memo1->geometry() == form->rect();
        const bool listing = form->Button1->text() == Stop;
        if (listing && !(form->Panel2->isVisible() && form->RadioButton1->isChecked() &&
                         !form->RadioButton1->isEnabled() && !form->Memo1->isEnabled())) {
            return QStringLiteral("a listing without its Stop or with usable inputs");
        }
        if (enlarged && (form->Panel2->isVisible() || !form->Memo1->isEnabled())) {
            return QStringLiteral("Memo1 enlarged beside Panel2 or while greyed");
        }
        if (form->Memo1->document()->availableUndoSteps() != 0) {
            return QStringLiteral("Memo1 keeps an undo history");
        }
        if (form->Memo2->isVisible()) {
            return {};
        }
        if (form->width() != 622) {
            return QStringLiteral("client width %1").arg(form->width());
        }
        if (forward) {
            if (form->height() != 266 || !form->Panel1->isVisible() || form->Memo1->isVisible()) {
                return QStringLiteral("not the ForwardMode view");
            }
            return {};
        }
        if (form->height() < 296 || form->Panel1->isVisible() || !form->Memo1->isVisible()) {
            return QStringLiteral("not the SearchMode view");
        }
        if (!enlarged && (form->Memo1->geometry() != QRect(280, 88, 330, form->height() - 176) ||
                          form->Panel2->y() != form->height() - 80)) {
            return QStringLiteral("SearchMode layout off at height %1").arg(form->height());
        }
        return {};
    }

    Action PickAction() {
        static std::discrete_distribution<int> pick = [] {
            std::vector<int> weights;
            for (const Weighted &entry : Actions) {
                weights.push_back(entry.weight);
            }
            return std::discrete_distribution<int>(weights.begin(), weights.end());
        }();
        return Actions.at(static_cast<std::size_t>(pick(random))).action;
    }
    static const char *NameOf(Action action) {
        for (const Weighted &entry : Actions) {
            if (entry.action == action) {
                return entry.name;
            }
        }
        return "?";
    }

private Q_SLOTS:
    void initTestCase() {
        resivo::Form3 = new resivo::TForm3();
        modalCloser.setInterval(2);
        connect(&modalCloser, &QTimer::timeout, this, &TestRandomUse::CloseModalWindow);
        modalCloser.start();
    }
    void cleanupTestCase() {
        delete resivo::Form3;
        resivo::Form3 = nullptr;
    }

    void everyActionLeavesTheWindowUsable_data() {
        QTest::addColumn<quint32>("seed");
        bool fromEnvironment = false;
        const quint32 chosen = qEnvironmentVariableIntValue("RESIVO_RANDOM_SEED", &fromEnvironment);
        const QList<quint32> seeds =
            fromEnvironment ? QList<quint32>{chosen} : QList<quint32>{20261222u, 7u, 1234567u};
        for (const quint32 seed : seeds) {
            QTest::addRow("seed %u", seed) << seed;
        }
    }
    void everyActionLeavesTheWindowUsable() {
        QFETCH(quint32, seed);
        bool countGiven = false;
        const int given = qEnvironmentVariableIntValue("RESIVO_RANDOM_ACTIONS", &countGiven);
        const int actions = countGiven ? given : DefaultActions;
        random.seed(seed);
        recentActions.clear();
        boxFault.clear();
        resivo::CombinationList.Clear();
        NewForm();
        for (int number = 1; number <= actions; ++number) {
            const Action action = PickAction();
            recentActions.push_back(QStringLiteral("%1 %2").arg(number).arg(NameOf(action)));
            if (recentActions.size() > 12) {
                recentActions.pop_front();
            }
            const QString broken = Perform(action);
            if (!broken.isEmpty()) {
                const QStringList recent(recentActions.begin(), recentActions.end());
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3): %4; last actions: %5; "
                                                "replay with RESIVO_RANDOM_SEED=%1")
                                     .arg(seed)
                                     .arg(number)
                                     .arg(QString::fromLatin1(NameOf(action)), broken,
                                          recent.join(QStringLiteral(", ")))));
            }
        }
        form.reset();
    }
};

int main(int argc, char **argv) {
    resivo::Application application(argc, argv);
    TestRandomUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random_use.moc"
