#include "designer/DesignerWindow.h"

#include "designer/ColumnChooser.h"
#include "designer/CommandLine.h"
#include "designer/DesignFile.h"
#include "designer/InputsPanel.h"
#include "designer/PairCheckDialog.h"
#include "designer/PlotFile.h"
#include "designer/RangeChart.h"
#include "designer/RecordExport.h"
#include "designer/ResultsModel.h"
#include "designer/ResultsTable.h"
#include "designer/ScatterChart.h"
#include "designer/SchematicWidget.h"
#include "designer/SelectedPanel.h"
#include "designer/WholeFile.h"
#include "designer/WindowReport.h"
#include "records/LegFigures.h"

#include <nlohmann/json.hpp>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <thread>

namespace resivo {

namespace {

// The pause after the last keystroke before the search starts again.
constexpr int PauseMs = 60;
// How long a search runs before its progress and Stop are shown: longer than a glance.
constexpr int LongSearchMs = 400;
constexpr int ProgressSteps = 1000;
constexpr int MostRecentFiles = 8;

const QString GeometryKey = QStringLiteral("window/geometry");
const QString StateKey = QStringLiteral("window/state");
const QString SidesKey = QStringLiteral("window/sides");
const QString ResultsKey = QStringLiteral("window/results");
const QString LastDesignKey = QStringLiteral("design/last");
const QString RecentKey = QStringLiteral("design/recent");
const QString HiddenColumnsKey = QStringLiteral("results/hiddenColumns");

// An arithmetic failure of the search concerns the candidates and the conditions.
constexpr std::array<Field, 5> ArithmeticFields{Field::R1Min, Field::R1Max, Field::R2Min,
                                                Field::R2Max, Field::Reference};

// The settings file when it is there but no regular file: a FIFO would block the window at its
// first reading, before it ever shows. QSettings names its file without reading it.
QString RefusedSettings(const QString &fileName) {
    const QString path = fileName.isEmpty() ? QSettings().fileName() : fileName;
    const QFileInfo info(path);
    return info.exists() && !info.isFile() ? path : QString();
}

// Settings without a file where the file was refused: kept in memory for this session.
std::unique_ptr<QSettings> SettingsAt(const QString &fileName, bool refused) {
    auto settings = refused ? std::make_unique<QSettings>(QString(), QSettings::IniFormat)
                    : fileName.isEmpty()
                        ? std::make_unique<QSettings>()
                        : std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError) {
        // A corrupt file gives way to the defaults; the next save writes a sound one.
        settings->clear();
    }
    return settings;
}

// Plots get their own menu for saving.
class PlotMenu : public QObject {
public:
    PlotMenu(QWidget &plot, std::function<void(QWidget &)> save)
        : QObject(&plot)
        , save_(std::move(save)) {
        plot.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&plot, &QWidget::customContextMenuRequested, this, [this, &plot](QPoint at) {
            QMenu menu(&plot);
            menu.addAction(DesignerWindow::tr("Save the plot as PNG or SVG…"), &plot,
                           [this, &plot] { save_(plot); });
            menu.exec(plot.mapToGlobal(at));
        });
    }

private:
    std::function<void(QWidget &)> save_;
};

// The platform's Save As keys; where it has none (KDE's and Windows' conventions), the usual
// Ctrl+Shift+S, which no other action of the window takes.
QList<QKeySequence> SaveAsKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (keys.isEmpty()) {
        keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    return keys;
}

// The first control of a pane that Tab stops at, in the order of the Tab chain from the pane.
QWidget *FirstStopIn(QWidget *pane) {
    QWidget *widget = pane;
    do {
        const bool inside = widget == pane || pane->isAncestorOf(widget);
        if (inside && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            return widget;
        }
        widget = widget->nextInFocusChain();
    } while (widget != pane);
    return pane;
}

} // namespace

