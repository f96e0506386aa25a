#include "ui/Unit1.h"

#include "ui/AccessibleTexts.h"
#include "ui/CaptionOnFrameGroupBox.h"
#include "ui/ClientAlignment.h"
#include "ui/Colors.h"
#include "ui/KeystrokeFilter.h"
#include "ui/ListingView.h"
#include "ui/ReferenceText.h"
#include "ui/ThreadM.h"
#include "ui/Unit3.h"

#include "calc/calc.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>
#include <QTimer>

#include <algorithm>
#include <string_view>

namespace resivo {

TForm1 *Form1 = nullptr;
MemoBounds SavedMemoBounds;

namespace {

constexpr int ClientWidth = 622;
constexpr int ForwardClientHeight = 266;
constexpr int SearchMinClientHeight = 296;
// Memo1 starts at Top 88 and leaves Panel2's 80 pixels below it.
constexpr int MemoHeightMargin = 176;
constexpr int Panel2BottomMargin = 80;
constexpr int Panel2ForwardTop = 184;
constexpr int Panel2SearchTop = 216;

template <class Widget>
Widget *Create(QWidget *parent, const char *name, QRect geometry) {
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// Sized to its text once FormCreate has given it its font: measuring text loads the font, and a
// face that never shows would cost the start-up its loading for nothing.
QLabel *CreateLabel(QWidget *parent, const char *name, QPoint position, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(position);
    return label;
}

QFont BoldFont(const char *family, int points) {
    QFont font(QString::fromUtf8(family), points);
    font.setBold(true);
    return font;
}

QFont PlainFont(const char *family, int points) {
    return QFont(QString::fromUtf8(family), points);
}

// A face that holds every character of the text needs no merging. Unmerged, Qt loads it once
// for all scripts instead of once for each, and each load of a family the machine lacks asks
// fontconfig again for that family's fallbacks. Where the face lacks a character the font stays
// merged, so the character is still drawn from another face.
QFont UnmergedWhereCovering(const QFont &font, const QString &text) {
    QFont unmerged = font;
    unmerged.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(unmerged);
    const QList<uint> characters = text.toUcs4();
    const bool covered =
        std::all_of(characters.begin(), characters.end(),
                    [&metrics](uint character) { return metrics.inFontUcs4(character); });
    return covered ? unmerged : font;
}

// Labels follow their font: a new font resizes them to their text again.
void SetLabelFont(QLabel *label, const QFont &font) {
    label->setFont(UnmergedWhereCovering(font, label->text()));
    label->adjustSize();
}

void SetFaceColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// In the words of the fields' roles, so a screen reader tells what each one holds.
constexpr AccessibleText MainWindowAccessibleTexts[] = {
    {"Edit1", "R1", "R1, resistance from the output to the sense node; may end in K for kilo-ohms"},
    {"Edit2", "R2", "R2, resistance from the sense node to ground; may end in K for kilo-ohms"},
    {"ComboBox1", "R1 precision", "Precision of R1: 5% or 1%"},
    {"ComboBox2", "R2 precision", "Precision of R2: 5% or 1%"},
    {"Edit3", "Vout",
     "Output voltage in volts: the result from a resistor pair, or the wanted output"},
    {"Edit5", "Vout lower bound",
     "Lowest output voltage in volts, or the lower end of the wanted window"},
    {"Edit8", "Vout upper bound",
     "Highest output voltage in volts, or the upper end of the wanted window"},
    {"Edit4", "Vsense", "Reference voltage at the sense pin, in volts"},
    {"Edit6", "Vsense lower bound", "Lowest reference voltage, in volts"},
    {"Edit7", "Vsense upper bound", "Highest reference voltage, in volts"},
    {"Memo1", "Results",
     "Resistor pairs whose worst-case output stays inside the window, or why none does"},
    {"Memo2", "Standard resistor values", "E24 and E96 values with their chip marking codes"},
    {"Button1", "Calculate", "Calculates; stops a running listing"},
    {"Button2", "About", "Shows the About dialog"},
    {"RadioButton2", "Output voltage from a resistor pair",
     "Mode: compute the output voltage of R1 and R2"},
    {"RadioButton1", "Resistor pairs from an output voltage",
     "Mode: list the standard pairs for a wanted output"},
    {"RadioButton3", "5% series", "Search the E24 values with 5% resistors"},
    {"RadioButton4", "1% series", "Search the E96 values with 1% resistors"},
    {"Image10", "Divider circuit",
     "R1 from the output to the sense pin, R2 from the sense pin to ground"},
    {"Panel3", "Double-click to return", "Double-click the table to go back"},
};

// Fields are coloured through Base, and drop-down lists through Button too, because the default
// style paints a closed drop-down list with the button colour.
void SetFieldColor(QWidget *field, const QColor &color) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    if (qobject_cast<QComboBox *>(field) != nullptr) {
        palette.setColor(QPalette::Button, color);
    }
    field->setPalette(palette);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , alignment_(new ClientAlignment(this))
    , listingView_(nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setFont(PlainFont("MS Sans Serif", 8));
    BuildComponents();
    SetTabOrder();
    ConnectEvents();
    FormCreate(this);
    AccessibleTexts::Apply(*this, MainWindowAccessibleTexts);
}

// The worker must have ended before the components it updates go.
TForm1::~TForm1() {
    if (worker_ != nullptr) {
        worker_->TerminateAndWaitDroppingUpdates();
    }
}

void TForm1::BuildComponents() {
    BuildTopFields();
    BuildPanel1();
    BuildMemos();
    BuildPanel2();
    BuildOverlays();
}

void TForm1::BuildTopFields() {
    Label5 = CreateLabel(this, "Label5", {296, 32}, QStringLiteral("Vout= "));
    Label9 = CreateLabel(this, "Label9", {280, 64}, QStringLiteral("Vsense= "));
    Label10 = CreateLabel(this, "Label10", {408, 24}, QStringLiteral("V"));
    Label11 = CreateLabel(this, "Label11", {408, 56}, QStringLiteral("V"));
    Label16 = CreateLabel(this, "Label16", {440, 32}, QStringLiteral("范围 "));
    Label17 = CreateLabel(this, "Label17", {440, 64}, QStringLiteral("范围 "));

    Image10 = Create<QSvgWidget>(this, "Image10", {8, 8, 250, 194});
    Image10->load(QStringLiteral(":/circuit.svg"));

    Edit3 = Create<QLineEdit>(this, "Edit3", {336, 24, 65, 25});
    Edit4 = Create<QLineEdit>(this, "Edit4", {336, 56, 65, 25});
    Edit5 = Create<QLineEdit>(this, "Edit5", {472, 24, 65, 25});
    Edit6 = Create<QLineEdit>(this, "Edit6", {472, 56, 65, 25});
    Edit7 = Create<QLineEdit>(this, "Edit7", {544, 56, 65, 25});
    Edit8 = Create<QLineEdit>(this, "Edit8", {544, 24, 65, 25});
    Edit4->setText(QStringLiteral("1"));
    Edit6->setText(QStringLiteral("1"));
    Edit7->setText(QStringLiteral("1"));
}

void TForm1::BuildPanel1() {
    Panel1 = Create<QFrame>(this, "Panel1", {296, 96, 313, 81});
    Panel1->setFrameShape(QFrame::NoFrame);

    Label7 = CreateLabel(Panel1, "Label7", {8, 14}, QStringLiteral("R1= "));
    Label8 = CreateLabel(Panel1, "Label8", {8, 52}, QStringLiteral("R2= "));
    Label12 = CreateLabel(Panel1, "Label12", {114, 48}, QStringLiteral("Ω"));
    Label13 = CreateLabel(Panel1, "Label13", {114, 7}, QStringLiteral("Ω"));
    Label15 = CreateLabel(Panel1, "Label15", {145, 16}, QStringLiteral("精度 "));
    const QString prompt = QStringLiteral("←请选择精度！");
    Label18 = CreateLabel(Panel1, "Label18", {229, 16}, prompt);
    Label19 = CreateLabel(Panel1, "Label19", {229, 54}, prompt);
    for (QLabel *label : {Label18, Label19}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Colors::PromptText());
        label->setPalette(palette);
    }
    Label20 = CreateLabel(Panel1, "Label20", {145, 54}, QStringLiteral("精度 "));

    Edit1 = Create<QLineEdit>(Panel1, "Edit1", {40, 8, 65, 25});
    Edit2 = Create<QLineEdit>(Panel1, "Edit2", {40, 48, 65, 25});
    Edit1->setText(QStringLiteral("1"));
    Edit2->setText(QStringLiteral("1"));

    ComboBox1 = Create<QComboBox>(Panel1, "ComboBox1", {176, 10, 49, 21});
    ComboBox2 = Create<QComboBox>(Panel1, "ComboBox2", {176, 50, 49, 21});
    for (QComboBox *box : {ComboBox1, ComboBox2}) {
        box->addItems({QStringLiteral("5%"), QStringLiteral("1%")});
        box->setCurrentIndex(-1);
    }
}

void TForm1::BuildMemos() {
    Memo1 = Create<QPlainTextEdit>(this, "Memo1", {-192, 48, 329, 121});
    Memo1->setFont(PlainFont("PMingLiU", 8));
    Memo1->setReadOnly(true);
    // Nothing the user can undo ever reaches a read-only view; a listing would otherwise keep
    // an undo step for every insertion.
    Memo1->setUndoRedoEnabled(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listingView_ = new ListingView(Memo1);
}

void TForm1::BuildPanel2() {
    Panel2 = Create<QFrame>(this, "Panel2", {256, 192, 361, 73});
    Panel2->setFrameShape(QFrame::NoFrame);

    Button1 = Create<QPushButton>(Panel2, "Button1", {40, 8, 33, 57});
    Button1->setText(QStringLiteral("计算"));

    GroupBox1 = Create<CaptionOnFrameGroupBox>(Panel2, "GroupBox1", {80, 0, 185, 65});
    RadioButton2 = Create<QRadioButton>(GroupBox1, "RadioButton2", {8, 16, 169, 17});
    RadioButton2->setText(QStringLiteral("由电阻组合得到输出电压"));
    RadioButton2->setChecked(true);
    RadioButton1 = Create<QRadioButton>(GroupBox1, "RadioButton1", {8, 40, 169, 17});
    RadioButton1->setText(QStringLiteral("由输出电压得到电阻组合"));

    GroupBox2 = Create<CaptionOnFrameGroupBox>(Panel2, "GroupBox2", {280, 0, 73, 65});
    GroupBox2->setTitle(QStringLiteral("电阻精度"));
    RadioButton4 = Create<QRadioButton>(GroupBox2, "RadioButton4", {8, 40, 49, 17});
    RadioButton4->setText(QStringLiteral("1%"));
    RadioButton4->setEnabled(false);
    RadioButton3 = Create<QRadioButton>(GroupBox2, "RadioButton3", {8, 16, 49, 17});
    RadioButton3->setText(QStringLiteral("5%"));
    RadioButton3->setEnabled(false);
    RadioButton3->setChecked(true);

    Button2 = Create<QPushButton>(Panel2, "Button2", {0, 8, 33, 57});
    Button2->setText(QStringLiteral("关于"));
}

void TForm1::BuildOverlays() {
    Memo2 = Create<QPlainTextEdit>(this, "Memo2", {16, 176, 161, 105});
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setUndoRedoEnabled(false);
    Memo2->setPlainText(StandardResistanceReferenceText());

    Panel3 = Create<QLabel>(this, "Panel3", {536, 8, 65, 25});
    Panel3->setText(QStringLiteral("双击返回"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setLineWidth(1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("显示标准电阻值表"));
    N1->setObjectName(QStringLiteral("N1"));
}

void TForm1::SetTabOrder() {
    const QWidget *const chain[] = {Edit3,   Edit5,        Edit8,        Edit4,        Edit6,
                                    Edit7,   Edit1,        Edit2,        ComboBox1,    ComboBox2,
                                    Memo1,   RadioButton1, RadioButton2, RadioButton4, RadioButton3,
                                    Button1, Button2,      Memo2};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        setTabOrder(const_cast<QWidget *>(chain[i - 1]), const_cast<QWidget *>(chain[i]));
    }
    Panel3->setFocusPolicy(Qt::NoFocus);
}

void TForm1::ConnectEvents() {
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox1); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(ComboBox2); });
    connect(RadioButton2, &QRadioButton::toggled, this,
            [this] { RadioButton2Click(RadioButton2); });
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this] { RadioButton1Click(RadioButton1); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(N1); });

    for (QLineEdit *field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
        field->installEventFilter(this);
        // An input method would compose text past the filters, and a drop is no typing either.
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        field->setAcceptDrops(false);
    }
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    Memo2->viewport()->installEventFilter(this);

    for (QWidget *owner : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8),
                           static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(Memo1)}) {
        AttachPopupMenu(owner);
    }
}

