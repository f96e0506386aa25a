#include "ui/Unit1.h"

#include "ui/ClientAlignment.h"
#include "ui/Colors.h"
#include "ui/ReferenceText.h"
#include "ui/Unit3.h"

#include <QAction>
#include <QComboBox>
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

#include <optional>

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

QLabel *CreateLabel(QWidget *parent, const char *name, QPoint position, const QString &text,
                    const QFont &font) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(position);
    label->adjustSize();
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

// Labels follow their font: a new font resizes them to their text again.
void SetLabelFont(QLabel *label, const QFont &font) {
    label->setFont(font);
    label->adjustSize();
}

void SetFaceColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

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
    , alignment_(new ClientAlignment(this)) {
    setObjectName(QStringLiteral("Form1"));
    setFont(PlainFont("MS Sans Serif", 8));
    BuildComponents();
    SetTabOrder();
    ConnectEvents();
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::BuildComponents() {
    BuildTopFields();
    BuildPanel1();
    BuildMemos();
    BuildPanel2();
    BuildOverlays();
}

void TForm1::BuildTopFields() {
    Label5 =
        CreateLabel(this, "Label5", {296, 32}, QStringLiteral("Vout= "), BoldFont("MS Serif", 10));
    Label9 = CreateLabel(this, "Label9", {280, 64}, QStringLiteral("Vsense= "),
                         BoldFont("MS Serif", 10));
    Label10 = CreateLabel(this, "Label10", {408, 24}, QStringLiteral("V"),
                          BoldFont("Times New Roman", 16));
    Label11 = CreateLabel(this, "Label11", {408, 56}, QStringLiteral("V"),
                          BoldFont("Palatino Linotype", 14));
    Label16 =
        CreateLabel(this, "Label16", {440, 32}, QStringLiteral("范围 "), PlainFont("宋体", 10));
    Label17 =
        CreateLabel(this, "Label17", {440, 64}, QStringLiteral("范围 "), PlainFont("宋体", 10));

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

    Label7 =
        CreateLabel(Panel1, "Label7", {8, 14}, QStringLiteral("R1= "), BoldFont("MS Serif", 10));
    Label8 =
        CreateLabel(Panel1, "Label8", {8, 52}, QStringLiteral("R2= "), BoldFont("MS Serif", 10));
    Label12 = CreateLabel(Panel1, "Label12", {114, 48}, QStringLiteral("Ω"),
                          BoldFont("Palatino Linotype", 14));
    Label13 = CreateLabel(Panel1, "Label13", {114, 7}, QStringLiteral("Ω"),
                          BoldFont("Palatino Linotype", 14));
    Label15 =
        CreateLabel(Panel1, "Label15", {145, 16}, QStringLiteral("精度 "), PlainFont("宋体", 10));
    const QString prompt = QStringLiteral("←请选择精度！");
    Label18 = CreateLabel(Panel1, "Label18", {229, 16}, prompt, PlainFont("MS Sans Serif", 8));
    Label19 = CreateLabel(Panel1, "Label19", {229, 54}, prompt, PlainFont("MS Sans Serif", 8));
    for (QLabel *label : {Label18, Label19}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Colors::PromptText());
        label->setPalette(palette);
    }
    Label20 =
        CreateLabel(Panel1, "Label20", {145, 54}, QStringLiteral("精度 "), PlainFont("宋体", 10));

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
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TForm1::BuildPanel2() {
    Panel2 = Create<QFrame>(this, "Panel2", {256, 192, 361, 73});
    Panel2->setFrameShape(QFrame::NoFrame);

    Button1 = Create<QPushButton>(Panel2, "Button1", {40, 8, 33, 57});
    Button1->setText(QStringLiteral("计算"));
    Button1->setFont(PlainFont("宋体", 9));

    GroupBox1 = Create<QGroupBox>(Panel2, "GroupBox1", {80, 0, 185, 65});
    RadioButton2 = Create<QRadioButton>(GroupBox1, "RadioButton2", {8, 16, 169, 17});
    RadioButton2->setText(QStringLiteral("由电阻组合得到输出电压"));
    RadioButton2->setChecked(true);
    RadioButton1 = Create<QRadioButton>(GroupBox1, "RadioButton1", {8, 40, 169, 17});
    RadioButton1->setText(QStringLiteral("由输出电压得到电阻组合"));

    GroupBox2 = Create<QGroupBox>(Panel2, "GroupBox2", {280, 0, 73, 65});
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

void TForm1::Button1Click(QObject *) {}

void TForm1::ComboBox1Change(QObject *) {}

void TForm1::ComboBox2Change(QObject *) {}

void TForm1::Edit1KeyPress(QObject *, QChar &) {}
void TForm1::Edit2KeyPress(QObject *, QChar &) {}
void TForm1::Edit3KeyPress(QObject *, QChar &) {}
void TForm1::Edit4KeyPress(QObject *, QChar &) {}
void TForm1::Edit5KeyPress(QObject *, QChar &) {}
void TForm1::Edit6KeyPress(QObject *, QChar &) {}
void TForm1::Edit7KeyPress(QObject *, QChar &) {}
void TForm1::Edit8KeyPress(QObject *, QChar &) {}
void TForm1::Memo1KeyPress(QObject *, QChar &) {}
void TForm1::Timer1Timer(QObject *) {}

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

// The character a key press types, as the key-press handlers see it: Ctrl with a letter types
// the matching control character (Ctrl+C is 3, Ctrl+V 22), Backspace types 8. Tab moves the
// focus before any field sees it, and keys without a character type nothing.
std::optional<QChar> TypedCharacter(const QKeyEvent &event) {
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        return std::nullopt;
    }
    if (key == Qt::Key_Backspace) {
        return QChar(8);
    }
    if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QChar(key - Qt::Key_A + 1);
    }
    const QString text = event.text();
    if (text.size() != 1) {
        return std::nullopt;
    }
    return text.front();
}

void InsertInto(QObject *field, const QString &text) {
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->insert(text);
    }
}

} // namespace

bool TForm1::FilterKeyPress(QObject *field, QKeyEvent *event) {
    const KeyPressHandler handler = KeyPressHandlerOf(field);
    const std::optional<QChar> typed = TypedCharacter(*event);
    if (handler == nullptr || !typed) {
        return false;
    }
    QChar key = *typed;
    (this->*handler)(field, key);
    if (key.isNull()) {
        return true;
    }
    if (key != *typed) {
        InsertInto(field, QString(key));
        return true;
    }
    return false;
}

// Input methods are off in the filtered fields; a commit that arrives all the same is typed
// character by character through the same handler.
bool TForm1::FilterInputMethod(QObject *field, QInputMethodEvent *event) {
    const KeyPressHandler handler = KeyPressHandlerOf(field);
    if (handler == nullptr || event->commitString().isEmpty()) {
        return false;
    }
    QString accepted;
    for (QChar typed : event->commitString()) {
        QChar key = typed;
        (this->*handler)(field, key);
        if (!key.isNull()) {
            accepted.append(key);
        }
    }
    event->setCommitString(accepted, event->replacementStart(), event->replacementLength());
    return false;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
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
