#pragma once

#include "designer/DesignReading.h"
#include "designer/DesignTexts.h"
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
    // Checks the pair typed now.
    void Check();

    QLineEdit &R1() const { return *r1_; }
    QLineEdit &R2() const { return *r2_; }
    QString R1Problem() const;
    QString R2Problem() const;
    QString Problem() const;
    // The figures shown: resivo-cli forward's record in its table.
    QString Figures() const;
    const PairCheck &Shown() const { return shown_; }
    HistogramChart &Histogram() const { return *histogram_; }

private:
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
};

} // namespace resivo
