#pragma once

#include "designer/PlotView.h"

#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;

namespace resivo {

// The selected design's output ranges one above the other on one voltage axis, each bar named
// beside it: the window if any, the worst case, the RSS range and the Monte Carlo 0.135 %…
// 99.865 % points, with the nominal output marked; the legend lists them in the same order.
class RangeChart : public PlotView {
    Q_OBJECT
public:
    struct Ranges {
        std::optional<Interval> window; // none for a search without a window
        Interval worst;
        Interval rss;
        std::optional<Interval> monteCarlo;
        double nominal;
    };

    explicit RangeChart(QWidget *parent = nullptr);

    void Show(const Ranges &ranges);
    // Nothing shown, and no axis of a design no longer there.
    void Clear();
    int ShownRanges() const;
    // The voltage axis's tick texts and the bars' names, top to bottom, as they are drawn.
    QStringList VoltTicks() const;
    QStringList BarNames() const;

protected:
    void Relabel() override;

private:
    void AddRange(const QString &name, Interval range, qreal level, const QColor &color);
    void NameBars();

    QCategoryAxis *volts_;
    QCategoryAxis *bars_;
    std::optional<Interval> shown_; // the voltage axis's range while a design is shown
    std::vector<std::pair<qreal, QString>> barNames_;
};

} // namespace resivo
