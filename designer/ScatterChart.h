#pragma once

#include "designer/PlotView.h"

#include <vector>

class QCategoryAxis;
class QScatterSeries;

namespace resivo {

// Every candidate as a point of its error against its divider current on a logarithmic
// current axis, the selected one highlighted; a click on a point selects its row. The current
// is drawn as its decimal logarithm on a linear axis whose ticks name the currents.
class ScatterChart : public PlotView {
    Q_OBJECT
public:
    explicit ScatterChart(QWidget *parent = nullptr);

    void SetCandidates(const std::vector<DesignRecord> &records, double target);
    void SetSelected(int row);
    int PointCount() const;
    // The axes' tick texts as they are drawn.
    QStringList CurrentTicks() const;
    QStringList ErrorTicks() const;

signals:
    void CandidateClicked(int row);

protected:
    void Relabel() override;

private:
    void PickNear(const QPointF &point);

    QScatterSeries *all_;
    QScatterSeries *selected_;
    QCategoryAxis *current_;
    QCategoryAxis *error_;
    Interval currents_{0, 0}; // the axes' ranges, in amperes and percent
    Interval errors_{0, 0};
    std::vector<int> rows_; // the record row of each point
    std::vector<QPointF> points_;
};

} // namespace resivo
