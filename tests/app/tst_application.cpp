#include "app/Application.h"
#include "calc/calc.h"
#include "ui/TThread.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// Throws whatever the test gives it from inside its own event handler.
class ThrowingReceiver : public QObject {
public:
    std::function<void()> thrower;
    int handled = 0;

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::User) {
            ++handled;
            thrower();
            return true;
        }
        return QObject::event(event);
    }
};

struct ErrorBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
};

// Reads the error box once it is up and closes it with its one button.
void CloseErrorBoxWhenShown(ErrorBoxSeen &seen) {
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) {
            CloseErrorBoxWhenShown(seen);
            return;
        }
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->buttons().size()};
        box->button(QMessageBox::Ok)->click();
    });
}

// Fails as QThread::start fails when pthread_create does: a warning, and a thread that neither
// runs nor has finished. A stack below the system's least size takes Qt down that same path.
void StartLikeAProcessOutOfThreads(QThread &thread) {
    thread.setStackSize(1);
    thread.start();
    thread.setStackSize(0);
}

// Puts the failing start in for one test and the program's own back afterwards.
class FailingThreadStart {
public:
    FailingThreadStart()
        : replaced_(resivo::TThread::ReplaceStart(&StartLikeAProcessOutOfThreads)) {}
    ~FailingThreadStart() { resivo::TThread::ReplaceStart(replaced_); }
    FailingThreadStart(const FailingThreadStart &) = delete;
    FailingThreadStart &operator=(const FailingThreadStart &) = delete;

private:
    resivo::TThread::StartFunction replaced_;
};

// Reads every error box that comes up while it lives and closes it with its one button.
class ErrorBoxCloser {
public:
    ErrorBoxCloser() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen_.push_back(
                    {true, box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start();
    }
    [[nodiscard]] const QList<ErrorBoxSeen> &Seen() const { return seen_; }

private:
    QTimer timer_;
    QList<ErrorBoxSeen> seen_;
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorBoxTextEndsWithAFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point division by zero"
                                << "Floating point division by zero.";
        QTest::newRow("quote") << "'4K7' is not a valid floating point value"
                               << "'4K7' is not a valid floating point value.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("exclamation sorts below") << "stop!"
                                                 << "stop!";
        QTest::newRow("slash sorts above") << "a/"
                                           << "a/.";
        QTest::newRow("chinese") << "没有"
                                 << "没有.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxTextEndsWithAFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(resivo::Application::ErrorBoxText(message), shown);
    }

