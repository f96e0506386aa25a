#pragma once

#include "designer/DesignReading.h"
#include "designer/HistogramChart.h"
#include "designer/LatestWorker.h"
#include "designer/RangeChart.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QTabWidget;

namespace resivo {

class ScatterChart;

// The selected design: its nominal, worst-case, RSS and Monte Carlo figures from the engine,
// and the three plots. The Monte Carlo run goes to a thread of its own; its figures follow when
// it ends, and only the latest selection's ever show.
class SelectedPanel : public QWidget {
    Q_OBJECT
public:
    enum Figure : int {
        Pair,
        Nominal,
        WorstCase,
        Rss,
        McLow,
        McMedian,
        McHigh,
        McYield,
        McMean,
        McSigma,
        Currents,
        Powers,
        FigureCount
    };

    explicit SelectedPanel(QWidget *parent = nullptr);

    void SetCandidates(const std::vector<DesignRecord> &records, double target);
    void ShowDesign(const DesignRecord &record, int row, const DesignPlan &plan);
    void Clear();
    // The inputs have changed: a Monte Carlo run under way for the older ones is given up.
    void GiveUpMonteCarlo();

    QString FigureText(Figure figure) const;
    QWidget *FigureWidget(Figure figure) const;
    // Where Tab stops in the panel, in order.
    std::vector<QWidget *> TabStops() const;
    // The figures' pane, beside the plots.
    QWidget &Figures() const { return *figuresPane_; }
    static QString FigureName(Figure figure);
    // A Monte Carlo run for the design shown has been asked for and has not yet ended.
    bool MonteCarloPending() const { return pending_; }
    const LatestWorker &MonteCarlo() const { return monteCarlo_; }
    RangeChart &Ranges() const { return *ranges_; }
    ScatterChart &Scatter() const { return *scatter_; }
    HistogramChart &Histogram() const { return *histogram_; }
    QTabWidget &Plots() const { return *plots_; }

signals:
    void CandidateClicked(int row);
    // The Monte Carlo figures of the design shown have arrived, or the engine refused the run.
    void MonteCarloShown();

private:
    void Put(Figure figure, const QString &text);
    static PairAnalysis AnalysisOf(const DesignRecord &record, const DesignSearchInputs &search);
    void ShowMonteCarlo(quint64 generation, const MonteCarloResult &result);
    void ShowMonteCarloFailure(quint64 generation, const QString &message);

    QWidget *figuresPane_;
    std::array<QLabel *, FigureCount> figures_{};
    QTabWidget *plots_;
    RangeChart *ranges_;
    ScatterChart *scatter_;
    HistogramChart *histogram_;
    LatestWorker monteCarlo_;
    std::uint64_t generation_ = 0; // of the Monte Carlo run last asked for
    bool pending_ = false;
    RangeChart::Ranges shownRanges_{};
    HistogramChart::Marks shownMarks_{};
};

} // namespace resivo