DesignerWindow::DesignerWindow(const QString &settingsFile, QWidget *parent)
    : QMainWindow(parent)
    , refusedSettings_(RefusedSettings(settingsFile))
    , settings_(SettingsAt(settingsFile, !refusedSettings_.isEmpty()))
    , inputs_(new InputsPanel)
    , model_(new ResultsModel(this))
    , table_(new ResultsTable(*model_))
    , selected_(new SelectedPanel)
    , sides_(new QSplitter(Qt::Horizontal, this))
    , results_(new QSplitter(Qt::Vertical))
    , message_(new QLabel)
    , progress_(new QProgressBar)
    , stop_(new QPushButton(tr("&Stop"))) {
    setObjectName(QStringLiteral("designerWindow"));
    auto *scroll = new QScrollArea;
    inputsScroll_ = scroll;
    scroll->setWidget(inputs_);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // no Tab stop of its own between the plots and the first input; it follows the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setMinimumWidth(inputs_->sizeHint().width() + 24);
    sides_->addWidget(scroll);
    results_->addWidget(table_);
    results_->addWidget(selected_);
    results_->setStretchFactor(0, 3);
    results_->setStretchFactor(1, 2);
    sides_->addWidget(results_);
    sides_->setStretchFactor(1, 1);
    sides_->setObjectName(QStringLiteral("sides"));
    results_->setObjectName(QStringLiteral("resultsSplitter"));
    setCentralWidget(sides_);
    columns_ = new ColumnChooser(*table_->horizontalHeader(), *settings_, HiddenColumnsKey,
                                 &ResultsModel::Key, this);
    BuildMenus();
    BuildStatusBar();
    BuildPanes();
    if (!refusedSettings_.isEmpty()) {
        statusBar()->showMessage(
            tr("%1: the settings are no regular file (a FIFO or device); this session's are not "
               "kept")
                .arg(refusedSettings_));
    }
    new PlotMenu(selected_->Ranges(), [this](QWidget &plot) { SavePlot(plot); });
    new PlotMenu(selected_->Scatter(), [this](QWidget &plot) { SavePlot(plot); });
    new PlotMenu(selected_->Histogram(), [this](QWidget &plot) { SavePlot(plot); });

    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    connect(&pause_, &QTimer::timeout, this, &DesignerWindow::Search);
    longSearch_.setSingleShot(true);
    longSearch_.setInterval(LongSearchMs);
    connect(&longSearch_, &QTimer::timeout, this, &DesignerWindow::ShowSearchProgress);
    connect(inputs_, &InputsPanel::Edited, this, &DesignerWindow::Edited);
    // a stock list edited in another program is searched again as an edit here is
    connect(&stockLists_, &StockListFiles::Changed, this, &DesignerWindow::Edited);
    connect(table_, &ResultsTable::CurrentRecordChanged, this, &DesignerWindow::ShowRecord);
    connect(table_, &ResultsTable::CopyCsvRequested, this, &DesignerWindow::CopyCsv);
    connect(table_, &ResultsTable::CopyCommandRequested, this, &DesignerWindow::CopyCommand);
    connect(selected_, &SelectedPanel::CandidateClicked, table_, &ResultsTable::SelectRow);
    FitScreen();
    RestoreSettings();
    UpdateTitle();
    SearchNow();
}

// The panes are gone before the widgets, whose deletion still moves the focus: the hook that
// keeps each pane's control last used goes first.
DesignerWindow::~DesignerWindow() {
    disconnect(focusKept_);
}

void DesignerWindow::BuildMenus() {
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open…"), QKeySequence::Open, this, &DesignerWindow::OpenChosen);
    recentMenu_ = file->addMenu(tr("Open &recent"));
    file->addAction(tr("&Save"), QKeySequence::Save, this, &DesignerWindow::Save);
    file->addAction(tr("Save &as…"), this, &DesignerWindow::SaveAs)->setShortcuts(SaveAsKeys());
    file->addSeparator();
    file->addAction(tr("Export &CSV…"), this, [this] { ExportChosen(ExportFormat::Csv); });
    file->addAction(tr("Export &JSON…"), this, [this] { ExportChosen(ExportFormat::Json); });
    file->addAction(tr("Export re&port…"), this, &DesignerWindow::ExportReportChosen);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("Copy rows as C&SV"), this, [this] { CopyCsv(table_->SelectedRows()); });
    edit->addAction(tr("Copy \"R1, R2\" as &RKM"), this, &DesignerWindow::CopyRkm);
    edit->addAction(tr("Copy the resivo-cli co&mmand"), this, &DesignerWindow::CopyCommand);
    edit->addSeparator();
    edit->addAction(tr("Save the ra&nges plot…"), this, [this] { SavePlot(selected_->Ranges()); });
    edit->addAction(tr("Save the &candidates plot…"), this,
                    [this] { SavePlot(selected_->Scatter()); });
    edit->addAction(tr("Save the &histogram plot…"), this,
                    [this] { SavePlot(selected_->Histogram()); });

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addMenu(&columns_->Menu());
    // a menu of its own would want a letter the window's groups have all taken
    view->addAction(tr("Check a &pair…"), QKeySequence(Qt::CTRL | Qt::Key_K), this,
                    &DesignerWindow::ShowPairCheck);
}

