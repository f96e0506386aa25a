#include "ui/Unit3.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using resivo::TForm3;

namespace {

const QColor FaceColor(236, 233, 216);
const QString HistoryCaption = QStringLiteral("版本历史");
const QString DescriptionCaption = QStringLiteral("说明");

// Receives what the dialog hands to the desktop, in place of a browser or messenger.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QStringList links;

public slots:
    void open(const QUrl &url) { links << QString::fromUtf8(url.toEncoded()); }
};

// A picture whose resource failed to load renders fully transparent.
bool HasDrawing(const QImage &picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y).alpha() == 255) {
                return true;
            }
        }
    }
    return false;
}

QSet<QWidget *> VisibleTopLevels() {
    QSet<QWidget *> visible;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            visible.insert(widget);
        }
    }
    return visible;
}

} // namespace

class TestUnit3 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShowing();
    void components_data();
    void components();
    void contents();
    void tabOrder();
    void backgroundsShowFaceColor();
    void toggle_data();
    void toggle();
    void viewPersistsAcrossShowings_data();
    void viewPersistsAcrossShowings();
    void modalShowingEndsWithButton1();
    void settings();
    void chatLink();
    void pageLink();
    void linkWithoutHandler_data();
    void linkWithoutHandler();

private:
    template <typename Component>
    Component *Find(const char *name) const {
        auto *component = form->findChild<Component *>(QString::fromLatin1(name));
        if (component == nullptr) {
            qFatal("component %s missing", name);
        }
        return component;
    }
    void ShowAndWait();
    void PressButton2(int times);

    std::unique_ptr<TForm3> form;
    LinkRecorder recorder;
    QStringList registeredSchemes;
};

void TestUnit3::init() {
    form = std::make_unique<TForm3>();
    recorder.links.clear();
}

void TestUnit3::cleanup() {
    for (const QString &scheme : std::as_const(registeredSchemes)) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
    registeredSchemes.clear();
    form.reset();
}

void TestUnit3::ShowAndWait() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestUnit3::PressButton2(int times) {
    for (int press = 0; press < times; ++press) {
        Find<QPushButton>("Button2")->click();
    }
}

void TestUnit3::firstShowing() {
    QVERIFY(!form->isVisible());
    ShowAndWait();
    QCOMPARE(form->windowTitle(), QStringLiteral("关于"));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(450, 190));
    QCOMPARE(form->size(), QSize(230, 268));
    QCOMPARE(form->minimumSize(), QSize(230, 268));
    QCOMPARE(form->maximumSize(), QSize(230, 268));
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));

    QVERIFY(Find<QPlainTextEdit>("Memo1")->isVisible());
    QVERIFY(!Find<QListWidget>("ListBox1")->isVisible());
    QCOMPARE(Find<QPushButton>("Button2")->text(), HistoryCaption);
}

void TestUnit3::components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // an empty size: the label sizes itself to its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");

    const QString palatino = QStringLiteral("Palatino Linotype");
    const QString song = QStringLiteral("宋体");
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    QTest::newRow("Image1") << "Image1" << QRect(12, 12, 32, 32) << QString() << msSansSerif << 8;
    QTest::newRow("Label1") << "Label1" << QRect(56, 12, 0, 0) << "Resivo  v1.3" << palatino << 11;
    QTest::newRow("Label2") << "Label2" << QRect(57, 32, 0, 0) << "zadi         2007" << palatino
                            << 8;
    QTest::newRow("ListBox1") << "ListBox1" << QRect(12, 56, 205, 137) << QString()
                              << "Times New Roman" << 8;
    QTest::newRow("Memo1") << "Memo1" << QRect(12, 56, 205, 137) << QString() << palatino << 9;
    QTest::newRow("Button1") << "Button1" << QRect(144, 202, 75, 25) << "确定" << song << 10;
    QTest::newRow("Button2") << "Button2" << QRect(16, 202, 75, 25) << HistoryCaption << song << 10;
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(16, 232, 75, 25) << "Q我" << msSansSerif << 8;
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(144, 232, 75, 25) << "最新" << msSansSerif << 8;
}

