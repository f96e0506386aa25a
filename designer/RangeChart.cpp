#include "designer/RangeChart.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace resivo {

namespace {

constexpr qreal RangeWidth = 6;

} // namespace

RangeChart::RangeChart(QWidget *parent)
    : QChartView(parent)
    , volts_(new QValueAxis(this))
    , levels_(new QValueAxis(this)) {
    setObjectName(QStringLiteral("rangeChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart *plot = chart();
    plot->setTitle(tr("Output ranges of the selected design"));
    plot->legend()->setAlignment(Qt::AlignBottom);
    volts_->setTitleText(tr("Output (V)"));
    volts_->setLabelFormat(QStringLiteral("%.4g"));
    levels_->setRange(0, 5);
    levels_->setVisible(false);
    plot->addAxis(volts_, Qt::AlignBottom);
    plot->addAxis(levels_, Qt::AlignLeft);
    setAccessibleName(tr("Output ranges plot"));
    setAccessibleDescription(
        tr("The window, worst-case, RSS and Monte Carlo ranges of the selected design"));
}

void RangeChart::AddRange(const QString &name, Interval range, qreal level, const QColor &color) {
    auto *series = new QLineSeries(this);
    series->setName(name);
    series->append(range.min, level);
    series->append(range.max, level);
    QPen pen(color, RangeWidth);
    pen.setCapStyle(Qt::FlatCap);
    series->setPen(pen);
    chart()->addSeries(series);
    series->attachAxis(volts_);
    series->attachAxis(levels_);
}

void RangeChart::Show(const Ranges &ranges) {
    Clear();
    AddRange(tr("Worst case"), ranges.worst, 3, QColor(0xc6, 0x28, 0x28));
    AddRange(tr("RSS"), ranges.rss, 2, QColor(0x15, 0x65, 0xc0));
    double low = std::min(ranges.worst.min, ranges.rss.min);
    double high = std::max(ranges.worst.max, ranges.rss.max);
    if (ranges.window) {
        AddRange(tr("Window"), *ranges.window, 4, QColor(0x2e, 0x7d, 0x32));
        low = std::min(low, ranges.window->min);
        high = std::max(high, ranges.window->max);
    }
    if (ranges.monteCarlo) {
        AddRange(tr("Monte Carlo 0.135 %…99.865 %"), *ranges.monteCarlo, 1,
                 QColor(0x6a, 0x1b, 0x9a));
        low = std::min(low, ranges.monteCarlo->min);
        high = std::max(high, ranges.monteCarlo->max);
    }
    auto *nominal = new QLineSeries(this);
    nominal->setName(tr("Nominal"));
    nominal->append(ranges.nominal, 0.5);
    nominal->append(ranges.nominal, 4.5);
    nominal->setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
    chart()->addSeries(nominal);
    nominal->attachAxis(volts_);
    nominal->attachAxis(levels_);
    const double margin = (high - low) * 0.08 + 1e-12;
    volts_->setRange(low - margin, high + margin);
}

void RangeChart::Clear() {
    chart()->removeAllSeries();
}

int RangeChart::ShownRanges() const {
    return static_cast<int>(chart()->series().size());
}

} // namespace resivo
