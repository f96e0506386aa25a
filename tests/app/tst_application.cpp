#include "app/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QAbstractButton>
#include <QMessageBox>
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