void TestUnit3::components() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    ShowAndWait();

    auto *component = form->findChild<QWidget *>(name);
    QVERIFY(component != nullptr);
    QCOMPARE(component->parentWidget(), form.get());
    QCOMPARE(component->pos(), geometry.topLeft());
    QCOMPARE(component->size(), geometry.isEmpty() ? component->sizeHint() : geometry.size());
    QCOMPARE(component->font().family(), family);
    QCOMPARE(component->font().pointSize(), pointSize);
    if (auto *label = qobject_cast<QLabel *>(component); label != nullptr && !text.isNull()) {
        QCOMPARE(label->text(), text);
    }
    if (auto *button = qobject_cast<QPushButton *>(component); button != nullptr) {
        QCOMPARE(button->text(), text);
    }
}

void TestUnit3::contents() {
    const QStringList history{
        QStringLiteral("  v1.0                         2007.11.9"),
        QStringLiteral("  v1.2                         2007.11.13"),
        QStringLiteral("  v1.3                         2007.12.26"),
        QStringLiteral("  最后更新                2007.12.26"),
    };
    auto *listBox = Find<QListWidget>("ListBox1");
    QStringList items;
    for (int row = 0; row < listBox->count(); ++row) {
        items << listBox->item(row)->text();
    }
    QCOMPARE(items, history);
    QCOMPARE(listBox->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!listBox->isSortingEnabled());
    QVERIFY(listBox->font().fixedPitch());

    auto *memo = Find<QPlainTextEdit>("Memo1");
    QCOMPARE(memo->toPlainText(),
             QStringLiteral("这是一个帮助电源设计者快速计算反馈电阻的阻值的小工具，它只关注输出的"
                            "反馈。有些电路不适合，请不要盲目使用。\n"
                            "该工具计算出的电阻均是标准的电阻值。"));
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QImage icon = Find<QLabel>("Image1")->pixmap().toImage();
    QVERIFY(HasDrawing(icon));
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0); // the hand stands on a transparent ground
    for (const char *name : {"BitBtn1", "BitBtn2"}) {
        auto *button = Find<QPushButton>(name);
        QVERIFY2(HasDrawing(button->icon().pixmap(QSize(20, 20)).toImage()), name);
        QCOMPARE(button->iconSize(), QSize(20, 20));
    }
}

void TestUnit3::tabOrder() {
    const QStringList expected{"Button1", "ListBox1", "Memo1", "Button2", "BitBtn1", "BitBtn2"};
    QStringList chain;
    QWidget *widget = Find<QPushButton>("Button1");
    do {
        if (expected.contains(widget->objectName())) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != Find<QPushButton>("Button1"));
    QCOMPARE(chain, expected);
    QVERIFY(Find<QPlainTextEdit>("Memo1")->tabChangesFocus());
}

// What the user sees, not only what the palette says: Fusion must really paint the colour on the
// form and behind the texts of both views.
void TestUnit3::backgroundsShowFaceColor() {
    ShowAndWait();
    const QPoint formBackground(225, 40);
    const QPoint belowTheTexts(200, 185); // inside the shared rectangle, below any text
    QImage shot = form->grab().toImage();
    QCOMPARE(shot.pixelColor(formBackground), FaceColor);
    QCOMPARE(shot.pixelColor(belowTheTexts), FaceColor);

    PressButton2(1);
    shot = form->grab().toImage();
    QCOMPARE(shot.pixelColor(belowTheTexts), FaceColor);
}

void TestUnit3::toggle_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("historyShown");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("two") << 2 << false;
    QTest::newRow("three") << 3 << true;
}

void TestUnit3::toggle() {
    QFETCH(int, presses);
    QFETCH(bool, historyShown);
    ShowAndWait();
    PressButton2(presses);
    QCOMPARE(Find<QListWidget>("ListBox1")->isVisible(), historyShown);
    QCOMPARE(Find<QPlainTextEdit>("Memo1")->isVisible(), !historyShown);
    QCOMPARE(Find<QPushButton>("Button2")->text(),
             historyShown ? DescriptionCaption : HistoryCaption);
}

void TestUnit3::viewPersistsAcrossShowings_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Button1") << false;
    QTest::newRow("close box") << true;
}