// Tab goes through the panes as they stand, the inputs, the results, the selected design's
// figures and its plots, then the status bar's Stop while a search shows it, and round to the
// inputs again; Shift+Tab goes back. F6 and Shift+F6 move a pane at a time, to the control
// last used in it, as desktop programs do.
void DesignerWindow::BuildPanes() {
    std::vector<QWidget *> stops{inputs_->Controls().back(), table_};
    for (QWidget *stop : selected_->TabStops()) {
        stops.push_back(stop);
    }
    stops.push_back(stop_);
    for (std::size_t at = 1; at < stops.size(); ++at) {
        setTabOrder(stops[at - 1], stops[at]);
    }
    panes_ = {{inputs_, {}}, {table_, {}}, {&selected_->Figures(), {}}, {&selected_->Plots(), {}}};
    focusKept_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        const int pane = PaneOf(now);
        if (pane >= 0) {
            panes_[static_cast<std::size_t>(pane)].last = now;
        }
    });
    const auto addKey = [this](QKeySequence key, int step) {
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                [this, step] { MovePane(step); });
    };
    addKey(QKeySequence(Qt::Key_F6), 1);
    addKey(QKeySequence(Qt::SHIFT | Qt::Key_F6), -1);
}

int DesignerWindow::PaneOf(const QWidget *widget) const {
    for (std::size_t at = 0; at < panes_.size(); ++at) {
        const QWidget *pane = panes_[at].root;
        if (widget != nullptr && (widget == pane || pane->isAncestorOf(widget))) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

// From outside every pane (the menu, the Stop button), F6 goes to the first pane and Shift+F6
// to the last.
void DesignerWindow::MovePane(int step) {
    const auto count = static_cast<int>(panes_.size());
    const int at = PaneOf(QApplication::focusWidget());
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    const Pane &pane = panes_[static_cast<std::size_t>(next)];
    QWidget *last = pane.last;
    const bool usable =
        last != nullptr && last->isVisible() && last->isEnabled() && PaneOf(last) == next;
    QWidget *target = usable ? last : FirstStopIn(pane.root);
    target->setFocus(Qt::ShortcutFocusReason);
    if (next == 0) {
        inputsScroll_->ensureWidgetVisible(target);
    }
}

void DesignerWindow::BuildStatusBar() {
    message_->setObjectName(QStringLiteral("statusMessage"));
    message_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(message_, 1);
    progress_->setRange(0, ProgressSteps);
    progress_->setMaximumWidth(200);
    progress_->setAccessibleName(tr("Search progress"));
    stop_->setObjectName(QStringLiteral("stopButton"));
    stop_->setAccessibleName(tr("Stop the search"));
    stop_->setAccessibleDescription(tr("Stops the search under way"));
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(stop_);
    progress_->hide();
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, &DesignerWindow::Stop);
}

void DesignerWindow::RestoreSettings() {
    // Each value is checked as it is read: a wrong type or a damaged state is ignored.
    restoreGeometry(settings_->value(GeometryKey).toByteArray());
    restoreState(settings_->value(StateKey).toByteArray());
    sides_->restoreState(settings_->value(SidesKey).toByteArray());
    results_->restoreState(settings_->value(ResultsKey).toByteArray());
    const QByteArray last = settings_->value(LastDesignKey).toByteArray();
    if (!last.isEmpty()) {
        try {
            const nlohmann::json document =
                nlohmann::json::parse(last.constData(), last.constData() + last.size());
            inputs_->SetTexts(DesignFile::TextsOf(document, tr("the last design")));
        } catch (const nlohmann::json::exception &) {
        } catch (const DesignFileError &) {
        }
    }
    RebuildRecentMenu();
}

void DesignerWindow::SaveSettings() {
    settings_->setValue(GeometryKey, saveGeometry());
    settings_->setValue(StateKey, saveState());
    settings_->setValue(SidesKey, sides_->saveState());
    settings_->setValue(ResultsKey, results_->saveState());
    settings_->setValue(LastDesignKey,
                        QByteArray::fromStdString(DesignFile::Document(inputs_->Texts()).dump()));
    settings_->sync();
}

void DesignerWindow::closeEvent(QCloseEvent *event) {
    if (isWindowModified() && !closingUnsaved_) {
        event->ignore();
        AskToSaveBeforeClosing();
        return;
    }
    runner_.Cancel();
    SaveSettings();
    event->accept();
}

void DesignerWindow::Edited() {
    UpdateModified();
    model_->SetStale(true);
    pause_.start();
}

// A refusal that names another input names it as the panel labels it.
FieldLabels DesignerWindow::Labels() const {
    return [this](Field field) {
        return inputs_->Label(field).toStdString();
    };
}

StockReader DesignerWindow::Stock() {
    return [this](const std::string &path) {
        return stockLists_.Read(path);
    };
}

void DesignerWindow::SearchNow() {
    pause_.stop();
    Search();
}

void DesignerWindow::Search() {
    const DesignTexts texts = inputs_->Texts();
    DesignReading reading = ReadDesign(texts, Stock(), Labels());
    ShowErrors(reading.errors);
    if (!reading.plan) {
        plan_.reset();
        runner_.Cancel();
        SearchEnded();
        return;
    }
    plan_ = std::move(reading.plan);
    ++generation_;
    searching_ = true;
    // the selected record's run is of the inputs being replaced; it leaves the core to the search
    selected_->GiveUpMonteCarlo();
    DesignSearchInputs search = plan_->search;
    // One core is left to the window, so its event loop keeps turning during a yield search;
    // the records are the same on any number of threads.
    const unsigned cores = std::thread::hardware_concurrency();
    search.threads = cores > 1 ? cores - 1 : 1;
    runner_.Start(SearchJob(std::move(search),
                            {std::bind_front(&DesignerWindow::ShowProgress, this, generation_),
                             std::bind_front(&DesignerWindow::ShowResults, this, generation_),
                             std::bind_front(&DesignerWindow::ShowFailure, this, generation_)}));
    // A yield search is long from the start; any other shows its progress and Stop once it
    // has taken longer than a glance.
    progress_->setValue(0);
    if (plan_->search.criterion == Criterion::Yield) {
        ShowSearchProgress();
    } else {
        longSearch_.start();
    }
    SetMessage(tr("Searching…"));
}

void DesignerWindow::ShowErrors(const std::vector<FieldError> &errors) {
    inputs_->ShowErrors(errors);
    if (!errors.empty()) {
        const FieldError &first = errors.front();
        SetMessage(inputs_->Label(first.field) + QStringLiteral(": ") +
                   QString::fromStdString(first.message));
    }
}

// That nothing was found, and why where the inputs alone say so.
QString DesignerWindow::NothingMeets(const DesignSearchInputs &search) {
    const std::optional<NoPairReason> why = WhyNoPairCanMeet(search);
    if (!why) {
        return tr("No pair meets the inputs");
    }
    switch (*why) {
    case NoPairReason::BelowReference:
        return tr("No pair meets the inputs: the window lies below the lowest reference, and a "
                  "regulator's output is at least its reference");
    case NoPairReason::AboveInputVoltage:
        break;
    }
    return tr("No pair meets the inputs: the window lies above the highest input voltage, and a "
              "plain divider's output is at most its input");
}

void DesignerWindow::ShowResults(quint64 generation, const DesignRecords &records) {
    if (generation != generation_ || !plan_) {
        return;
    }
    shownPlan_ = *plan_;
    shownGeneration_ = generation;
    // The plot first: the table's reset selects its first row, which the plot highlights.
    selected_->SetCandidates(*records, shownPlan_.search.target);
    model_->SetRecords(records, shownPlan_.search.target, shownPlan_.search.criterion);
    SearchEnded();
    SetMessage(records->empty() ? NothingMeets(shownPlan_.search)
                                : tr("Designs found: %1").arg(records->size()));
    emit ResultsShown(generation);
}

void DesignerWindow::ShowFailure(quint64 generation, const QString &message, int input) {
    if (generation != generation_) {
        return;
    }
    SearchEnded();
    std::vector<FieldError> errors;
    const DesignTexts texts = inputs_->Texts();
    if (input >= 0) {
        for (const Field field : FieldsOf(static_cast<DesignInput>(input), texts)) {
            errors.push_back({field, message.toStdString()});
        }
    } else {
        for (const Field field : ArithmeticFields) {
            errors.push_back({field, message.toStdString()});
        }
    }
    ShowErrors(errors);
    // a refusal of an input no field holds is told all the same
    if (errors.empty()) {
        SetMessage(message);
    }
}

void DesignerWindow::ShowProgress(quint64 generation, double fraction) {
    if (generation == generation_) {
        progress_->setValue(static_cast<int>(fraction * ProgressSteps));
    }
}

void DesignerWindow::ShowSearchProgress() {
    if (searching_) {
        progress_->setVisible(true);
        stop_->setVisible(true);
    }
}

void DesignerWindow::Stop() {
    runner_.Cancel();
    SearchEnded();
    SetMessage(model_->rowCount() > 0 ? tr("Stopped; the results shown are of earlier inputs")
                                      : tr("Stopped before any design was found"));
}

// The first size, within the screen the window opens on, so its status bar with Stop is never
// off-screen; a size restored from the settings takes its place.
void DesignerWindow::FitScreen() {
    constexpr QSize Preferred(1280, 820);
    const QScreen *shown = screen();
    const QSize available = shown != nullptr ? shown->availableGeometry().size() : Preferred;
    // The window manager's frame is not there before the window is shown: room is left for a
    // title bar and borders as desktops draw them.
    constexpr QSize Frame(16, 48);
    resize(Preferred.boundedTo(available - Frame));
}

void DesignerWindow::SearchEnded() {
    searching_ = false;
    longSearch_.stop();
    progress_->hide();
    stop_->hide();
}

void DesignerWindow::ShowRecord(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        selected_->Clear();
        inputs_->Schematic().SetValues({}, {});
        return;
    }
    const DesignRecord &record = model_->Records()[static_cast<std::size_t>(row)];
    selected_->ShowDesign(record, row, shownPlan_);
    inputs_->Schematic().SetValues(QString::fromStdString(PartsText(record.r1Parts, record.r1)),
                                   QString::fromStdString(PartsText(record.r2Parts, record.r2)));
}