void TForm1::AttachPopupMenu(QWidget *owner) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates.
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(owner);
    QWidget *positionBase = scrollArea != nullptr ? scrollArea->viewport() : owner;
    connect(owner, &QWidget::customContextMenuRequested, this, [this, positionBase](QPoint pos) {
        PopupMenu1->popup(positionBase->mapToGlobal(pos));
    });
}

void TForm1::FormCreate(QObject *) {
    for (QWidget *face : {static_cast<QWidget *>(this), static_cast<QWidget *>(Panel1),
                          static_cast<QWidget *>(Panel2), static_cast<QWidget *>(GroupBox1),
                          static_cast<QWidget *>(GroupBox2)}) {
        SetFaceColor(face, Colors::FaceColor());
    }
    for (QWidget *field : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4),
                           static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit6),
                           static_cast<QWidget *>(Edit7), static_cast<QWidget *>(Edit8),
                           static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                           static_cast<QWidget *>(Memo1)}) {
        SetFieldColor(field, Colors::White());
    }
    setWindowTitle(QStringLiteral("Resivo v1.3"));
    for (QWidget *hidden : {static_cast<QWidget *>(Label18), static_cast<QWidget *>(Label19),
                            static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2)}) {
        hidden->hide();
    }
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(true);
    alignment_->SetFillsClient(Memo2, true);
    Memo2->setReadOnly(true);

    move(238, 140);
    resize(ClientWidth, ForwardClientHeight);
    Memo1->setGeometry(280, 88, 330, 120);
    Panel2->move(256, Panel2ForwardTop);
    Image10->move(8, 8);

    Button1->setFont(PlainFont("宋体", 10));
    Button2->setFont(PlainFont("宋体", 10));
    RadioButton1->setFont(PlainFont("宋体", 9));
    RadioButton2->setFont(PlainFont("宋体", 9));
    RadioButton3->setFont(PlainFont("Times New Roman", 9));
    RadioButton4->setFont(PlainFont("Times New Roman", 9));
    GroupBox2->setFont(PlainFont("宋体", 9));
    SetLabelFont(Label5, BoldFont("MS Serif", 10));
    SetLabelFont(Label9, BoldFont("MS Serif", 10));
    SetLabelFont(Label10, BoldFont("Times New Roman", 16));
    SetLabelFont(Label11, BoldFont("Times New Roman", 16));
    for (QLabel *label : {Label16, Label17, Label15, Label18, Label19, Label20}) {
        SetLabelFont(label, PlainFont("宋体", 10));
    }
    SetLabelFont(Label12, BoldFont("Palatino Linotype", 14));
    SetLabelFont(Label13, BoldFont("Palatino Linotype", 14));
    SetLabelFont(Label7, BoldFont("MS Serif", 10));
    SetLabelFont(Label8, BoldFont("MS Serif", 10));
    Memo2->setFont(PlainFont("宋体", 10));
    // Eight average characters per tab stop: the widest field is five characters, or two
    // double-width ones in the column heads, so every column starts at a stop.
    Memo2->setTabStopDistance(QFontMetricsF(Memo2->font()).averageCharWidth() * 8);

    SetFaceColor(Panel3, Colors::HintPanel());
    Panel3->hide();

    ApplySizeConstraints();
    Edit3->setFocus();
}

