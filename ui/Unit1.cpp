#include "ui/Unit1.h"

#include "ui/ClientAlignment.h"
#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/KeystrokeFilter.h"
#include "ui/ListingView.h"
#include "ui/Looks.h"
#include "ui/MainWindowComponents.h"
#include "ui/ThreadM.h"
#include "ui/Unit3.h"
#include "ui/UserInput.h"

#include "calc/calc.h"

#include <QAction>
#include <QCloseEvent>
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

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , alignment_(new ClientAlignment(this)) {
    MainWindowComponents::Build(*this);
    listingView_ = new ListingView(Memo1);
    ConnectEvents();
    FormCreate(this);
}

// The worker must have ended before the components it updates go.
TForm1::~TForm1() {
    if (worker_ != nullptr) {
        worker_->TerminateAndWaitDroppingUpdates();
    }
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
        Looks::SetFaceColor(face, Colors::FaceColor());
    }
    for (QWidget *field : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4),
                           static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit6),
                           static_cast<QWidget *>(Edit7), static_cast<QWidget *>(Edit8),
                           static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                           static_cast<QWidget *>(Memo1)}) {
        Looks::SetFieldColor(field, Colors::White());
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

    Button1->setFont(Looks::PlainFont("宋体", 10));
    Button2->setFont(Looks::PlainFont("宋体", 10));
    RadioButton1->setFont(Looks::PlainFont("宋体", 9));
    RadioButton2->setFont(Looks::PlainFont("宋体", 9));
    RadioButton3->setFont(Looks::PlainFont("Times New Roman", 9));
    RadioButton4->setFont(Looks::PlainFont("Times New Roman", 9));
    GroupBox2->setFont(Looks::PlainFont("宋体", 9));
    Looks::SetLabelFont(Label5, Looks::BoldFont("MS Serif", 10));
    Looks::SetLabelFont(Label9, Looks::BoldFont("MS Serif", 10));
    Looks::SetLabelFont(Label10, Looks::BoldFont("Times New Roman", 16));
    Looks::SetLabelFont(Label11, Looks::BoldFont("Times New Roman", 16));
    for (QLabel *label : {Label16, Label17, Label15, Label18, Label19, Label20}) {
        Looks::SetLabelFont(label, Looks::PlainFont("宋体", 10));
    }
    Looks::SetLabelFont(Label12, Looks::BoldFont("Palatino Linotype", 14));
    Looks::SetLabelFont(Label13, Looks::BoldFont("Palatino Linotype", 14));
    Looks::SetLabelFont(Label7, Looks::BoldFont("MS Serif", 10));
    Looks::SetLabelFont(Label8, Looks::BoldFont("MS Serif", 10));
    Memo2->setFont(Looks::PlainFont("宋体", 10));
    // Eight average characters per tab stop: the widest field is five characters, or two
    // double-width ones in the column heads, so every column starts at a stop.
    Memo2->setTabStopDistance(QFontMetricsF(Memo2->font()).averageCharWidth() * 8);

    Looks::SetFaceColor(Panel3, Colors::HintPanel());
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
    Looks::SetFieldColor(Edit3, Colors::White());
    Looks::SetFieldColor(Edit5, Colors::White());
    Looks::SetFieldColor(Edit8, Colors::White());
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
    Looks::SetFieldColor(Edit5, Colors::White());
    Looks::SetFieldColor(Edit8, Colors::White());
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
    Looks::SetFieldColor(field, filled ? Colors::White() : Colors::WarnColor());
    flags.SetFilled(bit, filled);
}

void TForm1::MarkCheck(QLineEdit *field, CommandFlags &flags, CommandFlags::Check bit,
                       bool passed) {
    Looks::SetFieldColor(field, passed ? Colors::White() : Colors::WarnColor());
    flags.SetCheck(bit, passed);
}

void TForm1::MarkPrecisionChosen(QComboBox *box, QLabel *prompt, CommandFlags &flags,
                                 CommandFlags::Check bit) {
    const bool chosen = box->currentIndex() != -1;
    if (!chosen) {
        Looks::SetFieldColor(box, Colors::WarnColor());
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
            Looks::SetFieldColor(rangeField, Colors::Silver());
        }
        return;
    }
    Looks::SetFieldColor(Edit5, Colors::White());
    Looks::SetFieldColor(Edit8, Colors::White());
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
        Looks::SetFieldColor(ComboBox1, Colors::White());
    }
}

void TForm1::ComboBox2Change(QObject *) {
    if (ComboBox2->currentIndex() != -1) {
        Label19->hide();
        Looks::SetFieldColor(ComboBox2, Colors::White());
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

bool TForm1::FilterKeyPress(QObject *field, QKeyEvent *event) {
    const KeyPressHandler handler = KeyPressHandlerOf(field);
    const QString typed = UserInput::TypedCharacters(*event);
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
        UserInput::TypeInto(field, key);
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
            UserInput::TypeInto(field, key);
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

// Qt's own walk would offer every radio button of a group to Tab; the focus ring enters a group
// at its checked button only, and the arrow keys move the choice inside it.
bool TForm1::focusNextPrevChild(bool next) {
    QWidget *from = focusWidget() != nullptr ? focusWidget() : this;
    QWidget *target = FocusRing(*this).Next(from, next);
    if (target == nullptr) {
        return QWidget::focusNextPrevChild(next);
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // A disabled control takes no input: neither our handlers nor the control itself, which
    // would still take an input method's commit.
    if (UserInput::IsUserInput(*event) && UserInput::IsDisabledWidget(watched)) {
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