void DesignerWindow::SetMessage(const QString &text) {
    message_->setText(text);
}

QString DesignerWindow::Message() const {
    return message_->text();
}

QString DesignerWindow::CommandText() const {
    return QString::fromStdString(CommandLine::Text(inputs_->Texts()));
}

QString DesignerWindow::ExportText(ExportFormat format, const std::vector<int> &rows) const {
    std::vector<DesignRecord> chosen;
    if (rows.empty()) {
        chosen = model_->Records();
    } else {
        for (const int row : rows) {
            chosen.push_back(model_->Records()[static_cast<std::size_t>(row)]);
        }
    }
    const std::string text = format == ExportFormat::Csv ? RecordExport::Csv(shownPlan_, chosen)
                                                         : RecordExport::Json(shownPlan_, chosen);
    return QString::fromStdString(text);
}

std::optional<QString> DesignerWindow::OpenFile(const QString &fileName) {
    try {
        const DesignTexts texts = DesignFile::Open(fileName);
        inputs_->SetTexts(texts);
    } catch (const DesignFileError &error) {
        return QString::fromStdString(MessageOf(error));
    }
    fileName_ = fileName;
    AddRecent(fileName);
    MarkSaved();
    return std::nullopt;
}

std::optional<QString> DesignerWindow::SaveFile(const QString &fileName) {
    // the texts as typed, a refused field's too, so a half-finished design can be put aside
    try {
        DesignFile::Save(fileName, inputs_->Texts());
    } catch (const DesignFileError &error) {
        return QString::fromStdString(MessageOf(error));
    }
    fileName_ = fileName;
    AddRecent(fileName);
    MarkSaved();
    return std::nullopt;
}