bool TForm1::ReferenceTableShown() const {
    return !Memo2->isHidden();
}

bool TForm1::Memo1Enlarged() const {
    return alignment_->FillsClient(Memo1);
}

// The window manager enforces these while the user drags; FormResize puts back whatever a
// platform lets through anyway.
void TForm1::ApplySizeConstraints() {
    if (ReferenceTableShown()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (RadioButton2->isChecked()) {
        setFixedSize(ClientWidth, ForwardClientHeight);
    } else {
        setMinimumSize(ClientWidth, SearchMinClientHeight);
        setMaximumSize(ClientWidth, QWIDGETSIZE_MAX);
    }
}

void TForm1::ForceClientSize(int width, int height) {
    if (size() != QSize(width, height)) {
        resize(width, height);
    }
}

void TForm1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize(this);
}

void TForm1::FormResize(QObject *) {
    if (ReferenceTableShown()) {
        return;
    }
    if (width() != ClientWidth) {
        ForceClientSize(ClientWidth, height());
    }
    if (RadioButton2->isChecked()) {
        ForceClientSize(ClientWidth, ForwardClientHeight);
        return;
    }
    if (height() < SearchMinClientHeight) {
        ForceClientSize(ClientWidth, SearchMinClientHeight);
    }
    if (!Memo1Enlarged()) {
        Memo1->resize(Memo1->width(), height() - MemoHeightMargin);
    }
    Panel2->move(Panel2->x(), height() - Panel2BottomMargin);
}