void TestUnit3::viewPersistsAcrossShowings() {
    QFETCH(bool, byCloseBox);
    ShowAndWait();
    auto *memo = Find<QPlainTextEdit>("Memo1");
    auto *listBox = Find<QListWidget>("ListBox1");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" typed"));
    PressButton2(1);
    listBox->setCurrentRow(2);
    form->move(300, 120);

    const QPointer<TForm3> watch(form.get());
    if (byCloseBox) {
        form->close();
    } else {
        Find<QPushButton>("Button1")->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch != nullptr);
    QVERIFY(!form->isVisible());

    ShowAndWait();
    QCOMPARE(form->pos(), QPoint(300, 120));
    QVERIFY(listBox->isVisible());
    QCOMPARE(Find<QPushButton>("Button2")->text(), DescriptionCaption);
    QCOMPARE(listBox->currentRow(), 2);
    PressButton2(1);
    QVERIFY(memo->toPlainText().endsWith(QStringLiteral("标准的电阻值。 typed")));
}

// The main window's way: a modal showing that Button1 ends; the dialog survives it.
void TestUnit3::modalShowingEndsWithButton1() {
    bool wasModalAtItsPlace = false;
    QTimer::singleShot(0, form.get(), [this, &wasModalAtItsPlace] {
        wasModalAtItsPlace = QApplication::activeModalWidget() == form.get() &&
                             form->frameGeometry().topLeft() == QPoint(450, 190);
        Find<QPushButton>("Button1")->click();
    });
    form->exec();
    QVERIFY(wasModalAtItsPlace);
    QVERIFY(!form->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestUnit3::settings() {
    const QString number = TForm3::AuthorContactNumber();
    QVERIFY(!number.isEmpty());
    for (QChar digit : number) {
        QVERIFY2(digit >= u'0' && digit <= u'9', qPrintable(number));
    }
    const QUrl page(TForm3::AuthorPageUrl(), QUrl::StrictMode);
    QVERIFY2(page.isValid(), qPrintable(TForm3::AuthorPageUrl()));
    QVERIFY(page.scheme() == u"https" || page.scheme() == u"http");
}

void TestUnit3::chatLink() {
    const QString expected =
        QStringLiteral("tencent://Message/?menu=yes&exe=&uin=") + TForm3::AuthorContactNumber();
    QCOMPARE(TForm3::ChatLink(), expected);
    const QString handedOver =
        QStringLiteral("tencent://message/?menu=yes&exe=&uin=") + TForm3::AuthorContactNumber();

    QDesktopServices::setUrlHandler(QStringLiteral("tencent"), &recorder, "open");
    registeredSchemes << QStringLiteral("tencent");
    ShowAndWait();
    Find<QPushButton>("BitBtn1")->click();
    QCOMPARE(recorder.links, QStringList{handedOver});
}

void TestUnit3::pageLink() {
    const QString scheme = QUrl(TForm3::AuthorPageUrl()).scheme();
    QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    registeredSchemes << scheme;
    ShowAndWait();
    Find<QPushButton>("BitBtn2")->click();
    QCOMPARE(recorder.links, QStringList{TForm3::AuthorPageUrl()});
}

void TestUnit3::linkWithoutHandler_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("chat") << "BitBtn1";
    QTest::newRow("page") << "BitBtn2";
}

// The offscreen platform has no desktop to hand links to, which is the case to show here; on a
// real desktop the press would start a browser.
void TestUnit3::linkWithoutHandler() {
    QFETCH(QString, button);
    if (QGuiApplication::platformName() != u"offscreen") {
        QSKIP("needs a platform without a link handler");
    }
    ShowAndWait();
    PressButton2(1);
    Find<QListWidget>("ListBox1")->setCurrentRow(1);
    const QSet<QWidget *> visibleBefore = VisibleTopLevels();
    const QRect geometryBefore = form->frameGeometry();

    form->findChild<QPushButton *>(button)->click();
    QCoreApplication::processEvents();

    QCOMPARE(VisibleTopLevels(), visibleBefore);
    QVERIFY(form->findChildren<QMessageBox *>().isEmpty());
    QCOMPARE(form->frameGeometry(), geometryBefore);
    QCOMPARE(Find<QPushButton>("Button2")->text(), DescriptionCaption);
    QVERIFY(Find<QListWidget>("ListBox1")->isVisible());
    QCOMPARE(Find<QListWidget>("ListBox1")->currentRow(), 1);
}

QTEST_MAIN(TestUnit3)
#include "tst_unit3.moc"
