#pragma once

#include "designer/DesignReading.h"
#include "designer/LatestWorker.h"
#include "designer/StockListFiles.h"
#include "designer/WorkerJobs.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSettings;
class QSplitter;

namespace resivo {

class ColumnChooser;
class InputsPanel;
class PairCheckDialog;
class ResultsModel;
class ResultsTable;
class SelectedPanel;

// The designer: the inputs on the left, the results and the selected design on the right.
// Every edit searches again after a short pause, on the worker's thread; the table shows only
// the records of the inputs on screen, greyed while those are being searched or refused.
class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class ExportFormat { Csv, Json };

    // Settings from `settingsFile` (an INI file) when given, else the user's own.
    explicit DesignerWindow(const QString &settingsFile = {}, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // Nothing when done; otherwise the message that names the file and what is wrong, the
    // design on screen kept as it was.
    std::optional<QString> OpenFile(const QString &fileName);
    std::optional<QString> SaveFile(const QString &fileName);
    std::optional<QString> ExportFile(const QString &fileName, ExportFormat format);
    // The selected design's report, PDF or HTML by the name's suffix.
    std::optional<QString> ExportReport(const QString &fileName);

    // The shown records' CSV or JSON, as resivo-cli writes them.
    QString ExportText(ExportFormat format, const std::vector<int> &rows = {}) const;
    // The resivo-cli command of the inputs on screen.
    QString CommandText() const;

    InputsPanel &Inputs() const { return *inputs_; }
    const StockListFiles &StockLists() const { return stockLists_; }
    ResultsModel &Model() const { return *model_; }
    ResultsTable &Table() const { return *table_; }
    SelectedPanel &Selected() const { return *selected_; }
    QString Message() const;
    bool Searching() const { return searching_; }
    std::uint64_t Generation() const { return generation_; }
    std::uint64_t ShownGeneration() const { return shownGeneration_; }
    QPushButton &StopButton() const { return *stop_; }
    // How long a search other than a yield runs before its progress and Stop show.
    void SetLongSearchDelay(int milliseconds) { longSearch_.setInterval(milliseconds); }
    QStringList RecentFiles() const;
    // Check a pair, made when it is first opened.
    PairCheckDialog &PairCheck();
    ColumnChooser &Columns() const { return *columns_; }

    // Searches the inputs on screen now, without waiting for the pause after an edit.
    void SearchNow();

signals:
    // The table shows the records of a new generation of inputs.
    void ResultsShown(quint64 generation);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void BuildPanes();
    // The pane holding the widget, or -1.
    int PaneOf(const QWidget *widget) const;
    void MovePane(int step);
    void RestoreSettings();
    void SaveSettings();
    void Edited();
    StockReader Stock();
    FieldLabels Labels() const;
    void FitScreen();
    void ShowSearchProgress();
    void TellIfStale();
    void MarkSaved();
    void UpdateModified();
    void AskToSaveBeforeClosing();
    static QString NothingMeets(const DesignSearchInputs &search);
    void Search();
    void ShowResults(quint64 generation, const DesignRecords &records);
    void ShowFailure(quint64 generation, const QString &message, int input);
    void ShowProgress(quint64 generation, double fraction);
    void Stop();
    void SearchEnded();
    void ShowErrors(const std::vector<FieldError> &errors);
    void ShowRecord(int row);
    void SetMessage(const QString &text);
    void AddRecent(const QString &fileName);
    void RebuildRecentMenu();
    void UpdateTitle();
    void OpenChosen();
    void Save();
    void SaveAs();
    void ExportChosen(ExportFormat format);
    void CopyCsv(const std::vector<int> &rows);
    void CopyCommand();
    void CopyRkm();
    void SavePlot(QWidget &plot);
    void ExportReportChosen();
    void ShowPairCheck();

    // A pane of the window, in the order F6 and Tab go through them, and its control last used.
    struct Pane {
        QWidget *root = nullptr;
        QPointer<QWidget> last;
    };

    QString refusedSettings_; // a settings file that is no regular file, kept in memory instead
    std::unique_ptr<QSettings> settings_;
    InputsPanel *inputs_;
    ResultsModel *model_;
    ResultsTable *table_;
    SelectedPanel *selected_;
    QScrollArea *inputsScroll_ = nullptr;
    QSplitter *sides_;
    QSplitter *results_;
    QLabel *message_;
    QProgressBar *progress_;
    QPushButton *stop_;
    QMenu *recentMenu_ = nullptr;
    std::vector<Pane> panes_;
    QMetaObject::Connection focusKept_; // keeps each pane's control last used
    ColumnChooser *columns_ = nullptr;
    PairCheckDialog *pairCheck_ = nullptr;
    QTimer pause_;
    QTimer longSearch_;
    StockListFiles stockLists_;
    LatestWorker runner_;            // the search's
    std::optional<DesignPlan> plan_; // of the inputs on screen, when they are valid
    DesignPlan shownPlan_;           // of the records in the table
    std::uint64_t generation_ = 0;
    std::uint64_t shownGeneration_ = 0;
    bool searching_ = false;
    QString fileName_;
    DesignTexts savedTexts_;      // the design file's texts as last opened or saved
    bool closingUnsaved_ = false; // the user chose to close without saving
};

} // namespace resivo
