#pragma once

#include "design/DesignTypes.h"

#include <QChartView>

#include <optional>

class QValueAxis;

namespace resivo {

// The selected design's output ranges side by side on one voltage axis: the window if any, the
// worst case, the RSS range and the Monte Carlo 0.135 %…99.865 % points, with the nominal
// output marked.
class RangeChart : public QChartView {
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
    void Clear();
    int ShownRanges() const;

private:
    void AddRange(const QString &name, Interval range, qreal level, const QColor &color);

    QValueAxis *volts_;
    QValueAxis *levels_;
};

} // namespace resivo
