#pragma once

#include "design/DesignTypes.h"

#include <QChartView>

#include <optional>

class QCategoryAxis;

namespace resivo {

// What every plot of the window does beside drawing: round ticks with their units along an
// axis, as many as its length holds, worked out again when the plot is resized; and in a small
// plot, the title and then the legend given up before the ticks run into each other.
class PlotView : public QChartView {
    Q_OBJECT
public:
    explicit PlotView(QWidget *parent = nullptr);

    // How many ticks an axis of `length` pixels holds with room for each text.
    static int TicksFor(int length, int textWidth);

protected:
    // The plot's title, shown while the plot is tall enough for it.
    void SetTitle(const QString &title);
    void resizeEvent(QResizeEvent *event) override;
    // Puts the ticks on the axes for the plot's size as it is now.
    virtual void Relabel() = 0;
    // The linear axis along `low`..`high` in volts, its ticks round and in SI units.
    void ShowVolts(QCategoryAxis &axis, Interval range);

private:
    void FitToSize();

    QString title_;
};

} // namespace resivo