std::optional<QString> DesignerWindow::ExportFile(const QString &fileName, ExportFormat format) {
    // A CSV names no inputs: records of inputs since edited would pass for those on screen.
    if (model_->Stale()) {
        return tr("%1: not written, as the results shown are of earlier inputs than those on "
                  "screen")
            .arg(fileName);
    }
    if (const auto reason = WriteWhole(fileName, ExportText(format).toUtf8())) {
        return fileName + QStringLiteral(": ") + *reason;
    }
    return std::nullopt;
}

QStringList DesignerWindow::RecentFiles() const {
    return settings_->value(RecentKey).toStringList();
}

void DesignerWindow::AddRecent(const QString &fileName) {
    QStringList recent = RecentFiles();
    const QString path = QFileInfo(fileName).absoluteFilePath();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > MostRecentFiles) {
        recent.removeLast();
    }
    settings_->setValue(RecentKey, recent);
    RebuildRecentMenu();
}

void DesignerWindow::RebuildRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = RecentFiles();
    for (int index = 0; index < recent.size(); ++index) {
        const QString path = recent.at(index);
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(path), this,
                               [this, path] {
                                   if (const auto error = OpenFile(path)) {
                                       QMessageBox::warning(this, tr("Open a design"), *error);
                                   }
                               });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

