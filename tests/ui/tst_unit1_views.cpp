#include "ui/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using resivo::TForm1;

class TestUnit1Views : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    template <class Widget = QWidget>
    Widget *Find(const char *name) {
        auto *widget = form->findChild<Widget *>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no component %s", name);
        }
        return widget;
    }

    void EnterSearchMode() { Find<QRadioButton>("RadioButton1")->click(); }
    void EnterForwardMode() { Find<QRadioButton>("RadioButton2")->click(); }
    void DoubleClick(const char *memoName) {
        QTest::mouseDClick(Find<QPlainTextEdit>(memoName)->viewport(), Qt::LeftButton);
    }
    void ExpectSearchLayout(int clientHeight) {
        QCOMPARE(form->size(), QSize(622, clientHeight));
        QCOMPARE(Find("Memo1")->geometry(), QRect(280, 88, 330, clientHeight - 176));
        QCOMPARE(Find("Panel2")->y(), clientHeight - 80);
    }

private Q_SLOTS:
    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void startStateIsTheForwardModeView() {
        QCOMPARE(form->pos(), QPoint(238, 140));
        QCOMPARE(form->size(), QSize(622, 266));
        QCOMPARE(form->windowTitle(), QStringLiteral("Resivo v1.3"));
        for (const char *name : {"Edit1", "Edit2", "Edit4", "Edit6", "Edit7"}) {
            QCOMPARE(Find<QLineEdit>(name)->text(), QStringLiteral("1"));
        }
        for (const char *name : {"Edit3", "Edit5", "Edit8"}) {
            QVERIFY(Find<QLineEdit>(name)->text().isEmpty());
        }
        QCOMPARE(Find<QComboBox>("ComboBox1")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("ComboBox2")->currentIndex(), -1);
        QVERIFY(Find<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(Find<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(!Find<QRadioButton>("RadioButton3")->isEnabled());
        QVERIFY(!Find<QRadioButton>("RadioButton4")->isEnabled());
        for (const char *name : {"Memo1", "Memo2", "Panel3", "Label18", "Label19"}) {
            QVERIFY2(Find(name)->isHidden(), name);
        }
        QVERIFY(Find("Panel1")->isVisible());
        QVERIFY(!form->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(form->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 20);
        QCOMPARE(form->focusWidget(), Find("Edit3"));
        QCOMPARE(Find<QPushButton>("Button1")->text(), QStringLiteral("计算"));
        QCOMPARE(Find<QPushButton>("Button2")->text(), QStringLiteral("关于"));
    }

    void componentGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Edit3") << "Edit3" << QRect(336, 24, 65, 25);
        QTest::newRow("Edit4") << "Edit4" << QRect(336, 56, 65, 25);
        QTest::newRow("Edit5") << "Edit5" << QRect(472, 24, 65, 25);
        QTest::newRow("Edit6") << "Edit6" << QRect(472, 56, 65, 25);
        QTest::newRow("Edit7") << "Edit7" << QRect(544, 56, 65, 25);
        QTest::newRow("Edit8") << "Edit8" << QRect(544, 24, 65, 25);
        QTest::newRow("Panel1") << "Panel1" << QRect(296, 96, 313, 81);
        QTest::newRow("Edit1") << "Edit1" << QRect(40, 8, 65, 25);
        QTest::newRow("Edit2") << "Edit2" << QRect(40, 48, 65, 25);
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(176, 10, 49, 21);
        QTest::newRow("ComboBox2") << "ComboBox2" << QRect(176, 50, 49, 21);
        QTest::newRow("Memo1") << "Memo1" << QRect(280, 88, 330, 120);
        QTest::newRow("Panel2") << "Panel2" << QRect(256, 184, 361, 73);
        QTest::newRow("Button1") << "Button1" << QRect(40, 8, 33, 57);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(80, 0, 185, 65);
        QTest::newRow("RadioButton2") << "RadioButton2" << QRect(8, 16, 169, 17);
        QTest::newRow("RadioButton1") << "RadioButton1" << QRect(8, 40, 169, 17);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(280, 0, 73, 65);
        QTest::newRow("RadioButton4") << "RadioButton4" << QRect(8, 40, 49, 17);
        QTest::newRow("RadioButton3") << "RadioButton3" << QRect(8, 16, 49, 17);
        QTest::newRow("Button2") << "Button2" << QRect(0, 8, 33, 57);
        QTest::newRow("Image10") << "Image10" << QRect(8, 8, 250, 194);
        QTest::newRow("Memo2") << "Memo2" << QRect(0, 0, 622, 266);
        QTest::newRow("Panel3") << "Panel3" << QRect(536, 8, 65, 25);
    }
    void componentGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(Find(name.toLatin1().constData())->geometry(), geometry);
    }

    void labelsSitWhereTheyArePlaced_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label5") << "Label5" << QPoint(296, 32) << "Vout= ";
        QTest::newRow("Label9") << "Label9" << QPoint(280, 64) << "Vsense= ";
        QTest::newRow("Label10") << "Label10" << QPoint(408, 24) << "V";
        QTest::newRow("Label11") << "Label11" << QPoint(408, 56) << "V";
        QTest::newRow("Label16") << "Label16" << QPoint(440, 32) << "范围 ";
        QTest::newRow("Label17") << "Label17" << QPoint(440, 64) << "范围 ";
        QTest::newRow("Label7") << "Label7" << QPoint(8, 14) << "R1= ";
        QTest::newRow("Label8") << "Label8" << QPoint(8, 52) << "R2= ";
        QTest::newRow("Label12") << "Label12" << QPoint(114, 48) << "Ω";
        QTest::newRow("Label13") << "Label13" << QPoint(114, 7) << "Ω";
        QTest::newRow("Label15") << "Label15" << QPoint(145, 16) << "精度 ";
        QTest::newRow("Label18") << "Label18" << QPoint(229, 16) << "←请选择精度！";
        QTest::newRow("Label20") << "Label20" << QPoint(145, 54) << "精度 ";
    }
    void labelsSitWhereTheyArePlaced() {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        auto *label = Find<QLabel>(name.toLatin1().constData());
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->size(), label->sizeHint());
    }

    void fontsAskForTheWindowsFaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Button1") << "Button1"
                                 << "宋体" << 10 << false;
        QTest::newRow("Button2") << "Button2"
                                 << "宋体" << 10 << false;
        QTest::newRow("RadioButton1") << "RadioButton1"
                                      << "宋体" << 9 << false;
        QTest::newRow("RadioButton3") << "RadioButton3"
                                      << "Times New Roman" << 9 << false;
        QTest::newRow("GroupBox2") << "GroupBox2"
                                   << "宋体" << 9 << false;
        QTest::newRow("Label5") << "Label5"
                                << "MS Serif" << 10 << true;
        QTest::newRow("Label11") << "Label11"
                                 << "Times New Roman" << 16 << true;
        QTest::newRow("Label12") << "Label12"
                                 << "Palatino Linotype" << 14 << true;
        QTest::newRow("Label18") << "Label18"
                                 << "宋体" << 10 << false;
        QTest::newRow("Memo1") << "Memo1"
                               << "PMingLiU" << 8 << false;
        QTest::newRow("Memo2") << "Memo2"
                               << "宋体" << 10 << false;
        QTest::newRow("Edit1") << "Edit1"
                               << "MS Sans Serif" << 8 << false;
    }
    void fontsAskForTheWindowsFaces() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, bold);
        const QFont font = Find(name.toLatin1().constData())->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), points);
        QCOMPARE(font.bold(), bold);
    }

    // A label drawn without merging shows only its own face, so that face must hold every
    // character of the text; where none does, the label keeps merging.
    void unmergedLabelsHoldEveryCharacter() {
        int unmerged = 0;
        for (QLabel *label : form->findChildren<QLabel *>()) {
            if ((label->font().styleStrategy() & QFont::NoFontMerging) == 0) {
                continue;
            }
            ++unmerged;
            const QFontMetrics metrics(label->font());
            for (const uint character : label->text().toUcs4()) {
                QVERIFY2(metrics.inFontUcs4(character),
                         qPrintable(label->objectName() + QLatin1Char(' ') +
                                    QString::number(character, 16)));
            }
        }
        QVERIFY(unmerged > 0);
    }

    void forwardModeKeepsItsClientSize_data() {
        QTest::addColumn<QSize>("dragged");
        QTest::newRow("wider and taller") << QSize(800, 400);
        QTest::newRow("narrower and lower") << QSize(300, 100);
        QTest::newRow("only taller") << QSize(622, 500);
    }
    void forwardModeKeepsItsClientSize() {
        QFETCH(QSize, dragged);
        form->resize(dragged);
        QCOMPARE(form->size(), QSize(622, 266));
    }

    void searchModeFollowsTheClientHeight_data() {
        QTest::addColumn<QSize>("dragged");
        QTest::addColumn<int>("clientHeight");
        QTest::newRow("taller") << QSize(622, 400) << 400;
        QTest::newRow("below the least height") << QSize(622, 250) << 296;
        QTest::newRow("wider and taller") << QSize(900, 350) << 350;
        QTest::newRow("narrower") << QSize(400, 296) << 296;
    }
    void searchModeFollowsTheClientHeight() {
        QFETCH(QSize, dragged);
        QFETCH(int, clientHeight);
        EnterSearchMode();
        ExpectSearchLayout(296);
        form->resize(dragged);
        ExpectSearchLayout(clientHeight);
    }

    void searchModeViewState() {
        EnterSearchMode();
        QVERIFY(Find("Panel1")->isHidden());
        QVERIFY(Find("Memo1")->isVisible());
        QVERIFY(Find<QPlainTextEdit>("Memo1")->isReadOnly());
        QVERIFY(Find("RadioButton3")->isEnabled());
        QVERIFY(Find("RadioButton4")->isEnabled());
        QVERIFY(Find<QRadioButton>("RadioButton3")->isChecked());
        EnterForwardMode();
        QCOMPARE(form->size(), QSize(622, 266));
        QCOMPARE(Find("Panel2")->y(), 184);
        QVERIFY(Find("Memo1")->isHidden());
        QVERIFY(Find("Panel1")->isVisible());
        QVERIFY(!Find("RadioButton3")->isEnabled());
    }

    void everyEntryIntoSearchModeSelectsFivePercent() {
        EnterSearchMode();
        Find<QRadioButton>("RadioButton4")->click();
        QVERIFY(!Find<QRadioButton>("RadioButton3")->isChecked());
        EnterForwardMode();
        EnterSearchMode();
        QVERIFY(Find<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(!Find<QRadioButton>("RadioButton4")->isChecked());
    }

    void referenceTableLetsTheWindowTakeAnySize_data() {
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<QSize>("dragged");
        QTest::addColumn<int>("clientHeightAfter");
        QTest::newRow("ForwardMode") << false << QSize(900, 500) << 266;
        QTest::newRow("SearchMode taller") << true << QSize(900, 500) << 500;
        QTest::newRow("SearchMode lower") << true << QSize(200, 120) << 296;
    }
    void referenceTableLetsTheWindowTakeAnySize() {
        QFETCH(bool, searchMode);
        QFETCH(QSize, dragged);
        QFETCH(int, clientHeightAfter);
        if (searchMode) {
            EnterSearchMode();
        }
        form->findChild<QAction *>(QStringLiteral("N1"))->trigger();
        QVERIFY(Find("Memo2")->isVisible());
        QVERIFY(Find("Panel3")->isVisible());
        form->resize(dragged);
        QCOMPARE(form->size(), dragged);
        QCOMPARE(Find("Memo2")->geometry(), QRect(QPoint(0, 0), dragged));

        DoubleClick("Memo2");
        QVERIFY(Find("Memo2")->isHidden());
        QVERIFY(Find("Panel3")->isHidden());
        QCOMPARE(form->size(), QSize(622, clientHeightAfter));
        if (searchMode) {
            ExpectSearchLayout(clientHeightAfter);
        }
    }

    void enlargedResultsViewAndBack() {
        EnterSearchMode();
        DoubleClick("Memo1");
        QCOMPARE(Find("Memo1")->geometry(), form->rect());
        QVERIFY(Find("Panel3")->isVisible());
        QVERIFY(Find("Panel2")->isHidden());
        QCOMPARE(resivo::SavedMemoBounds.Top, 88);
        QCOMPARE(resivo::SavedMemoBounds.Left, 280);
        QCOMPARE(resivo::SavedMemoBounds.Width, 330);
        QCOMPARE(resivo::SavedMemoBounds.Height, 120);

        form->resize(622, 500);
        QCOMPARE(Find("Memo1")->geometry(), form->rect());

        DoubleClick("Memo1");
        QVERIFY(Find("Panel3")->isHidden());
        QVERIFY(Find("Panel2")->isVisible());
        ExpectSearchLayout(500);
    }

    void referenceTableOverTheEnlargedView() {
        EnterSearchMode();
        DoubleClick("Memo1");
        form->findChild<QAction *>(QStringLiteral("N1"))->trigger();
        form->resize(1000, 700);
        DoubleClick("Memo2");
        QCOMPARE(form->size(), QSize(622, 700));
        QCOMPARE(Find("Memo1")->geometry(), form->rect());
        QVERIFY(Find("Panel3")->isVisible());
        QVERIFY(Find("Panel2")->isHidden());
    }

    void doubleClickOnTheHintPanelDoesNothing() {
        form->findChild<QAction *>(QStringLiteral("N1"))->trigger();
        QTest::mouseDClick(Find("Panel3"), Qt::LeftButton);
        QVERIFY(Find("Memo2")->isVisible());
        QVERIFY(Find("Panel3")->isVisible());
    }

    void popupMenuReplacesTheContextMenu_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("searchMode");
        QTest::newRow("Label7") << "Label7" << false;
        QTest::newRow("Label8") << "Label8" << false;
        QTest::newRow("Edit1") << "Edit1" << false;
        QTest::newRow("Edit2") << "Edit2" << false;
        QTest::newRow("Memo1") << "Memo1" << true;
    }
    void popupMenuReplacesTheContextMenu() {
        QFETCH(QString, owner);
        QFETCH(bool, searchMode);
        if (searchMode) {
            EnterSearchMode();
        }
        QWidget *widget = Find(owner.toLatin1().constData());
        QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
        auto *menu = form->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        Q_EMIT widget->customContextMenuRequested(QPoint(2, 2));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("显示标准电阻值表"));
        menu->actions().front()->trigger();
        menu->close();
        QVERIFY(Find("Memo2")->isVisible());
    }

    void keyboardFocusFollowsTheTabOrder() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const char *const expected[] = {"Edit3", "Edit5", "Edit8", "Edit4",    "Edit6",
                                        "Edit7", "Edit1", "Edit2", "ComboBox1"};
        QCOMPARE(QApplication::focusWidget(), Find(expected[0]));
        for (std::size_t i = 1; i < std::size(expected); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(expected[i]));
        }
    }

    // The box drawn alone, children left out, on the face colour: whatever is not face colour
    // is the box's own frame or caption.
    static QImage BoxAlone(QGroupBox *box) {
        QImage image(box->size(), QImage::Format_RGB32);
        image.fill(box->palette().color(QPalette::Window));
        box->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }
    static bool DrawnOn(const QImage &image, const QRect &area) {
        const QRgb face = image.pixel(image.width() / 2, image.height() / 2);
        const QRect clipped = area & image.rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                if (image.pixel(x, y) != face) {
                    return true;
                }
            }
        }
        return false;
    }

    void groupBoxFramesClearTheirButtons_data() {
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("captioned");
        for (const bool searchMode : {false, true}) {
            const char *mode = searchMode ? "SearchMode" : "ForwardMode";
            QTest::addRow("%s, GroupBox1", mode) << searchMode << "GroupBox1" << false;
            QTest::addRow("%s, GroupBox2", mode) << searchMode << "GroupBox2" << true;
        }
    }
    void groupBoxFramesClearTheirButtons() {
        QFETCH(bool, searchMode);
        QFETCH(QString, box);
        QFETCH(bool, captioned);
        if (searchMode) {
            EnterSearchMode();
        }
        auto *groupBox = Find<QGroupBox>(qPrintable(box));
        const QImage drawn = BoxAlone(groupBox);
        const auto children = groupBox->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QVERIFY(!children.isEmpty());
        for (const QWidget *child : children) {
            QVERIFY2(!DrawnOn(drawn, child->geometry()), qPrintable(child->objectName()));
        }
        // The top line, found at the right edge where no caption can be, runs through the
        // caption's height: the caption stands on it, ink above and below.
        const int column = drawn.width() - 4;
        int topLine = 0;
        while (topLine < drawn.height() && !DrawnOn(drawn, QRect(column, topLine, 1, 1))) {
            ++topLine;
        }
        QVERIFY(topLine > 0);
        QVERIFY(topLine < drawn.height() / 2);
        if (captioned) {
            const QRect captionColumns(8, 0, 24, drawn.height() / 2);
            QVERIFY(
                DrawnOn(drawn, captionColumns.intersected(QRect(0, 0, drawn.width(), topLine))));
            QVERIFY(DrawnOn(drawn, QRect(8, topLine + 2, 24, 4)));
        }
    }

    // The whole ring of tab stops in a mode, as Tab walks it.
    static QStringList TabRing(bool searchMode, bool onePercent) {
        if (!searchMode) {
            return {"Edit3", "Edit5",     "Edit8",     "Edit4",        "Edit6",   "Edit7",  "Edit1",
                    "Edit2", "ComboBox1", "ComboBox2", "RadioButton2", "Button1", "Button2"};
        }
        return {"Edit3",   "Edit5",        "Edit8",
                "Edit4",   "Edit6",        "Edit7",
                "Memo1",   "RadioButton1", onePercent ? "RadioButton4" : "RadioButton3",
                "Button1", "Button2"};
    }

    void tabReachesOnlyTheCheckedButtonOfEachGroup_data() {
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<bool>("onePercent");
        QTest::addColumn<QStringList>("ring");
        QTest::newRow("ForwardMode") << false << false << TabRing(false, false);
        QTest::newRow("SearchMode 5%") << true << false << TabRing(true, false);
        QTest::newRow("SearchMode 1%") << true << true << TabRing(true, true);
    }
    void tabReachesOnlyTheCheckedButtonOfEachGroup() {
        QFETCH(bool, searchMode);
        QFETCH(bool, onePercent);
        QFETCH(QStringList, ring);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (searchMode) {
            EnterSearchMode();
        }
        if (onePercent) {
            Find<QRadioButton>("RadioButton4")->click();
        }
        const qsizetype stops = ring.size();
        Find(qPrintable(ring.front()))->setFocus(Qt::OtherFocusReason);
        // Twice round, forward then backward: the ring closes on itself in both directions.
        for (qsizetype i = 1; i <= 2 * stops; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), ring.at(i % stops));
        }
        for (qsizetype i = 2 * stops - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), ring.at(i % stops));
        }
    }

    // Whatever has the focus, even a button that the keyboard could not have reached, the next
    // stop in either direction is the one after it in the ring of its mode.
    void tabFromAnyWidgetLandsOnATabStop_data() {
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("reached");
        QTest::newRow("unchecked mode, forward") << false << "RadioButton1" << false << "Button1";
        QTest::newRow("unchecked mode, backward") << false << "RadioButton1" << true << "ComboBox2";
        QTest::newRow("checked mode, backward") << false << "RadioButton2" << true << "ComboBox2";
        QTest::newRow("unchecked series, forward") << true << "RadioButton4" << false << "Button1";
        QTest::newRow("unchecked series, backward")
            << true << "RadioButton4" << true << "RadioButton1";
        QTest::newRow("unchecked mode before the series")
            << true << "RadioButton2" << false << "RadioButton3";
        QTest::newRow("into the series from behind") << true << "Button1" << true << "RadioButton3";
        QTest::newRow("into the modes from ahead") << true << "Memo1" << false << "RadioButton1";
    }
    void tabFromAnyWidgetLandsOnATabStop() {
        QFETCH(bool, searchMode);
        QFETCH(QString, focused);
        QFETCH(bool, backward);
        QFETCH(QString, reached);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (searchMode) {
            EnterSearchMode();
        }
        QWidget *start = Find(qPrintable(focused));
        start->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), reached);
    }

    // Qt hands the Tab focus of a group to whichever of its buttons last had the focus, checked
    // or not; the ring still enters each group at its checked button, in both directions.
    void tabReachesAGroupAfterItsUncheckedButtonHadTheFocus_data() {
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<QString>("unchecked");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("backward");
        struct Group {
            const char *name;
            bool searchMode;
            const char *unchecked;
            const char *checked;
        };
        const Group groups[] = {
            {"ForwardMode, modes", false, "RadioButton1", "RadioButton2"},
            {"SearchMode, modes", true, "RadioButton2", "RadioButton1"},
            {"SearchMode, series", true, "RadioButton4", "RadioButton3"},
        };
        for (const Group &group : groups) {
            for (const bool byMouse : {true, false}) {
                for (const bool backward : {false, true}) {
                    QTest::addRow("%s, %s, %s", group.name,
                                  byMouse ? "press dragged off" : "focus by program",
                                  backward ? "Shift+Tab" : "Tab")
                        << group.searchMode << group.unchecked << group.checked << byMouse
                        << backward;
                }
            }
        }
    }
    void tabReachesAGroupAfterItsUncheckedButtonHadTheFocus() {
        QFETCH(bool, searchMode);
        QFETCH(QString, unchecked);
        QFETCH(QString, checked);
        QFETCH(bool, byMouse);
        QFETCH(bool, backward);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (searchMode) {
            EnterSearchMode();
        }
        auto *button = Find<QRadioButton>(qPrintable(unchecked));
        if (byMouse) {
            const QPoint outside(button->width() + 40, button->height() / 2);
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            QTest::mouseMove(button, outside);
            QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
        } else {
            button->setFocus(Qt::OtherFocusReason);
        }
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(!button->isChecked());

        const QStringList ring = TabRing(searchMode, false);
        const qsizetype stops = ring.size();
        const qsizetype group = ring.indexOf(checked);
        const qsizetype step = backward ? stops - 1 : 1;
        for (qsizetype i = 1; i <= 2 * stops; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backward ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     ring.at((group + i * step) % stops));
        }
    }

    // The arrows move the choice inside a group; Tab then finds the newly checked button.
    void arrowKeysMoveTheChoiceInsideAGroup() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        EnterSearchMode();
        auto *fivePercent = Find<QRadioButton>("RadioButton3");
        auto *onePercent = Find<QRadioButton>("RadioButton4");
        fivePercent->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fivePercent, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), onePercent);
        QVERIFY(onePercent->isChecked());
        QTest::keyClick(onePercent, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find("Button1"));
        QTest::keyClick(Find("Button1"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), onePercent);

        QTest::keyClick(onePercent, Qt::Key_Tab, Qt::ShiftModifier);
        auto *searchMode = Find<QRadioButton>("RadioButton1");
        QCOMPARE(QApplication::focusWidget(), searchMode);
        QTest::keyClick(searchMode, Qt::Key_Up);
        QVERIFY(Find<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(Find("Panel1")->isVisible());
    }
};

QTEST_MAIN(TestUnit1Views)
#include "tst_unit1_views.moc"
