#pragma once

#include "ui/CommandFlags.h"
#include "ui/KeywordTracker.h"
#include "ui/QuitTracker.h"
#include "ui/WindowBob.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSvgWidget;
class QTimer;

namespace resivo {

class ClientAlignment;
class ListingView;
class ThreadM;

// Memo1's place in the SearchMode view, kept while Memo1 fills the window.
struct MemoBounds {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
};
extern MemoBounds SavedMemoBounds;

// The main window: the circuit picture, the voltage fields of both modes, the resistor fields of
// ForwardMode, the result memo of SearchMode and the reference table.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QLineEdit *Edit3;           // Vout: output in ForwardMode, the wanted output in SearchMode
    QLabel *Label5;             // "Vout= "
    QLineEdit *Edit4;           // Vsense, the nominal reference voltage
    QLabel *Label9;             // "Vsense= "
    QLabel *Label10;            // unit "V" behind Vout
    QLabel *Label11;            // unit "V" behind Vsense
    QLabel *Label16;            // "范围", the output range
    QLabel *Label17;            // "范围", the reference range
    QLineEdit *Edit5;           // VoutMin: lowest output, or the window's lower end
    QLineEdit *Edit6;           // VsenseMin
    QLineEdit *Edit7;           // VsenseMax
    QLineEdit *Edit8;           // VoutMax: highest output, or the window's upper end
    QFrame *Panel1;             // the resistor fields, ForwardMode only
    QLabel *Label7;             // "R1= ", opens the popup menu
    QLabel *Label8;             // "R2= ", opens the popup menu
    QLabel *Label12;            // unit "Ω" behind R2
    QLabel *Label13;            // unit "Ω" behind R1
    QLabel *Label15;            // "精度" beside R1's precision
    QLabel *Label18;            // red prompt: R1's precision is missing
    QLabel *Label19;            // red prompt: R2's precision is missing
    QLineEdit *Edit1;           // R1, a resistance that may end in K
    QLineEdit *Edit2;           // R2, a resistance that may end in K
    QComboBox *ComboBox1;       // R1's precision, "5%" or "1%"
    QComboBox *ComboBox2;       // R2's precision, "5%" or "1%"
    QLabel *Label20;            // "精度" beside R2's precision
    QPlainTextEdit *Memo1;      // search results and messages, SearchMode only
    QFrame *Panel2;             // the buttons and the two radio groups
    QPushButton *Button1;       // Calculate "计算", Stop "停止" while a listing runs
    QGroupBox *GroupBox1;       // the mode choice
    QRadioButton *RadioButton2; // ForwardMode: output voltage from a resistor pair
    QRadioButton *RadioButton1; // SearchMode: resistor pairs from an output voltage
    QGroupBox *GroupBox2;       // the series choice of SearchMode
    QRadioButton *RadioButton4; // the 1% series (E96)
    QRadioButton *RadioButton3; // the 5% series (E24)
    QPushButton *Button2;       // About "关于"
    QSvgWidget *Image10;        // the divider circuit
    QTimer *Timer1;             // moves the window up and down while the bobbing is on
    QMenu *PopupMenu1;          // the context menu of Label7, Label8, Edit1, Edit2 and Memo1
    QAction *N1;                // "显示标准电阻值表": shows the reference table
    QPlainTextEdit *Memo2;      // the reference table of standard values
    QLabel *Panel3;             // "双击返回": how to leave an overlay view

    void Button1Click(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, QChar &Key);
    void Edit2KeyPress(QObject *Sender, QChar &Key);
    void Edit4KeyPress(QObject *Sender, QChar &Key);
    void Edit3KeyPress(QObject *Sender, QChar &Key);
    void Edit6KeyPress(QObject *Sender, QChar &Key);
    void Edit7KeyPress(QObject *Sender, QChar &Key);
    void ComboBox1Change(QObject *Sender);
    void ComboBox2Change(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void Edit5KeyPress(QObject *Sender, QChar &Key);
    void Edit8KeyPress(QObject *Sender, QChar &Key);
    void FormCreate(QObject *Sender);
    void FormResize(QObject *Sender);
    void Memo1KeyPress(QObject *Sender, QChar &Key);
    void Timer1Timer(QObject *Sender);
    void Button2Click(QObject *Sender);
    void N1Click(QObject *Sender);
    void Memo2DblClick(QObject *Sender);
    void Memo1DblClick(QObject *Sender);

    // The listing worker's window updates; each runs on the user-interface thread.
    void ListingStarted();
    void AppendListingLine(QString line);
    void ListingEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    using KeyPressHandler = void (TForm1::*)(QObject *, QChar &);

    void ConnectEvents();
    void AttachPopupMenu(QWidget *owner);
    void ApplySizeConstraints();
    [[nodiscard]] bool ReferenceTableShown() const;
    [[nodiscard]] bool Memo1Enlarged() const;
    [[nodiscard]] KeyPressHandler KeyPressHandlerOf(const QObject *field) const;
    bool FilterKeyPress(QObject *field, QKeyEvent *event);
    bool FilterInputMethod(QObject *field, QInputMethodEvent *event);
    void TypeCharacters(QObject *field, KeyPressHandler handler, const QString &typed);
    void TrackQuit(QuitTracker &tracker, QChar Key);
    void ForceClientSize(int width, int height);
    void RunForwardMode();
    void RunSearchMode();
    void StopListing();
    void StartListing();
    [[nodiscard]] bool ListingRunning() const;
    void FinishStoppedListing();
    void ShowNoCombinationMessage();
    void SetListingControlsEnabled(bool enabled);
    void MarkFilled(QLineEdit *field, CommandFlags &flags, CommandFlags::Filled bit);
    void MarkCheck(QLineEdit *field, CommandFlags &flags, CommandFlags::Check bit, bool passed);
    void MarkPrecisionChosen(QComboBox *box, QLabel *prompt, CommandFlags &flags,
                             CommandFlags::Check bit);

    ClientAlignment *alignment_;
    ListingView *listingView_ = nullptr;
    // The one listing worker; kept after it ends until the next listing or the window goes.
    std::unique_ptr<ThreadM> worker_;
    // From the start of a listing until its Stop or its closing steps.
    bool listingRunning_ = false;
    // One per control that answers the quit word; a letter typed into one never moves another.
    QuitTracker edit3Quit_;
    QuitTracker edit5Quit_;
    QuitTracker edit8Quit_;
    QuitTracker memo1Quit_;
    KeywordTracker memo1Keywords_;
    WindowBob bob_;
};

extern TForm1 *Form1;

} // namespace resivo