void TForm1::RadioButton2Click(QObject *) {
    if (!RadioButton2->isChecked()) {
        return;
    }
    Memo1->hide();
    Panel1->show();
    RadioButton3->setEnabled(false);
    RadioButton4->setEnabled(false);
    Panel2->move(Panel2->x(), Panel2ForwardTop);
    ApplySizeConstraints();
    ForceClientSize(ClientWidth, ForwardClientHeight);
    SetFieldColor(Edit3, Colors::White());
    SetFieldColor(Edit5, Colors::White());
    SetFieldColor(Edit8, Colors::White());
}

void TForm1::RadioButton1Click(QObject *) {
    if (!RadioButton1->isChecked()) {
        return;
    }
    Panel1->hide();
    Memo1->show();
    Memo1->setReadOnly(true);
    RadioButton3->setEnabled(true);
    RadioButton4->setEnabled(true);
    RadioButton3->setChecked(true);
    SetFieldColor(Edit5, Colors::White());
    SetFieldColor(Edit8, Colors::White());
    Panel2->move(Panel2->x(), Panel2SearchTop);
    ApplySizeConstraints();
    ForceClientSize(ClientWidth, SearchMinClientHeight);
    FormResize(this);
}

void TForm1::N1Click(QObject *) {
    Memo2->show();
    Panel3->show();
    Panel3->raise();
    ApplySizeConstraints();
}

void TForm1::Memo2DblClick(QObject *) {
    Memo2->hide();
    // Stands in for the outer width 700, which only served to run the size rules again.
    ApplySizeConstraints();
    FormResize(this);
    if (!Memo1Enlarged()) {
        Panel3->hide();
    }
}

void TForm1::Memo1DblClick(QObject *) {
    if (!Memo1Enlarged()) {
        Panel2->hide();
        SavedMemoBounds = {Memo1->y(), Memo1->x(), Memo1->height(), Memo1->width()};
        alignment_->SetFillsClient(Memo1, true);
        Panel3->show();
        Panel3->raise();
        return;
    }
    alignment_->SetFillsClient(Memo1, false);
    Memo1->setGeometry(SavedMemoBounds.Left, SavedMemoBounds.Top, SavedMemoBounds.Width,
                       SavedMemoBounds.Height);
    Panel3->hide();
    Panel2->show();
    // Stands in for the outer width 0: the size rules give Memo1 its height for the current
    // client height again.
    ApplySizeConstraints();
    FormResize(this);
}

void TForm1::Button2Click(QObject *) {
    if (Form3 != nullptr) {
        Form3->exec();
    }
}