void DesignerWindow::UpdateTitle() {
    const QString name = fileName_.isEmpty() ? tr("Untitled") : QFileInfo(fileName_).fileName();
    // "[*]" is where the desktop's modified mark goes while the window is modified
    setWindowTitle(tr("%1[*] — Resivo Designer").arg(name));
}

// The design on screen is the file's as opened or saved.
void DesignerWindow::MarkSaved() {
    savedTexts_ = inputs_->Texts();
    setWindowModified(false);
    UpdateTitle();
}

// A design file edited since it was opened or saved is modified; the window's own last design,
// which comes back at the next start anyway, is never.
void DesignerWindow::UpdateModified() {
    setWindowModified(!fileName_.isEmpty() && inputs_->Texts() != savedTexts_);
}

// Asks whether the edits of a design file are to be saved before the window closes, without
// blocking the window: Save saves and closes, Discard closes, Cancel keeps the window open.
void DesignerWindow::AskToSaveBeforeClosing() {
    auto *question = new QMessageBox(
        QMessageBox::Warning, tr("Resivo Designer"),
        tr("%1 has changes that are not saved.").arg(QFileInfo(fileName_).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("saveChanges"));
    question->setInformativeText(tr("Save them before closing?"));
    question->setDefaultButton(QMessageBox::Save);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    connect(question, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Save) {
            if (const std::optional<QString> problem = SaveFile(fileName_)) {
                QMessageBox::warning(this, tr("Resivo Designer"), *problem);
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            return;
        }
        closingUnsaved_ = true;
        close();
    });
    question->open();
}

namespace {

const char *DesignFilter =
    QT_TRANSLATE_NOOP("resivo::DesignerWindow", "Designs (*.json);;All files (*)");

} // namespace

void DesignerWindow::OpenChosen() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Open a design"), QString(), tr(DesignFilter));
    if (fileName.isEmpty()) {
        return;
    }
    if (const auto error = OpenFile(fileName)) {
        QMessageBox::warning(this, tr("Open a design"), *error);
    }
}

void DesignerWindow::Save() {
    if (fileName_.isEmpty()) {
        SaveAs();
        return;
    }
    if (const auto error = SaveFile(fileName_)) {
        QMessageBox::warning(this, tr("Save the design"), *error);
    }
}

void DesignerWindow::SaveAs() {
    QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save the design"), fileName_, tr(DesignFilter));
    if (fileName.isEmpty()) {
        return;
    }
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".json");
    }
    if (const auto error = SaveFile(fileName)) {
        QMessageBox::warning(this, tr("Save the design"), *error);
    }
}

