#include "designer/RangeChart.h"

#include "designer/AxisTicks.h"

#include <QCategoryAxis>
#include <QLineSeries>

#include <algorithm>

namespace resivo {

namespace {

constexpr qreal RangeWidth = 6;
// The bars' places from the top; the legend lists them in this order.
constexpr qreal WindowLevel = 4;
constexpr qreal WorstLevel = 3;
constexpr qreal RssLevel = 2;
constexpr qreal MonteCarloLevel = 1;

} // namespace

RangeChart::RangeChart(QWidget *parent)
    : PlotView(parent)
    , volts_(new QCategoryAxis(this))
    , bars_(new QCategoryAxis(this)) {
    setObjectName(QStringLiteral("rangeChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart *plot = chart();
    SetTitle(tr("Output ranges of the selected design"));
    plot->legend()->setAlignment(Qt::AlignBottom);
    volts_->setTitleText(tr("Output"));
    bars_->setRange(0, 5);
    bars_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bars_->setGridLineVisible(false);
    plot->addAxis(volts_, Qt::AlignBottom);
    plot->addAxis(bars_, Qt::AlignLeft);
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
    series->attachAxis(bars_);
    barNames_.emplace_back(level, name);
}

// The bars' names beside them; the axis takes its categories from the bottom up.
void RangeChart::NameBars() {
    std::sort(barNames_.begin(), barNames_.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[level, name] : barNames_) {
        bars_->append(name, level);
    }
}

void RangeChart::Show(const Ranges &ranges) {
    Clear();
    double low = std::min(ranges.worst.min, ranges.rss.min);
    double high = std::max(ranges.worst.max, ranges.rss.max);
    if (ranges.window) {
        AddRange(tr("Window"), *ranges.window, WindowLevel, QColor(0x2e, 0x7d, 0x32));
        low = std::min(low, ranges.window->min);
        high = std::max(high, ranges.window->max);
    }
    AddRange(tr("Worst case"), ranges.worst, WorstLevel, QColor(0xc6, 0x28, 0x28));
    AddRange(tr("RSS"), ranges.rss, RssLevel, QColor(0x15, 0x65, 0xc0));
    if (ranges.monteCarlo) {
        AddRange(tr("Monte Carlo 0.135 %…99.865 %"), *ranges.monteCarlo, MonteCarloLevel,
                 QColor(0x6a, 0x1b, 0x9a));
        low = std::min(low, ranges.monteCarlo->min);
        high = std::max(high, ranges.monteCarlo->max);
    }
    auto *nominal = new QLineSeries(this);
    nominal->setName(tr("Nominal"));
    nominal->append(ranges.nominal, 0.5);
    nominal->append(ranges.nominal, WindowLevel + 0.5);
    nominal->setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
    chart()->addSeries(nominal);
    nominal->attachAxis(volts_);
    nominal->attachAxis(bars_);
    NameBars();
    const double margin = (high - low) * 0.08 + 1e-12;
    shown_ = Interval{low - margin, high + margin};
    Relabel();
}

void RangeChart::Relabel() {
    if (shown_) {
        ShowVolts(*volts_, *shown_);
    }
}

void RangeChart::Clear() {
    chart()->removeAllSeries();
    shown_.reset();
    barNames_.clear();
    ShowTicks(*volts_, {}, nullptr);
    ShowTicks(*bars_, {}, nullptr);
}

int RangeChart::ShownRanges() const {
    return static_cast<int>(chart()->series().size());
}

QStringList RangeChart::VoltTicks() const {
    return volts_->categoriesLabels();
}

QStringList RangeChart::BarNames() const {
    QStringList names = bars_->categoriesLabels();
    std::reverse(names.begin(), names.end()); // appended top first, listed from the bottom
    return names;
}

} // namespace resivo
