#pragma once

#include "design/DesignTypes.h"

#include <QChartView>

#include <vector>

class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

namespace resivo {

// Every candidate as a point of its error against its divider current on a logarithmic
// current axis, the selected one highlighted; a click on a point selects its row.
class ScatterChart : public QChartView {
    Q_OBJECT
public:
    explicit ScatterChart(QWidget *parent = nullptr);

    void SetCandidates(const std::vector<DesignRecord> &records, double target);
    void SetSelected(int row);
    int PointCount() const;

signals:
    void CandidateClicked(int row);

private:
    void PickNear(const QPointF &point);

    QScatterSeries *all_;
    QScatterSeries *selected_;
    QLogValueAxis *current_;
    QValueAxis *error_;
    std::vector<int> rows_; // the record row of each point
    std::vector<QPointF> points_;
};

} // namespace resivo
