#pragma once

#include "designer/PlotView.h"

#include <optional>

class QCategoryAxis;
class QValueAxis;

namespace resivo {

// The selected design's Monte Carlo outputs as a histogram of the engine's bins, with the
// window, the worst-case range and the RSS range marked by their ends.
class HistogramChart : public PlotView {
    Q_OBJECT
public:
    struct Marks {
        std::optional<Interval> window; // none for a search without a window
        Interval worst;
        Interval rss;
    };

    explicit HistogramChart(QWidget *parent = nullptr);

    void Show(const MonteCarloHistogram &histogram, const Marks &marks);
    void Clear();
    // The bins drawn; 0 while no histogram is shown.
    int ShownBins() const { return bins_; }
    // The ranges marked, each by both its ends.
    int ShownMarks() const { return marks_; }

protected:
    void Relabel() override;

private:
    void AddMark(const QString &name, Interval range, double height, const QColor &color,
                 Qt::PenStyle style);

    QCategoryAxis *volts_;
    QValueAxis *counts_;
    std::optional<Interval> shown_; // the voltage axis's range while a histogram is shown
    int bins_ = 0;
    int marks_ = 0;
};

} // namespace resivo
