#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

// Every component a user works with must tell a screen reader what it holds or does.
class TestAccessibility : public QObject {
    Q_OBJECT

private:
    static void ExpectEveryControlDescribed(const QWidget &window) {
        int controls = 0;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            const bool control = qobject_cast<QLineEdit *>(widget) != nullptr ||
                                 qobject_cast<QComboBox *>(widget) != nullptr ||
                                 qobject_cast<QAbstractButton *>(widget) != nullptr ||
                                 qobject_cast<QPlainTextEdit *>(widget) != nullptr ||
                                 qobject_cast<QListWidget *>(widget) != nullptr;
            // A combo box's inner line edit and views have no object name of their own.
            if (!control || widget->objectName().isEmpty()) {
                continue;
            }
            ++controls;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            QVERIFY2(!widget->accessibleDescription().isEmpty(), qPrintable(widget->objectName()));
        }
        QVERIFY(controls > 0);
    }

private Q_SLOTS:
    void mainWindowControls() {
        resivo::TForm1 form;
        ExpectEveryControlDescribed(form);
    }
    void aboutDialogControls() {
        resivo::TForm3 dialog;
        ExpectEveryControlDescribed(dialog);
    }

    void fieldsNameTheirRoles_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("R1") << "Edit1"
                            << "R1";
        QTest::newRow("Vout") << "Edit3"
                              << "Vout";
        QTest::newRow("Vout lower bound") << "Edit5"
                                          << "Vout lower bound";
        QTest::newRow("Vsense upper bound") << "Edit7"
                                            << "Vsense upper bound";
    }
    void fieldsNameTheirRoles() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        resivo::TForm1 form;
        QCOMPARE(form.findChild<QWidget *>(field)->accessibleName(), name);
    }

    void nothingVisibleChanges() {
        resivo::TForm1 form;
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("1"));
        QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
