#include "designer/PlotView.h"

#include "designer/AxisTicks.h"

#include <QCategoryAxis>
#include <QLegend>

#include <algorithm>

namespace resivo {

namespace {

// Below these heights a plot gives up its title, and then its legend, for its axes.
constexpr int TitledHeight = 260;
constexpr int LegendHeight = 200;
// The width of a tick's text, "3.3215 V" or "100 µA", with room to its neighbours.
constexpr int VoltTextWidth = 90;

std::string VoltText(double volts) {
    return SiTickText(volts, Quantity::Voltage);
}

} // namespace

PlotView::PlotView(QWidget *parent)
    : QChartView(parent) {}

int PlotView::TicksFor(int length, int textWidth) {
    return std::max(2, length / std::max(1, textWidth));
}

void PlotView::resizeEvent(QResizeEvent *event) {
    QChartView::resizeEvent(event);
    FitToSize();
    Relabel();
}

void PlotView::SetTitle(const QString &title) {
    title_ = title;
    FitToSize();
}

void PlotView::FitToSize() {
    QChart *plot = chart();
    plot->setTitle(height() < TitledHeight ? QString() : title_);
    plot->legend()->setVisible(height() >= LegendHeight);
}

void PlotView::ShowVolts(QCategoryAxis &axis, Interval range) {
    axis.setRange(range.min, range.max);
    ShowTicks(axis, RoundTicks(range.min, range.max, TicksFor(width(), VoltTextWidth)), VoltText);
}

} // namespace resivo