namespace {

QString FieldText(const QLineEdit *field) {
    return field->text();
}

double NumberIn(const QLineEdit *field) {
    return TextToNumber(FieldText(field).toStdString());
}

double ResistanceIn(const QLineEdit *field) {
    return ParseResistance(FieldText(field).toStdString());
}

Precision PrecisionChosenIn(const QComboBox *box) {
    return box->currentIndex() == 1 ? Precision::Percent1 : Precision::Percent5;
}

} // namespace

void TForm1::Button1Click(QObject *) {
    // First on every press: an emptied list is also what ends a running listing.
    CombinationList.Clear();
    if (RadioButton2->isChecked()) {
        RunForwardMode();
    } else if (ListingRunning()) {
        StopListing();
    } else {
        RunSearchMode();
    }
}

void TForm1::MarkFilled(QLineEdit *field, CommandFlags &flags, CommandFlags::Filled bit) {
    const bool filled = !FieldText(field).isEmpty();
    SetFieldColor(field, filled ? Colors::White() : Colors::WarnColor());
    flags.SetFilled(bit, filled);
}

void TForm1::MarkCheck(QLineEdit *field, CommandFlags &flags, CommandFlags::Check bit,
                       bool passed) {
    SetFieldColor(field, passed ? Colors::White() : Colors::WarnColor());
    flags.SetCheck(bit, passed);
}

void TForm1::MarkPrecisionChosen(QComboBox *box, QLabel *prompt, CommandFlags &flags,
                                 CommandFlags::Check bit) {
    const bool chosen = box->currentIndex() != -1;
    if (!chosen) {
        SetFieldColor(box, Colors::WarnColor());
        prompt->show();
    }
    flags.SetCheck(bit, chosen);
}

void TForm1::RunForwardMode() {
    CommandFlags flags;
    MarkFilled(Edit1, flags, CommandFlags::R1Filled);
    MarkFilled(Edit2, flags, CommandFlags::R2Filled);
    MarkFilled(Edit4, flags, CommandFlags::VsenseFilled);
    MarkFilled(Edit6, flags, CommandFlags::VsenseMinFilled);
    MarkFilled(Edit7, flags, CommandFlags::VsenseMaxFilled);
    if (!flags.AllFilled()) {
        return;
    }
    const double r1 = ResistanceIn(Edit1);
    const double r2 = ResistanceIn(Edit2);
    const double vsense = NumberIn(Edit4);
    const double vsenseMin = NumberIn(Edit6);
    const double vsenseMax = NumberIn(Edit7);

    // Shown before any verdict: the nominal output does not depend on them.
    Edit3->setText(QString::fromStdString(FormatVolts(NominalOutputVoltage(r1, r2, vsense))));

    MarkCheck(Edit6, flags, CommandFlags::VsenseMinHolds, LowerBoundHolds(vsenseMin, vsense));
    MarkCheck(Edit7, flags, CommandFlags::VsenseMaxHolds, UpperBoundHolds(vsenseMax, vsense));
    MarkPrecisionChosen(ComboBox1, Label18, flags, CommandFlags::R1PrecisionChosen);
    MarkPrecisionChosen(ComboBox2, Label19, flags, CommandFlags::R2PrecisionChosen);

    if (!flags.AllPassed()) {
        for (QLineEdit *rangeField : {Edit5, Edit8}) {
            rangeField->clear();
            SetFieldColor(rangeField, Colors::Silver());
        }
        return;
    }
    SetFieldColor(Edit5, Colors::White());
    SetFieldColor(Edit8, Colors::White());
    const OutputVoltageRange range = OutputVoltageRangeOf(
        r1, r2, vsenseMin, vsenseMax, PrecisionChosenIn(ComboBox1), PrecisionChosenIn(ComboBox2));
    Edit5->setText(QString::fromStdString(FormatVolts(range.VoutMin)));
    Edit8->setText(QString::fromStdString(FormatVolts(range.VoutMax)));
}

void TForm1::RunSearchMode() {
    CommandFlags flags;
    MarkFilled(Edit3, flags, CommandFlags::VoutFilled);
    MarkFilled(Edit4, flags, CommandFlags::VsenseFilled);
    MarkFilled(Edit5, flags, CommandFlags::VoutMinFilled);
    MarkFilled(Edit6, flags, CommandFlags::VsenseMinFilled);
    MarkFilled(Edit7, flags, CommandFlags::VsenseMaxFilled);
    MarkFilled(Edit8, flags, CommandFlags::VoutMaxFilled);
    if (!flags.AllFilled()) {
        return;
    }
    const double vout = NumberIn(Edit3);
    const double vsense = NumberIn(Edit4);
    const double voutMin = NumberIn(Edit5);
    const double voutMax = NumberIn(Edit8);
    const double vsenseMin = NumberIn(Edit6);
    const double vsenseMax = NumberIn(Edit7);

    MarkCheck(Edit5, flags, CommandFlags::VoutMinHolds, LowerBoundHolds(voutMin, vout));
    MarkCheck(Edit8, flags, CommandFlags::VoutMaxHolds, UpperBoundHolds(voutMax, vout));
    MarkCheck(Edit6, flags, CommandFlags::VsenseMinHolds, LowerBoundHolds(vsenseMin, vsense));
    MarkCheck(Edit7, flags, CommandFlags::VsenseMaxHolds, UpperBoundHolds(vsenseMax, vsense));
    if (!flags.AllPassed()) {
        return;
    }

    // A stopped worker may still be writing its last line from the list we are about to refill.
    FinishStoppedListing();
    const Precision series = RadioButton4->isChecked() ? Precision::Percent1 : Precision::Percent5;
    SearchCombinations({voutMin, voutMax, vsense, vsenseMin, vsenseMax}, series);

    Memo1->setEnabled(false);
    QFont listingFont = Memo1->font();
    listingFont.setPointSize(8);
    listingFont.setFamily(QStringLiteral("PMingLiU"));
    Memo1->setFont(listingFont);

    if (CombinationList.count.load(std::memory_order_acquire) == 0) {
        ShowNoCombinationMessage();
        return;
    }
    Memo1->clear();
    SetListingControlsEnabled(false);
    StartListing();
}

