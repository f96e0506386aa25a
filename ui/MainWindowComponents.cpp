#include "ui/MainWindowComponents.h"

#include "ui/AccessibleTexts.h"
#include "ui/CaptionOnFrameGroupBox.h"
#include "ui/Colors.h"
#include "ui/Looks.h"
#include "ui/ReferenceText.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>
#include <QTimer>

#include <iterator>

namespace resivo {

namespace {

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

} // namespace

void MainWindowComponents::Build(TForm1 &form) {
    form.setObjectName(QStringLiteral("Form1"));
    form.setFont(Looks::PlainFont("MS Sans Serif", 8));
    BuildTopFields(form);
    BuildPanel1(form);
    BuildMemos(form);
    BuildPanel2(form);
    BuildOverlays(form);
    SetTabOrder(form);
    AccessibleTexts::Apply(form, MainWindowAccessibleTexts);
}

void MainWindowComponents::BuildTopFields(TForm1 &form) {
    form.Label5 = CreateLabel(&form, "Label5", {296, 32}, QStringLiteral("Vout= "));
    form.Label9 = CreateLabel(&form, "Label9", {280, 64}, QStringLiteral("Vsense= "));
    form.Label10 = CreateLabel(&form, "Label10", {408, 24}, QStringLiteral("V"));
    form.Label11 = CreateLabel(&form, "Label11", {408, 56}, QStringLiteral("V"));
    form.Label16 = CreateLabel(&form, "Label16", {440, 32}, QStringLiteral("范围 "));
    form.Label17 = CreateLabel(&form, "Label17", {440, 64}, QStringLiteral("范围 "));

    form.Image10 = Create<QSvgWidget>(&form, "Image10", {8, 8, 250, 194});
    form.Image10->load(QStringLiteral(":/circuit.svg"));

    form.Edit3 = Create<QLineEdit>(&form, "Edit3", {336, 24, 65, 25});
    form.Edit4 = Create<QLineEdit>(&form, "Edit4", {336, 56, 65, 25});
    form.Edit5 = Create<QLineEdit>(&form, "Edit5", {472, 24, 65, 25});
    form.Edit6 = Create<QLineEdit>(&form, "Edit6", {472, 56, 65, 25});
    form.Edit7 = Create<QLineEdit>(&form, "Edit7", {544, 56, 65, 25});
    form.Edit8 = Create<QLineEdit>(&form, "Edit8", {544, 24, 65, 25});
    form.Edit4->setText(QStringLiteral("1"));
    form.Edit6->setText(QStringLiteral("1"));
    form.Edit7->setText(QStringLiteral("1"));
}

void MainWindowComponents::BuildPanel1(TForm1 &form) {
    form.Panel1 = Create<QFrame>(&form, "Panel1", {296, 96, 313, 81});
    form.Panel1->setFrameShape(QFrame::NoFrame);

    form.Label7 = CreateLabel(form.Panel1, "Label7", {8, 14}, QStringLiteral("R1= "));
    form.Label8 = CreateLabel(form.Panel1, "Label8", {8, 52}, QStringLiteral("R2= "));
    form.Label12 = CreateLabel(form.Panel1, "Label12", {114, 48}, QStringLiteral("Ω"));
    form.Label13 = CreateLabel(form.Panel1, "Label13", {114, 7}, QStringLiteral("Ω"));
    form.Label15 = CreateLabel(form.Panel1, "Label15", {145, 16}, QStringLiteral("精度 "));
    const QString prompt = QStringLiteral("←请选择精度！");
    form.Label18 = CreateLabel(form.Panel1, "Label18", {229, 16}, prompt);
    form.Label19 = CreateLabel(form.Panel1, "Label19", {229, 54}, prompt);
    for (QLabel *label : {form.Label18, form.Label19}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Colors::PromptText());
        label->setPalette(palette);
    }
    form.Label20 = CreateLabel(form.Panel1, "Label20", {145, 54}, QStringLiteral("精度 "));

    form.Edit1 = Create<QLineEdit>(form.Panel1, "Edit1", {40, 8, 65, 25});
    form.Edit2 = Create<QLineEdit>(form.Panel1, "Edit2", {40, 48, 65, 25});
    form.Edit1->setText(QStringLiteral("1"));
    form.Edit2->setText(QStringLiteral("1"));

