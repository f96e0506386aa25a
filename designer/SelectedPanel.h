#pragma once

#include "designer/DesignReading.h"

#include <QWidget>

#include <array>

class QLabel;
class QTabWidget;

namespace resivo {

class RangeChart;
class ScatterChart;

// The selected design: its nominal, worst-case, RSS and Monte Carlo figures from the engine,
// and the two plots.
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
        Currents,
        Powers,
        FigureCount
    };

    explicit SelectedPanel(QWidget *parent = nullptr);

    void SetCandidates(const std::vector<DesignRecord> &records, double target);
    void ShowDesign(const DesignRecord &record, int row, const DesignPlan &plan);
    void Clear();

    QString FigureText(Figure figure) const;
    RangeChart &Ranges() const { return *ranges_; }
    ScatterChart &Scatter() const { return *scatter_; }
    QTabWidget &Plots() const { return *plots_; }

signals:
    void CandidateClicked(int row);

private:
    void Put(Figure figure, const QString &text);

    std::array<QLabel *, FigureCount> figures_{};
    QTabWidget *plots_;
    RangeChart *ranges_;
    ScatterChart *scatter_;
};

} // namespace resivo