// The message stays readable and Memo1 usable: nothing runs that would own it.
void TForm1::ShowNoCombinationMessage() {
    Memo1->setPlainText(
        RadioButton4->isChecked()
            ? QStringLiteral("没有合适的电阻组合,要不把输出电压范围放宽一点试下?")
            : QStringLiteral("没有合适的电阻组合,要不把输出电压范围放宽一点或把电阻精"
                             "度换成1%试下?"));
    Memo1->setEnabled(true);
}

void TForm1::SetListingControlsEnabled(bool enabled) {
    for (QWidget *control :
         {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
          static_cast<QWidget *>(RadioButton3), static_cast<QWidget *>(RadioButton4),
          static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit6),
          static_cast<QWidget *>(Edit7), static_cast<QWidget *>(Edit3),
          static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit8)}) {
        control->setEnabled(enabled);
    }
}

// Decided by the listing's state, not by Button1's caption, which the worker only sets once it
// runs: a press in between is a stop too. Once the closing steps are done the listing is over,
// even while its thread is still on its way out.
bool TForm1::ListingRunning() const {
    return listingRunning_ && worker_ != nullptr && !worker_->Terminated();
}

void TForm1::StopListing() {
    listingRunning_ = false;
    listingView_->Flush();
    Button1->setText(QStringLiteral("计算"));
    worker_->Terminate();
    SetListingControlsEnabled(true);
}

void TForm1::FinishStoppedListing() {
    if (worker_ != nullptr) {
        worker_->WaitForEndCarryingOutUpdates();
        worker_.reset();
    }
}

// A worker whose thread cannot be created never runs its closing steps: they are run here before
// the error goes on to the error box, so every control comes back and the next press searches.
void TForm1::StartListing() {
    FinishStoppedListing();
    listingView_->Begin();
    listingRunning_ = true;
    try {
        worker_ = std::make_unique<ThreadM>(*this);
    } catch (...) {
        ListingEnded();
        throw;
    }
}

// A stop pressed before the worker's first update arrived has already given the caption back.
void TForm1::ListingStarted() {
    if (listingRunning_) {
        Button1->setText(QStringLiteral("停止"));
    }
}

void TForm1::AppendListingLine(QString line) {
    listingView_->Append(std::move(line));
}

// After a stop the user may have chosen ForwardMode already, whose view keeps the series
// choice disabled.
void TForm1::ListingEnded() {
    listingRunning_ = false;
    listingView_->End();
    Button1->setText(QStringLiteral("计算"));
    SetListingControlsEnabled(true);
    if (RadioButton2->isChecked()) {
        RadioButton3->setEnabled(false);
        RadioButton4->setEnabled(false);
    }
    Memo1->setEnabled(true);
}

// Stops a running listing and waits for its worker before the window and its components go;
// the worker's remaining updates are dropped so the wait cannot block on one, and the closing
// steps it could not hand over are carried out here.
void TForm1::closeEvent(QCloseEvent *event) {
    if (worker_ != nullptr && !worker_->Ended()) {
        CombinationList.Clear();
        worker_->TerminateAndWaitDroppingUpdates();
        ListingEnded();
    }
    event->accept();
}

void TForm1::ComboBox1Change(QObject *) {
    if (ComboBox1->currentIndex() != -1) {
        Label18->hide();
        SetFieldColor(ComboBox1, Colors::White());
    }
}

void TForm1::ComboBox2Change(QObject *) {
    if (ComboBox2->currentIndex() != -1) {
        Label19->hide();
        SetFieldColor(ComboBox2, Colors::White());
    }
}