void DesignerWindow::ExportChosen(ExportFormat format) {
    if (model_->Stale()) {
        QMessageBox::information(this, tr("Export"),
                                 tr("The results shown are of earlier inputs than those on "
                                    "screen: make the inputs valid, or let the search end, and "
                                    "export then."));
        return;
    }
    const bool csv = format == ExportFormat::Csv;
    const QString fileName =
        QFileDialog::getSaveFileName(this, csv ? tr("Export CSV") : tr("Export JSON"), QString(),
                                     csv ? tr("CSV (*.csv)") : tr("JSON (*.json)"));
    if (fileName.isEmpty()) {
        return;
    }
    if (const auto error = ExportFile(fileName, format)) {
        QMessageBox::warning(this, tr("Export"), *error);
    }
}

void DesignerWindow::CopyCsv(const std::vector<int> &rows) {
    if (!rows.empty()) {
        QApplication::clipboard()->setText(ExportText(ExportFormat::Csv, rows));
        TellIfStale();
    }
}

void DesignerWindow::CopyRkm() {
    const std::vector<int> rows = table_->SelectedRows();
    if (!rows.empty()) {
        QApplication::clipboard()->setText(table_->RkmPairs(rows));
        TellIfStale();
    }
}

// What was copied is what the table shows; the status bar says when that is not of the inputs
// on screen.
void DesignerWindow::TellIfStale() {
    if (model_->Stale()) {
        SetMessage(tr("Copied the results of earlier inputs than those on screen"));
    }
}

void DesignerWindow::CopyCommand() {
    QApplication::clipboard()->setText(CommandText());
}

void DesignerWindow::SavePlot(QWidget &plot) {
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Save the plot"), QString(), tr("PNG image (*.png);;SVG drawing (*.svg)"));
    if (fileName.isEmpty()) {
        return;
    }
    if (!PlotFile::Save(plot, fileName)) {
        QMessageBox::warning(this, tr("Save the plot"),
                             tr("%1: the plot could not be written").arg(fileName));
    }
}

} // namespace resivo

namespace resivo {

PairCheckDialog &DesignerWindow::PairCheck() {
    if (pairCheck_ == nullptr) {
        const auto design = [this] {
            // a window the check can trust only when the design on screen was read whole
            std::optional<Interval> window;
            if (plan_ && plan_->search.criterion != Criterion::None) {
                window = plan_->search.window;
            }
            return PairCheckDialog::Design{inputs_->Texts(), window, Labels()};
        };
        const auto selected = [this]() -> std::optional<std::pair<QString, QString>> {
            const int row = table_->CurrentRow();
            if (row < 0) {
                return std::nullopt;
            }
            const DesignRecord &record = model_->Records()[static_cast<std::size_t>(row)];
            return std::pair{QString::fromStdString(PairCheck::LegText(record.r1Parts, record.r1)),
                             QString::fromStdString(PairCheck::LegText(record.r2Parts, record.r2))};
        };
        pairCheck_ = new PairCheckDialog(design, selected, this);
    }
    return *pairCheck_;
}

void DesignerWindow::ShowPairCheck() {
    PairCheckDialog &check = PairCheck();
    // the pair last typed is checked again for the design now on screen
    if (check.R1().text().isEmpty() && check.R2().text().isEmpty()) {
        check.TakeSelected();
    } else {
        check.Check();
    }
    check.show();
    check.raise();
    check.activateWindow();
    check.R1().setFocus();
}

std::optional<QString> DesignerWindow::ExportReport(const QString &fileName) {
    const int row = table_->CurrentRow();
    if (row < 0) {
        return tr("%1: no design is selected to report").arg(fileName);
    }
    return DesignReport::Save(ReportContentsOf(*inputs_, *selected_, CommandText()), fileName);
}

void DesignerWindow::ExportReportChosen() {
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Export report"), QString(), tr("PDF document (*.pdf);;HTML page (*.html)"));
    if (fileName.isEmpty()) {
        return;
    }
    if (const auto error = ExportReport(fileName)) {
        QMessageBox::warning(this, tr("Export report"), *error);
    }
}

} // namespace resivo