    void longQuotedTextsAreShownShortened_data() {
        const QString tail = QStringLiteral("' is not a valid floating point value");
        const QString pasted =
            QString(16383, QLatin1Char('1')) + QLatin1Char('x') + QString(16383, QLatin1Char('2'));
        const QString ellipsis(QChar(0x2026));
        // U+1D7CF, a mathematical digit one: two UTF-16 units that must stay together.
        const QString wide = QString::fromUcs4(U"\U0001D7CF");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short text kept") << "'4K7" + tail << "'4K7" + tail + ".";
        QTest::newRow("80 characters kept") << "'" + QString(80, QLatin1Char('7')) + tail
                                            << "'" + QString(80, QLatin1Char('7')) + tail + ".";
        QTest::newRow("81 characters shortened")
            << "'" + QString(40, QLatin1Char('1')) + "x" + QString(40, QLatin1Char('2')) + tail
            << "'" + QString(40, QLatin1Char('1')) + ellipsis + QString(39, QLatin1Char('2')) +
                   tail + ".";
        QTest::newRow("a whole paste") << "'" + pasted + tail
                                       << "'" + QString(40, QLatin1Char('1')) + ellipsis +
                                              QString(39, QLatin1Char('2')) + tail + ".";
        QTest::newRow("a pair of units at the cut")
            << "'" + QString(39, QLatin1Char('1')) + wide + QString(60, QLatin1Char('2')) + tail
            << "'" + QString(39, QLatin1Char('1')) + ellipsis + QString(39, QLatin1Char('2')) +
                   tail + ".";
        QTest::newRow("quotes inside the text")
            << "''" + QString(100, QLatin1Char('9')) + "'" + tail
            << "''" + QString(39, QLatin1Char('9')) + ellipsis + QString(38, QLatin1Char('9')) +
                   "'" + tail + ".";
        QTest::newRow("line breaks as the field shows them")
            << "'1\n2\r3" + tail << "'1 2 3" + tail + ".";
        QTest::newRow("no quotes, shortened whole")
            << QString(200, QLatin1Char('e'))
            << QString(40, QLatin1Char('e')) + ellipsis + QString(38, QLatin1Char('e')) + ".";
        QTest::newRow("calculation error kept") << "Floating point overflow"
                                                << "Floating point overflow.";
    }
    void longQuotedTextsAreShownShortened() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(resivo::Application::ShownErrorBoxText(message), shown);
    }

    // The longest text a field takes from a paste, with markup in it: the box still fits the
    // screen, its button on it, and the markup is shown as typed.
    void errorBoxForTheLongestPasteFitsTheScreen() {
        const QString pasted =
            QStringLiteral("<b>") + QString(32761, QLatin1Char('8')) + QStringLiteral("</b>");
        const QString message = "'" + pasted + "' is not a valid floating point value";
        QRect boxFrame;
        QRect buttonOnScreen;
        QRect screen;
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        QTimer::singleShot(0, [&] {
            // The box lays itself out when shown; its sizes are read once it is up.
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                boxFrame = box->frameGeometry();
                QAbstractButton *ok = box->button(QMessageBox::Ok);
                buttonOnScreen = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                screen = box->screen()->availableGeometry();
                format = box->textFormat();
                text = box->text();
                ok->click();
            });
        });
        auto *application = static_cast<resivo::Application *>(QCoreApplication::instance());
        application->ShowException(message);
        QVERIFY(!boxFrame.isEmpty());
        QVERIFY2(
            screen.contains(boxFrame),
            qPrintable(QStringLiteral("%1 x %2").arg(boxFrame.width()).arg(boxFrame.height())));
        QVERIFY(screen.contains(buttonOnScreen));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(text.startsWith(QStringLiteral("'<b>888")));
        QVERIFY(text.endsWith(QStringLiteral("888</b>' is not a valid floating point value.")));
    }

    void qtTextsFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QString>("undo");
        QTest::newRow("Chinese, China") << "zh_CN" << true << "确定"
                                        << "撤消(&U)";
        QTest::newRow("Chinese, Taiwan") << "zh_TW" << true << "確定"
                                         << "復原(&U)";
        QTest::newRow("German") << "de_DE" << true << "OK"
                                << "&Rückgängig";
        QTest::newRow("English") << "en_US" << true << "OK"
                                 << "&Undo";
    }
    void qtTextsFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        QFETCH(QString, okButton);
        QFETCH(QString, undo);
        auto *application = static_cast<resivo::Application *>(QCoreApplication::instance());
        QCOMPARE(application->InstallQtTranslations(QLocale(locale)), found);
        QMessageBox box(QMessageBox::Critical, resivo::Application::Title(), QStringLiteral("x"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), okButton);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
        application->InstallQtTranslations(QLocale::c());
    }

    void errorInAHandlerIsShownAndTheLoopGoesOn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("std::exception") << 0 << "Floating point overflow.";
        QTest::newRow("not an exception") << 1 << "";
    }
    void errorInAHandlerIsShownAndTheLoopGoesOn() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ThrowingReceiver receiver;
        receiver.thrower = [kind] {
            if (kind == 0) {
                throw std::runtime_error("Floating point overflow");
            }
            throw 42;
        };
        ErrorBoxSeen seen;
        CloseErrorBoxWhenShown(seen);
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QTRY_VERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Resivo v1.3"));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);

        receiver.thrower = [] {
        };
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QTRY_COMPARE(receiver.handled, 2);
    }

    // A listing whose thread cannot be created is told in the error box, and the window is left
    // as after a listing: every control back, and the next press a new search, not a stop.
    void listingThreadThatCannotStartIsToldAndGivesEverythingBack_data() {
        QTest::addColumn<bool>("onePercent");
        QTest::addColumn<QString>("voutMax");
        QTest::addColumn<int>("lines");
        QTest::newRow("5% series") << false << "3.6" << 13;
        QTest::newRow("1% series") << true << "3.4" << 289;
    }
    void listingThreadThatCannotStartIsToldAndGivesEverythingBack() {
        QFETCH(bool, onePercent);
        QFETCH(QString, voutMax);
        QFETCH(int, lines);
        resivo::CombinationList.Clear();
        resivo::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
        if (onePercent) {
            QTest::mouseClick(form.RadioButton4, Qt::LeftButton);
        }
        const QString voutMin = QString::number(6.6 - voutMax.toDouble(), 'f', 1);
        const std::pair<QLineEdit *, QString> inputs[] = {
            {form.Edit3, "3.3"}, {form.Edit5, voutMin}, {form.Edit8, voutMax},
            {form.Edit4, "0.8"}, {form.Edit6, "0.8"},   {form.Edit7, "0.8"}};
        for (const auto &[field, text] : inputs) {
            field->setText(text);
        }
        const QList<QWidget *> controls{form.RadioButton1, form.RadioButton2, form.RadioButton3,
                                        form.RadioButton4, form.Edit3,        form.Edit4,
                                        form.Edit5,        form.Edit6,        form.Edit7,
                                        form.Edit8,        form.Memo1};
        ErrorBoxCloser closer;
        {
            const FailingThreadStart failing;
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^QThread::start: "));
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        }
        QCOMPARE(closer.Seen().size(), 1);
        const ErrorBoxSeen &box = closer.Seen().front();
        QCOMPARE(box.title, QStringLiteral("Resivo v1.3"));
        QCOMPARE(box.text,
                 QStringLiteral("Thread creation error: the system cannot start another thread."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(form.Button1->text(), QStringLiteral("计算"));
        for (const QWidget *control : controls) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QVERIFY(form.Memo1->updatesEnabled());
        QVERIFY(form.Memo1->toPlainText().isEmpty());

        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTRY_COMPARE(form.Memo1->document()->blockCount(), lines);
        QTRY_VERIFY(form.Memo1->isEnabled());
        QCOMPARE(form.Button1->text(), QStringLiteral("计算"));
        QCOMPARE(closer.Seen().size(), 1);
    }

    void runShowsTheMainWindowAndReturnsZeroWhenItCloses() {
        auto *application = static_cast<resivo::Application *>(QCoreApplication::instance());
        bool mainWindowShown = false;
        bool aboutHidden = false;
        QTimer::singleShot(0, [&] {
            mainWindowShown = resivo::Form1 != nullptr && resivo::Form1->isVisible();
            aboutHidden = resivo::Form3 != nullptr && resivo::Form3->isHidden();
            if (resivo::Form1 != nullptr) {
                resivo::Form1->close();
            }
        });
        QCOMPARE(application->Run(), 0);
        QVERIFY(mainWindowShown);
        QVERIFY(aboutHidden);
        QVERIFY(resivo::Form1 == nullptr);
        QVERIFY(resivo::Form3 == nullptr);
    }

    void applicationIdentity() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Resivo"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.3.0.0"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }
};

int main(int argc, char **argv) {
    resivo::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