namespace {

constexpr std::string_view VersionWord = "version";
constexpr std::string_view AuthorWord = "auther";
constexpr std::string_view BobbingWord = "joke";
constexpr QStringView VersionLine = u"version 1.3 (2007-12-26)";
constexpr QStringView AuthorLine = u"auther   zadi";
// Button1 reads so only while no listing runs, and a running listing owns Memo1's text.
constexpr QStringView IdleCaption = u"计算";

// The index of the first selected character, or the caret when nothing is selected.
std::size_t SelStart(const QLineEdit &field) {
    return static_cast<std::size_t>(field.hasSelectedText() ? field.selectionStart()
                                                            : field.cursorPosition());
}

// The rules read one 8-bit character per caret unit; characters beyond Latin-1 become "?".
struct RuleText {
    explicit RuleText(const QLineEdit &field)
        : bytes(field.text().toLatin1()) {}
    std::string_view View() const {
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }
    QByteArray bytes;
};

QChar ResistanceRuleOn(const QLineEdit &field, QChar key) {
    return QChar(
        KeystrokeFilter::ResistanceRule(key.unicode(), RuleText(field).View(), SelStart(field)));
}

QChar VoltageRuleOn(const QLineEdit &field, QChar key) {
    return QChar(
        KeystrokeFilter::VoltageRule(key.unicode(), RuleText(field).View(), SelStart(field)));
}

QChar OutputRuleOn(const QLineEdit &field, QChar key, bool searchMode) {
    return QChar(KeystrokeFilter::OutputRule(key.unicode(), RuleText(field).View(), SelStart(field),
                                             searchMode));
}

// Both lines come in the same face, which stays until a listing sets its own again.
void ShowMemoLine(QPlainTextEdit &memo, QStringView line) {
    QFont font = memo.font();
    font.setPointSize(10);
    font.setFamily(QStringLiteral("宋体"));
    memo.setFont(font);
    memo.setPlainText(line.toString());
}

} // namespace

void TForm1::TrackQuit(QuitTracker &tracker, QChar Key) {
    if (tracker.Step(Key.unicode())) {
        // Queued, so the handler that saw the word finishes before the window goes.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TForm1::Edit1KeyPress(QObject *, QChar &Key) {
    Key = ResistanceRuleOn(*Edit1, Key);
}

void TForm1::Edit2KeyPress(QObject *, QChar &Key) {
    Key = ResistanceRuleOn(*Edit2, Key);
}

void TForm1::Edit4KeyPress(QObject *, QChar &Key) {
    Key = VoltageRuleOn(*Edit4, Key);
}

void TForm1::Edit6KeyPress(QObject *, QChar &Key) {
    Key = VoltageRuleOn(*Edit6, Key);
}

void TForm1::Edit7KeyPress(QObject *, QChar &Key) {
    Key = VoltageRuleOn(*Edit7, Key);
}

void TForm1::Edit3KeyPress(QObject *, QChar &Key) {
    TrackQuit(edit3Quit_, Key);
    Key = OutputRuleOn(*Edit3, Key, RadioButton1->isChecked());
}

void TForm1::Edit5KeyPress(QObject *, QChar &Key) {
    TrackQuit(edit5Quit_, Key);
    Key = OutputRuleOn(*Edit5, Key, RadioButton1->isChecked());
}

void TForm1::Edit8KeyPress(QObject *, QChar &Key) {
    TrackQuit(edit8Quit_, Key);
    Key = OutputRuleOn(*Edit8, Key, RadioButton1->isChecked());
}

// Memo1 is read-only: the character goes on unchanged, only the trackers follow it.
void TForm1::Memo1KeyPress(QObject *, QChar &Key) {
    TrackQuit(memo1Quit_, Key);
    memo1Keywords_.Step(Key.unicode());
    const std::string_view word = memo1Keywords_.Word();
    if (Button1->text() == IdleCaption) {
        if (word == VersionWord) {
            ShowMemoLine(*Memo1, VersionLine);
        }
        if (word == AuthorWord) {
            ShowMemoLine(*Memo1, AuthorLine);
        }
    }
    if (word == BobbingWord) {
        if (Timer1->isActive()) {
            Timer1->stop();
        } else {
            Timer1->start();
        }
    }
}

void TForm1::Timer1Timer(QObject *) {
    move(x(), bob_.NextTop());
}

TForm1::KeyPressHandler TForm1::KeyPressHandlerOf(const QObject *field) const {
    const std::pair<const QObject *, KeyPressHandler> handlers[] = {
        {Edit1, &TForm1::Edit1KeyPress}, {Edit2, &TForm1::Edit2KeyPress},
        {Edit3, &TForm1::Edit3KeyPress}, {Edit4, &TForm1::Edit4KeyPress},
        {Edit5, &TForm1::Edit5KeyPress}, {Edit6, &TForm1::Edit6KeyPress},
        {Edit7, &TForm1::Edit7KeyPress}, {Edit8, &TForm1::Edit8KeyPress},
        {Memo1, &TForm1::Memo1KeyPress},
    };
    for (const auto &[owner, handler] : handlers) {
        if (owner == field) {
            return handler;
        }
    }
    return nullptr;
}

namespace {

// The characters a key press types, as the key-press handlers see them: Ctrl with a letter types
// the matching control character (Ctrl+C is 3, Ctrl+V 22), Backspace types 8. Tab moves the
// focus before any field sees it, and keys without a character type nothing. Delete is an
// editing key like the arrows, although X11 gives it the text DEL (127).
QString TypedCharacters(const QKeyEvent &event) {
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) {
        return {};
    }
    if (key == Qt::Key_Backspace) {
        return QString(QChar(KeystrokeFilter::Backspace));
    }
    if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QString(QChar(key - Qt::Key_A + 1));
    }
    return event.text();
}