    form.ComboBox1 = Create<QComboBox>(form.Panel1, "ComboBox1", {176, 10, 49, 21});
    form.ComboBox2 = Create<QComboBox>(form.Panel1, "ComboBox2", {176, 50, 49, 21});
    for (QComboBox *box : {form.ComboBox1, form.ComboBox2}) {
        box->addItems({QStringLiteral("5%"), QStringLiteral("1%")});
        box->setCurrentIndex(-1);
    }
}

void MainWindowComponents::BuildMemos(TForm1 &form) {
    form.Memo1 = Create<QPlainTextEdit>(&form, "Memo1", {-192, 48, 329, 121});
    form.Memo1->setFont(Looks::PlainFont("PMingLiU", 8));
    form.Memo1->setReadOnly(true);
    // Nothing the user can undo ever reaches a read-only view; a listing would otherwise keep
    // an undo step for every insertion.
    form.Memo1->setUndoRedoEnabled(false);
    form.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MainWindowComponents::BuildPanel2(TForm1 &form) {
    form.Panel2 = Create<QFrame>(&form, "Panel2", {256, 192, 361, 73});
    form.Panel2->setFrameShape(QFrame::NoFrame);

    form.Button1 = Create<QPushButton>(form.Panel2, "Button1", {40, 8, 33, 57});
    form.Button1->setText(QStringLiteral("计算"));

    form.GroupBox1 = Create<CaptionOnFrameGroupBox>(form.Panel2, "GroupBox1", {80, 0, 185, 65});
    form.RadioButton2 = Create<QRadioButton>(form.GroupBox1, "RadioButton2", {8, 16, 169, 17});
    form.RadioButton2->setText(QStringLiteral("由电阻组合得到输出电压"));
    form.RadioButton2->setChecked(true);
    form.RadioButton1 = Create<QRadioButton>(form.GroupBox1, "RadioButton1", {8, 40, 169, 17});
    form.RadioButton1->setText(QStringLiteral("由输出电压得到电阻组合"));

    form.GroupBox2 = Create<CaptionOnFrameGroupBox>(form.Panel2, "GroupBox2", {280, 0, 73, 65});
    form.GroupBox2->setTitle(QStringLiteral("电阻精度"));
    form.RadioButton4 = Create<QRadioButton>(form.GroupBox2, "RadioButton4", {8, 40, 49, 17});
    form.RadioButton4->setText(QStringLiteral("1%"));
    form.RadioButton4->setEnabled(false);
    form.RadioButton3 = Create<QRadioButton>(form.GroupBox2, "RadioButton3", {8, 16, 49, 17});
    form.RadioButton3->setText(QStringLiteral("5%"));
    form.RadioButton3->setEnabled(false);
    form.RadioButton3->setChecked(true);

    form.Button2 = Create<QPushButton>(form.Panel2, "Button2", {0, 8, 33, 57});
    form.Button2->setText(QStringLiteral("关于"));
}

void MainWindowComponents::BuildOverlays(TForm1 &form) {
    form.Memo2 = Create<QPlainTextEdit>(&form, "Memo2", {16, 176, 161, 105});
    form.Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    form.Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.Memo2->setUndoRedoEnabled(false);
    form.Memo2->setPlainText(StandardResistanceReferenceText());

    form.Panel3 = Create<QLabel>(&form, "Panel3", {536, 8, 65, 25});
    form.Panel3->setText(QStringLiteral("双击返回"));
    form.Panel3->setAlignment(Qt::AlignCenter);
    form.Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    form.Panel3->setLineWidth(1);

    form.Timer1 = new QTimer(&form);
    form.Timer1->setObjectName(QStringLiteral("Timer1"));
    form.Timer1->setInterval(20);

    form.PopupMenu1 = new QMenu(&form);
    form.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    form.N1 = form.PopupMenu1->addAction(QStringLiteral("显示标准电阻值表"));
    form.N1->setObjectName(QStringLiteral("N1"));
}

void MainWindowComponents::SetTabOrder(TForm1 &form) {
    QWidget *const chain[] = {
        form.Edit3,   form.Edit5,        form.Edit8,        form.Edit4,        form.Edit6,
        form.Edit7,   form.Edit1,        form.Edit2,        form.ComboBox1,    form.ComboBox2,
        form.Memo1,   form.RadioButton1, form.RadioButton2, form.RadioButton4, form.RadioButton3,
        form.Button1, form.Button2,      form.Memo2};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    form.Panel3->setFocusPolicy(Qt::NoFocus);
}

} // namespace resivo
