#pragma once

#include "designer/DesignReading.h"
#include "designer/DesignTexts.h"
#include "designer/LatestWorker.h"
#include "designer/PairCheck.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace resivo {

class HistogramChart;

// Check a pair: R1 and R2 typed (or the selected row's) analysed as resivo-cli forward analyses
// them, for the conditions, tolerances and draws on screen. A refusal of R1 or R2 stands beside
// its field, any other in the message below them, in resivo-cli's words.
class PairCheckDialog : public QDialog {
    Q_OBJECT
public:
    // What the check takes from the window when it runs: the design's texts and its window.
    struct Design {
        DesignTexts texts;
        std::optional<Interval> window;
        FieldLabels labels; // another input a refusal names, by its field's label
    };
    using DesignSource = std::function<Design()>;
    // The selected row's R1 and R2 as texts, or nothing when no row is selected.
    using PairSource = std::function<std::optional<std::pair<QString, QString>>()>;

    PairCheckDialog(DesignSource design, PairSource selected, QWidget *parent = nullptr);

    // Takes the selected row's pair and checks it.
    void TakeSelected();
    // Checks the pair typed now, on a thread of its own: a run of many draws never holds up
    // the window, and a newer check gives up the one under way.
    void Check();
    // A check has been asked for and its figures have not yet arrived.
    bool Pending() const { return pending_; }

    QLineEdit &R1() const { return *r1_; }
    QLineEdit &R2() const { return *r2_; }
    QString R1Problem() const;
    QString R2Problem() const;
    QString Problem() const;
    // The figures shown: resivo-cli forward's record in its table.
    QString Figures() const;
    const PairCheck &Shown() const { return shown_; }
    HistogramChart &Histogram() const { return *histogram_; }

signals:
    // The figures or the refusals of the latest check are shown.
    void CheckShown();

private:
    void Show(quint64 generation, const PairCheck &check);
    void ShowFailure(quint64 generation, const QString &message);
    void ShowRefusals();
    void ShowRecord();

    DesignSource design_;
    PairSource selected_;
    QLineEdit *r1_;
    QLineEdit *r2_;
    QLabel *r1Problem_;
    QLabel *r2Problem_;
    QLabel *problem_;
    QPlainTextEdit *figures_;
    HistogramChart *histogram_;
    QPushButton *take_;
    QPushButton *check_;
    PairCheck shown_;
    FieldLabels labels_; // of the design the check shown was read from
    std::uint64_t generation_ = 0;
    bool pending_ = false;
    LatestWorker worker_; // last: it is joined before anything its posts reach goes
};

} // namespace resivo