void TypeInto(QObject *field, QChar key) {
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (edit == nullptr) {
        return;
    }
    if (key.unicode() == KeystrokeFilter::Backspace) {
        edit->backspace();
    } else {
        edit->insert(QString(key));
    }
}

} // namespace

bool TForm1::FilterKeyPress(QObject *field, QKeyEvent *event) {
    const KeyPressHandler handler = KeyPressHandlerOf(field);
    const QString typed = TypedCharacters(*event);
    if (handler == nullptr || typed.isEmpty()) {
        return false;
    }
    if (typed.size() > 1) {
        // A character beyond 16 bits, or a composed sequence, must not slip past the filters.
        TypeCharacters(field, handler, typed);
        return true;
    }
    QChar key = typed.front();
    (this->*handler)(field, key);
    if (key.isNull()) {
        return true;
    }
    if (key != typed.front()) {
        TypeInto(field, key);
        return true;
    }
    return false;
}

// Each character is judged on the text that the characters before it left, as if typed.
void TForm1::TypeCharacters(QObject *field, KeyPressHandler handler, const QString &typed) {
    for (const QChar character : typed) {
        QChar key = character;
        (this->*handler)(field, key);
        if (!key.isNull()) {
            TypeInto(field, key);
        }
    }
}

// Input methods are off in the filtered fields; a commit that arrives all the same is typed
// character by character through the same handler.
bool TForm1::FilterInputMethod(QObject *field, QInputMethodEvent *event) {
    const KeyPressHandler handler = KeyPressHandlerOf(field);
    if (handler == nullptr || event->commitString().isEmpty()) {
        return false;
    }
    TypeCharacters(field, handler, event->commitString());
    // The accepted characters are in; the field still takes whatever else the event carries.
    event->setCommitString(QString());
    return false;
}

namespace {

// The events by which the user types, clicks or points. Qt drops most of them at a disabled
// widget, but only after the event filters have seen them.
bool IsUserInput(const QEvent &event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

bool IsDisabledWidget(const QObject *object) {
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget != nullptr && !widget->isEnabled();
}

// Auto-exclusive radio buttons with one parent form a group; other widgets belong to none.
const QWidget *ExclusiveGroupOf(const QWidget *widget) {
    const auto *button = qobject_cast<const QRadioButton *>(widget);
    return button != nullptr && button->autoExclusive() ? button->parentWidget() : nullptr;
}

// An exclusive radio button stands back for a checked sibling that can take the focus itself.
bool StandsBackForCheckedSibling(const QRadioButton &button) {
    const QWidget *group = ExclusiveGroupOf(&button);
    if (button.isChecked() || group == nullptr) {
        return false;
    }
    const auto siblings = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [](const QRadioButton *sibling) {
        return sibling->isChecked() && sibling->autoExclusive() && sibling->isEnabled() &&
               sibling->isVisible();
    });
}

} // namespace

// Qt offers every radio button of a group to Tab; a group is entered at its checked button,
// and the arrow keys move the choice inside it.
bool TForm1::focusNextPrevChild(bool next) {
    QWidget *from = focusWidget() != nullptr ? focusWidget() : this;
    QWidget *target = NextTabStop(from, next);
    if (target == nullptr) {
        return QWidget::focusNextPrevChild(next);
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget *TForm1::NextTabStop(QWidget *from, bool next) const {
    QWidget *candidate = from;
    // Tab leaves a group, whichever of its buttons has the focus.
    const QWidget *groupLeft = ExclusiveGroupOf(from);
    // The focus chain is a ring through every widget of the window; once round is enough.
    const qsizetype ringSize = findChildren<QWidget *>().size() + 1;
    for (qsizetype step = 0; step < ringSize; ++step) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == from) {
            return nullptr;
        }
        const bool inGroupLeft = groupLeft != nullptr && ExclusiveGroupOf(candidate) == groupLeft;
        if (!inGroupLeft && IsTabStop(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Qt moves the Tab bit of a group's focus policy to whichever of its buttons last had the focus,
// checked or not, so that bit says nothing here: inside a group the checked button is the stop.
bool TForm1::IsTabStop(const QWidget *widget) const {
    if (!isAncestorOf(widget) || widget->focusProxy() != nullptr || !widget->isEnabled() ||
        !widget->isVisible()) {
        return false;
    }
    const auto *radioButton = qobject_cast<const QRadioButton *>(widget);
    if (radioButton != nullptr && ExclusiveGroupOf(radioButton) != nullptr) {
        return radioButton->focusPolicy() != Qt::NoFocus &&
               !StandsBackForCheckedSibling(*radioButton);
    }
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // A disabled control takes no input: neither our handlers nor the control itself, which
    // would still take an input method's commit.
    if (IsUserInput(*event) && IsDisabledWidget(watched)) {
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return FilterKeyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod:
        return FilterInputMethod(watched, static_cast<QInputMethodEvent *>(event));
    case QEvent::MouseButtonDblClick:
        if (watched == Memo1->viewport()) {
            Memo1DblClick(Memo1);
        } else if (watched == Memo2->viewport()) {
            Memo2DblClick(Memo2);
        }
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace resivo
