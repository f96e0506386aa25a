/*
 * Drives a TForm1 window with simulated keys and events and checks what happens to its edit
 * fields, memo, timer and position. Qt Test calls init() and cleanup() around each test function
 * and each data row, so state built up by typing, such as a half-finished word, does not leak into
 * the next row. A typical test picks the mode with SetMode, brings a widget into a known state
 * with PreparedField or FocusedMemo1, sends characters through TypeKeys and compares the result.
 * Window closing is observed through CloseSpy and takes effect only when events are processed, so
 * the quit tests call processEvents() before they expect it.
 */
#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using resivo::TForm1;

namespace {

// Keys in the test tables: these stand for keys that type no character of their own.
constexpr char16_t DeleteKey = 0x7f;
// 0xE000 and 0xE001 lie in Unicode's private use area, so they cannot clash with a real character
// that a table row wants typed, and each fits in one QChar.
constexpr char16_t LeftKey = 0xE000;
constexpr char16_t HomeKey = 0xE001;

// The lines Memo1 must show after the words version and auther. They are compared character for
// character, so the spelling and the three spaces in AuthorLine are part of the check.
const QString VersionLine = QStringLiteral("version 1.3 (2007-12-26)");
const QString AuthorLine = QStringLiteral("auther   zadi");

// Types keys into a widget as a keyboard would: Backspace as its key, Ctrl+letter for the
// control characters 1 to 26, everything else as a key with that text.
void TypeKeys(QWidget *widget, const QString &keys) {
    // Works on UTF-16 units, so a character outside the basic plane would arrive as two separate
    // key events.
    for (const QChar key : keys) {
        const char16_t code = key.unicode();
        // Backspace is character 8 and would also match the range 1 to 26 below, where it would be
        // sent as Ctrl+H, so it has to be tested first.
        if (code == u'\b') {
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else if (code == DeleteKey) {
            // 0x7f is below 0x80, so this test must also come before the ASCII branch, or Delete
            // would be sent as a plain character.
            QTest::keyClick(widget, Qt::Key_Delete);
        } else if (code == LeftKey) {
            QTest::keyClick(widget, Qt::Key_Left);
        } else if (code == HomeKey) {
            QTest::keyClick(widget, Qt::Key_Home);
        } else if (code >= 1 && code <= 26) {
            // Maps 1 to A, 2 to B and so on: "\x16" is 22, which gives Key_A + 21, that is Ctrl+V,
            // and "\x18" gives Ctrl+X.
            QTest::keyClick(widget, static_cast<Qt::Key>(Qt::Key_A + code - 1),
                            Qt::ControlModifier);
        } else if (code < 0x80) {
            QTest::keyClick(widget, static_cast<char>(code));
        } else {
            // A cast to char would cut off the upper bits of these characters, so they travel as
            // the text of an event that has no known key code.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
        }
    }
}

// Counts the close requests the window receives.
class CloseSpy : public QObject {
public:
    // The spy does not own the watched object. Qt drops an event filter when the filter object is
    // destroyed, so a spy on the stack may go before the form does.
    explicit CloseSpy(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Close) {
            ++count;
        }
        // Returning false lets the event travel on, so the window still closes and isVisible() can
        // be checked along with the count.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. The helpers above the slots section are ordinary methods and are not
// run as tests.
class TestUnit1Keys : public QObject {
    Q_OBJECT

private:
    // Holds the window of the current run. It is set in init() and emptied in cleanup(), so
    // pointers obtained from Find or Timer1 are valid only within one run.
    std::unique_ptr<TForm1> form;

    // Looks a child up by object name and type. A missing name or a wrong type ends the whole run
    // through qFatal, so callers may use the result without a null check.
    template <class Widget = QWidget>
    Widget *Find(const QString &name) {
        auto *widget = form->findChild<Widget *>(name);
        if (widget == nullptr) {
            qFatal("no component %s", qPrintable(name));
        }
        return widget;
    }

    // Uses click() rather than setChecked() so that the clicked signal fires as it does for a
    // user. Clicking the button that is already checked leaves it checked, so calling this twice
    // with the same mode is harmless to the selection.
    void SetMode(bool search) {
        Find<QRadioButton>(search ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"))
            ->click();
    }

    // Keys reach Memo1 only while it is shown, enabled and focused, which needs SearchMode.
    QPlainTextEdit *FocusedMemo1() {
        // The mode comes first because Memo1 has to be shown before it can take the focus. Waiting
        // for activation processes events, so a close that is already pending would be carried out
        // here.
        SetMode(true);
        auto *memo = Find<QPlainTextEdit>(QStringLiteral("Memo1"));
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) {
            qFatal("the window never became active");
        }
        memo->setFocus();
        return memo;
    }

    // Sets up a field with a text and either a selection or, when selLength is 0, a bare cursor at
    // selStart. The text is set by program and not typed, so a row can start from any content.
    QLineEdit *PreparedField(const QString &name, const QString &text, int selStart,
                             int selLength) {
        auto *field = Find<QLineEdit>(name);
        // setText moves the cursor to the end and drops the selection, so the position must be set
        // afterwards.
        field->setText(text);
        if (selLength > 0) {
            field->setSelection(selStart, selLength);
        } else {
            field->setCursorPosition(selStart);
        }
        field->setFocus();
        return field;
    }

    // Gives access to the form's own timer, to read whether it is active and its interval, or to
    // hand it to Timer1Timer when a test makes the ticks itself.
    QTimer *Timer1() { return form->findChild<QTimer *>(QStringLiteral("Timer1")); }

private Q_SLOTS:
    void initTestCase() {
        // Each test closes its own window; the run goes on regardless.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // A known clipboard makes an unwanted paste visible: if Ctrl+V worked behind "47", the
        // field would read "479K".
        QApplication::clipboard()->setText(QStringLiteral("9K"));
    }

    void cleanup() { form.reset(); }

    // Rows starting with R use Edit1 and Edit2, those with V use Edit4, Edit6 and Edit7, and those
    // with Out use Edit3, Edit5 and Edit8. The values in a row must follow the order and types of
    // the columns, and QFETCH finds them by column name.
    void typingIsFiltered_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");

        const QString left{QChar(LeftKey)};
        const QString home{QChar(HomeKey)};
        const QString del{QChar(DeleteKey)};
        // clang-format off
        QTest::newRow("R empty: point, K, k swallowed")  << "Edit1" << false << "" << 0 << 0 << ".Kk" << "";
        QTest::newRow("R empty: digit")                  << "Edit1" << false << "" << 0 << 0 << "4" << "4";
        // The K rules: it goes in only behind existing text and at its end, a small k turns into a
        // capital one, and nothing can be typed behind it, although a digit or point may still go
        // in before it.
        QTest::newRow("R 47 end: k becomes K")           << "Edit1" << false << "47" << 2 << 0 << "k" << "47K";
        QTest::newRow("R 47 end: K")                     << "Edit2" << false << "47" << 2 << 0 << "K" << "47K";
        QTest::newRow("R 47K end: nothing behind K")     << "Edit2" << false << "47K" << 3 << 0 << "5.Kk" << "47K";
        QTest::newRow("R 47K end: Backspace")            << "Edit1" << false << "47K" << 3 << 0 << "\b" << "47";
        QTest::newRow("R 47K before K: digit")           << "Edit1" << false << "47K" << 2 << 0 << "5" << "475K";
        QTest::newRow("R 47K before K: point")           << "Edit2" << false << "47K" << 2 << 0 << "." << "47.K";
        QTest::newRow("R 47K before K: no second K")     << "Edit1" << false << "47K" << 2 << 0 << "Kk" << "47K";
        QTest::newRow("R 47 middle: no K")               << "Edit1" << false << "47" << 1 << 0 << "Kk" << "47";
        // The point already in the text counts even though the selection covers it, so a second
        // point is refused and the selected text stays. The digit two rows on is accepted and
        // replaces all of it.
        QTest::newRow("R 4.7 selected: point")           << "Edit2" << false << "4.7" << 0 << 3 << "." << "4.7";
        QTest::newRow("R 4.7 selected: K")               << "Edit2" << false << "4.7" << 0 << 3 << "K" << "4.7";
        QTest::newRow("R 4.7 selected: digit replaces")  << "Edit2" << false << "4.7" << 0 << 3 << "2" << "2";
        QTest::newRow("R 4.7 end: point swallowed")      << "Edit1" << false << "4.7" << 3 << 0 << "." << "4.7";
        QTest::newRow("R 4.7 end: k")                    << "Edit1" << false << "4.7" << 3 << 0 << "k" << "4.7K";
        // Traced: the point is refused in the empty field, 4 . 7 go in, the second point is
        // refused, k becomes K, and the second k and the 5 are refused because they would stand
        // behind K.
        QTest::newRow("R typed from empty")              << "Edit1" << false << "" << 0 << 0 << ".4.7.kk5" << "4.7K";
        QTest::newRow("R other characters")              << "Edit2" << false << "47" << 2 << 0 << "e-+ ,M" << "47";
        // The low byte of U+0134 is 0x34, the code of "4", and U+FF15 is a full-width digit, so
        // the row fails if the filter narrows characters to 8 bits or accepts any Unicode digit.
        QTest::newRow("R beyond ASCII")                  << "Edit1" << false << "47" << 2 << 0 << QStringLiteral("\u0134\uFF15五") << "47";
        QTest::newRow("R Delete keeps its effect")       << "Edit1" << false << "47K" << 0 << 0 << del << "7K";
        // Left moves the cursor from 3 to 2, before the K, so the 5 is accepted there.
        QTest::newRow("R arrow keeps its effect")        << "Edit1" << false << "47K" << 3 << 0 << left + "5" << "475K";
        QTest::newRow("R Home then point")               << "Edit2" << false << "47" << 2 << 0 << home + "." << "47";
        QTest::newRow("R Ctrl+V pastes nothing")         << "Edit1" << false << "47" << 2 << 0 << "\x16" << "47";
        QTest::newRow("R Ctrl+X cuts nothing")           << "Edit1" << false << "47" << 0 << 2 << "\x18" << "47";

        QTest::newRow("V 1 end: point")                  << "Edit4" << false << "1" << 1 << 0 << "." << "1.";
        QTest::newRow("V 1 start: point swallowed")      << "Edit4" << false << "1" << 0 << 0 << "." << "1";
        QTest::newRow("V 1 end: K, minus, space")        << "Edit6" << false << "1" << 1 << 0 << "K- " << "1";
        QTest::newRow("V 1 start: K, minus, space")      << "Edit7" << true  << "1" << 0 << 0 << "K- " << "1";
        // Traced: the leading point is refused, 1 . 2 go in, the second point is refused, 3 goes
        // in, e is refused and 5 goes in, leaving "1.235".
        QTest::newRow("V typed from empty")              << "Edit6" << true  << "" << 0 << 0 << ".1.2.3e5" << "1.235";
        QTest::newRow("V selected point still counts")   << "Edit7" << false << "1.5" << 1 << 1 << "." << "1.5";
        QTest::newRow("V Backspace")                     << "Edit4" << false << "1.5" << 3 << 0 << "\b\b" << "1";
        QTest::newRow("V Ctrl+V pastes nothing")         << "Edit4" << true  << "1" << 1 << 0 << "\x16" << "1";

        // In forward mode the output fields swallow typed characters, Backspace included, while
        // the Delete key still acts. In search mode they accept digits and one point that is not
        // at the start, but no K.
        QTest::newRow("Out forward: digits swallowed")   << "Edit3" << false << "" << 0 << 0 << "12.5" << "";
        QTest::newRow("Out forward: letters swallowed")  << "Edit3" << false << "3.3000" << 6 << 0 << "abk" << "3.3000";
        QTest::newRow("Out forward: Backspace too")      << "Edit5" << false << "3.3000" << 6 << 0 << "\b" << "3.3000";
        QTest::newRow("Out forward: Delete still works") << "Edit8" << false << "3.3000" << 0 << 0 << del << ".3000";
        QTest::newRow("Out search: typed from empty")    << "Edit3" << true  << "" << 0 << 0 << ".1.5.k" << "1.5";
        QTest::newRow("Out search: point at start")      << "Edit5" << true  << "1" << 0 << 0 << "." << "1";
        QTest::newRow("Out search: Backspace")           << "Edit8" << true  << "3.3000" << 6 << 0 << "\b" << "3.300";
        QTest::newRow("Out search: no K")                << "Edit8" << true  << "2" << 1 << 0 << "Kk" << "2";
        QTest::newRow("Out search: Ctrl+V pastes nothing") << "Edit5" << true << "2" << 1 << 0 << "\x16" << "2";
        // clang-format on
    }

    void typingIsFiltered() {
        QFETCH(QString, field);
        QFETCH(bool, search);
        QFETCH(QString, start);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        QFETCH(QString, expected);

        SetMode(search);
        QLineEdit *edit = PreparedField(field, start, selStart, selLength);
        TypeKeys(edit, keys);
        QCOMPARE(edit->text(), expected);
    }

    // One field keeps its content across two mode switches, which shows that the filter looks at
    // the mode at the time of typing. The first check also relies on a new form starting in a mode
    // that blocks output fields.
    void outputFieldsReadTheModeForEveryCharacter() {
        QLineEdit *edit = PreparedField(QStringLiteral("Edit3"), QString(), 0, 0);
        TypeKeys(edit, QStringLiteral("1"));
        QCOMPARE(edit->text(), QString());
        SetMode(true);
        edit->setFocus();
        TypeKeys(edit, QStringLiteral("1"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
        SetMode(false);
        edit->setFocus();
        // Both the digit and the Backspace must be swallowed: if only the digit were, the
        // Backspace would delete the "1" typed in search mode.
        TypeKeys(edit, QStringLiteral("2\b"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }

    // An X11 keyboard gives Delete the text DEL; it still deletes.
    void deleteWithItsCharacterStillDeletes() {
        QLineEdit *edit = PreparedField(QStringLiteral("Edit1"), QStringLiteral("47K"), 0, 0);
        // Building the event by hand fixes both the key and its text, so the field receives
        // Key_Delete together with character 0x7f. That character must not be filtered away as
        // something that is neither digit nor point.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
        QApplication::sendEvent(edit, &press);
        QCOMPARE(edit->text(), QStringLiteral("7K"));
    }

    void keyTypingSeveralCharactersIsFilteredOneByOne() {
        QLineEdit *edit = PreparedField(QStringLiteral("Edit4"), QStringLiteral("1"), 1, 0);
        // Behind "1" the point and the 5 go in, while the second point, the x and both halves of
        // the surrogate pair are refused, leaving "1.5". Judging the whole text at once could only
        // accept or reject all of it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QStringLiteral(".5.x\U0001F600"));
        QApplication::sendEvent(edit, &press);
        QCOMPARE(edit->text(), QStringLiteral("1.5"));
    }

    void inputMethodCommitIsFiltered_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("expected");

        // clang-format off
        QTest::newRow("R one point, K last")       << "Edit1" << false << "" << 0 << 0 << "1.5.5k" << "1.55K";
        QTest::newRow("R nothing behind K")        << "Edit2" << false << "47" << 2 << 0 << "kk5" << "47K";
        // A Backspace inside the committed text deletes: "47K" becomes "47", and only then is the
        // 5 allowed at the end.
        QTest::newRow("R Backspace then digit")    << "Edit2" << false << "47K" << 3 << 0 << "\b5" << "475";
        QTest::newRow("V two points")              << "Edit4" << false << "" << 0 << 0 << "1..2" << "1.2";
        QTest::newRow("V point at start")          << "Edit6" << false << "" << 0 << 0 << ".5" << "5";
        QTest::newRow("V Chinese characters")      << "Edit7" << false << "1" << 1 << 0 << QStringLiteral("五.５5") << "1.5";
        QTest::newRow("V replaces the selection")  << "Edit4" << false << "1.5" << 0 << 3 << "2" << "2";
        QTest::newRow("Out forward")               << "Edit3" << false << "" << 0 << 0 << "123" << "";
        QTest::newRow("Out search")                << "Edit5" << true  << "" << 0 << 0 << "3.3." << "3.3";
        // clang-format on
    }

    void inputMethodCommitIsFiltered() {
        QFETCH(QString, field);
        QFETCH(bool, search);
        QFETCH(QString, start);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, commit);
        QFETCH(QString, expected);

        SetMode(search);
        QLineEdit *edit = PreparedField(field, start, selStart, selLength);
        QInputMethodEvent event;
        event.setCommitString(commit);
        // The event goes straight to the widget and so arrives even though the fields have input
        // methods switched off, as the next test checks.
        QApplication::sendEvent(edit, &event);
        QCOMPARE(edit->text(), expected);
    }

    void inputMethodsAndDropsAreOffInTheFilteredFields() {
        // Both modes are checked in turn because switching could alter the fields. The message
        // carries the field name, since the loop would otherwise hide which one failed.
        for (bool search : {true, false}) {
            SetMode(search);
            for (int number = 1; number <= 8; ++number) {
                const auto *edit = Find<QLineEdit>(QStringLiteral("Edit%1").arg(number));
                QVERIFY2(!edit->testAttribute(Qt::WA_InputMethodEnabled),
                         qPrintable(edit->objectName()));
                QVERIFY2(!edit->acceptDrops(), qPrintable(edit->objectName()));
            }
        }
    }

    // Shift+Insert is no typed character: the text goes in as it is and the conversion on
    // Calculate reports it.
    void shiftInsertPastesUnfiltered() {
        // Replaces the clipboard text from init(). The x would be refused if typed, so "1x5"
        // proves that the paste went past the filter.
        QApplication::clipboard()->setText(QStringLiteral("x5"));
        QLineEdit *edit = PreparedField(QStringLiteral("Edit4"), QStringLiteral("1"), 1, 0);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("1x5"));
    }

    void quitWordClosesTheWindow_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("closes");

        // Three fields, two modes and three spellings give 18 rows. Forward mode is included
        // because the word must be recognised even where the field swallows its letters.
        for (const char *field : {"Edit3", "Edit5", "Edit8"}) {
            for (bool search : {false, true}) {
                for (const char *word : {"quit", "QUIT", "qUiT"}) {
                    QTest::addRow("%s %s %s", field, search ? "search" : "forward", word)
                        << field << search << word << true;
                }
            }
        }
        for (const char *word : {"quit", "QUIT", "qUiT"}) {
            QTest::addRow("Memo1 %s", word) << "Memo1" << true << word << true;
        }
        // clang-format off
        QTest::newRow("Edit3 qquit")             << "Edit3" << false << "qquit" << true;
        QTest::newRow("Edit5 after a number")    << "Edit5" << true  << "3.3quit" << true;
        QTest::newRow("Memo1 qquit")             << "Memo1" << true  << "qquit" << true;
        QTest::newRow("Edit5 quiet")             << "Edit5" << true  << "quiet" << false;
        // Backspace breaks the word off. If it were ignored, the tracker would see q, u, i, t and
        // the window would close.
        QTest::newRow("Edit8 qu Backspace it")   << "Edit8" << false << "qu\bit" << false;
        QTest::newRow("Edit3 qui Backspace t")   << "Edit3" << true  << "qui\bt" << false;
        QTest::newRow("Memo1 quiet")             << "Memo1" << true  << "quiet" << false;
        QTest::newRow("Memo1 qu Backspace it")   << "Memo1" << true  << "qu\bit" << false;
        // The remaining fields must not react to the word at all, whatever the mode or the case of
        // the letters.
        QTest::newRow("Edit1")                   << "Edit1" << false << "quit" << false;
        QTest::newRow("Edit2")                   << "Edit2" << false << "QUIT" << false;
        QTest::newRow("Edit4 forward")           << "Edit4" << false << "quit" << false;
        QTest::newRow("Edit6 search")            << "Edit6" << true  << "quit" << false;
        QTest::newRow("Edit7 search")            << "Edit7" << true  << "qUiT" << false;
        // clang-format on
    }

    void quitWordClosesTheWindow() {
        QFETCH(QString, field);
        QFETCH(bool, search);
        QFETCH(QString, keys);
        QFETCH(bool, closes);

        // Installed before any key is sent, so that a close request made during typing is counted
        // too.
        CloseSpy closeSpy(form.get());
        QWidget *target = nullptr;
        if (field == QStringLiteral("Memo1")) {
            target = FocusedMemo1();
        } else {
            SetMode(search);
            target = PreparedField(field, QString(), 0, 0);
        }
        TypeKeys(target, keys);
        // The window goes only after the handler has finished.
        QVERIFY(form->isVisible());
        QCOMPARE(closeSpy.count, 0);

        // Lets the pending close run. The count must then be exactly 1, so a second request for
        // the same word would fail the test as well.
        QCoreApplication::processEvents();
        QCOMPARE(closeSpy.count, closes ? 1 : 0);
        QCOMPARE(form->isVisible(), !closes);
    }

    void quitInAnOutputFieldStillFiltersTheT() {
        SetMode(true);
        QLineEdit *edit = PreparedField(QStringLiteral("Edit8"), QStringLiteral("2"), 1, 0);
        TypeKeys(edit, QStringLiteral("quit"));
        // The t that completes the word is filtered like the other letters, so the "2" is left
        // untouched although the window is about to close.
        QCOMPARE(edit->text(), QStringLiteral("2"));
    }

    void quitTrackersAreIndependent_data() {
        QTest::addColumn<QStringList>("steps"); // field:keys, or mode:search / mode:forward
        QTest::addColumn<bool>("closes");

        // Half a word in one widget must not be completed in another.
        QTest::newRow("qu in Edit3, it in Edit5") << QStringList{"Edit3:qu", "Edit5:it"} << false;
        QTest::newRow("qu in Edit5, it in Edit8") << QStringList{"Edit5:qu", "Edit8:it"} << false;
        QTest::newRow("qu in Edit8, it in Edit3") << QStringList{"Edit8:qu", "Edit3:it"} << false;
        QTest::newRow("qu in Edit3, it in Memo1")
            << QStringList{"mode:search", "Edit3:qu", "Memo1:it"} << false;
        QTest::newRow("qu in Memo1, it in Edit5")
            << QStringList{"mode:search", "Memo1:qu", "Edit5:it"} << false;
        // What is typed elsewhere must not disturb a word begun earlier: the x concerns Edit5
        // only, so Edit3 still completes qu + it.
        QTest::newRow("qu in Edit3, x in Edit5, it in Edit3")
            << QStringList{"Edit3:qu", "Edit5:x", "Edit3:it"} << true;
        QTest::newRow("qu in Edit3, quiet in Memo1, it in Edit3")
            << QStringList{"mode:search", "Edit3:qu", "Memo1:quiet", "Edit3:it"} << true;
        QTest::newRow("switching the mode keeps the tracker")
            << QStringList{"Edit5:qu", "mode:search", "Edit5:i", "mode:forward", "Edit5:t"} << true;
    }

    void quitTrackersAreIndependent() {
        QFETCH(QStringList, steps);
        QFETCH(bool, closes);

        CloseSpy closeSpy(form.get());
        for (const QString &step : steps) {
            // "Edit3:qu" splits into the target "Edit3" and the keys "qu". The second call takes
            // everything behind the first colon, so keys may contain colons themselves.
            const QString target = step.section(u':', 0, 0);
            const QString keys = step.section(u':', 1);
            if (target == QStringLiteral("mode")) {
                SetMode(keys == QStringLiteral("search"));
            } else if (target == QStringLiteral("Memo1")) {
                TypeKeys(FocusedMemo1(), keys);
            } else {
                auto *edit = Find<QLineEdit>(target);
                // Only the focus is set here, without PreparedField, so the field keeps what
                // earlier steps typed into it.
                edit->setFocus();
                TypeKeys(edit, keys);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(closeSpy.count, closes ? 1 : 0);
    }

    void memo1Words_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("lineFont");

        const QString listing = QStringLiteral("listing");
        // clang-format off
        QTest::newRow("version")              << "version" << VersionLine << true;
        QTest::newRow("Version")              << "Version" << listing << false;
        QTest::newRow("VERSION")              << "VERSION" << listing << false;
        QTest::newRow("auther")               << "auther" << AuthorLine << true;
        QTest::newRow("author")               << "author" << listing << false;
        QTest::newRow("vkersion")             << "vkersion" << VersionLine << true;
        QTest::newRow("version then auther")  << "versionauther" << AuthorLine << true;
        QTest::newRow("other letters")        << "abc5." << listing << false;
        QTest::newRow("versio")               << "versio" << listing << false;
        // clang-format on
    }

    void memo1Words() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(bool, lineFont);

        QPlainTextEdit *memo = FocusedMemo1();
        // The placeholder text reveals both a word's line, which replaces it, and any key that
        // would be typed into the memo itself, which would change it.
        memo->setPlainText(QStringLiteral("listing"));
        const QFont listingFont = memo->font();
        TypeKeys(memo, keys);
        QCOMPARE(memo->toPlainText(), expected);
        if (lineFont) {
            // family() returns the requested name and not the font found for it, so the check does
            // not need that font to be installed.
            QCOMPARE(memo->font().family(), QStringLiteral("宋体"));
            QCOMPARE(memo->font().pointSize(), 10);
        } else {
            QCOMPARE(memo->font(), listingFont);
        }
    }

    void memo1WordsWaitWhileAListingRuns() {
        QPlainTextEdit *memo = FocusedMemo1();
        memo->setPlainText(QStringLiteral("listing"));
        // No listing is started: the caption, which means "stop", is enough to make the form treat
        // one as running. The words version and auther then leave the memo alone, while joke still
        // starts the timer.
        Find<QPushButton>(QStringLiteral("Button1"))->setText(QStringLiteral("停止"));
        TypeKeys(memo, QStringLiteral("version auther joke"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("listing"));
        QVERIFY(Timer1()->isActive());
    }

    void jokeTogglesTheBobbing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("bobbing");

        // After a complete joke, each further k toggles again: "jokek" switches on and off, and
        // "jokekk" ends switched on. A capital J or a space inside keeps the word from counting.
        QTest::newRow("joke") << "joke" << true;
        QTest::newRow("joke twice") << "jokejoke" << false;
        QTest::newRow("jokek") << "jokek" << false;
        QTest::newRow("jokekk") << "jokekk" << true;
        QTest::newRow("Joke") << "Joke" << false;
        QTest::newRow("jo ke") << "jo ke" << false;
    }

    void jokeTogglesTheBobbing() {
        QFETCH(QString, keys);
        QFETCH(bool, bobbing);

        TypeKeys(FocusedMemo1(), keys);
        QCOMPARE(Timer1()->isActive(), bobbing);
        QCOMPARE(Timer1()->interval(), 20);
    }

    void bobbingMovesTheTopAlongTheSine() {
        // The first tick must put the top at 140 although the window stands at 400, so the path
        // does not start from the current position. The left edge and the size must stay as they
        // are.
        form->move(300, 400);
        const QSize size = form->size();
        QList<int> tops;
        for (int tick = 0; tick < 11; ++tick) {
            // Called directly, with the timer not started, so the number of ticks is exact and
            // does not depend on the clock.
            form->Timer1Timer(Timer1());
            QCOMPARE(form->x(), 300);
            tops.append(form->y());
        }
        QCOMPARE(tops, (QList<int>{140, 144, 149, 154, 159, 163, 168, 172, 175, 179, 182}));
        QCOMPARE(form->size(), size);
    }

    // Ticks are driven by hand while the timer is on, and no event is processed in between, so
    // no real tick can slip in.
    void bobbingResumesWhereItStopped() {
        QPlainTextEdit *memo = FocusedMemo1();
        TypeKeys(memo, QStringLiteral("joke"));
        for (int tick = 0; tick < 5; ++tick) {
            form->Timer1Timer(Timer1());
        }
        // Five ticks reach 159, the fifth value of the path checked in the previous test. After
        // stopping and starting again, the next tick must give the sixth, 163, where a restart
        // would give 140.
        QCOMPARE(form->y(), 159);
        TypeKeys(memo, QStringLiteral("joke"));
        QVERIFY(!Timer1()->isActive());
        QCOMPARE(form->y(), 159);
        TypeKeys(memo, QStringLiteral("joke"));
        QVERIFY(Timer1()->isActive());
        form->Timer1Timer(Timer1());
        QCOMPARE(form->y(), 163);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestUnit1Keys)
#include "tst_unit1_keys.moc"
