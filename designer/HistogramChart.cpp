/*
 * Draws a histogram as a filled stepped outline, with vertical lines at the ends of the ranges
 * given beside it. Show starts with Clear, so each call replaces the whole drawing, and then adds
 * the bins and the marks against two axes that last as long as the chart. The voltage range it
 * works out is kept in shown_, from which Relabel can set that axis again without the histogram.
 */
#include "designer/HistogramChart.h"

#include "designer/AxisTicks.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace resivo {

namespace {

constexpr int MarkWidth = 2;
// Room above the tallest bin, so a mark's end is seen above it.
constexpr double Headroom = 1.08;

} // namespace

HistogramChart::HistogramChart(QWidget *parent)
    : PlotView(parent)
    , volts_(new QCategoryAxis(this))
    , counts_(new QValueAxis(this)) {
    setObjectName(QStringLiteral("histogramChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart *plot = chart();
    SetTitle(tr("Monte Carlo outputs of the selected design"));
    plot->legend()->setAlignment(Qt::AlignBottom);
    volts_->setTitleText(tr("Output"));
    counts_->setTitleText(tr("Draws"));
    counts_->setLabelFormat(QStringLiteral("%.0f"));
    // The chart takes ownership of both axes here. Clear removes series only, so every later
    // series can attach to these same two.
    plot->addAxis(volts_, Qt::AlignBottom);
    plot->addAxis(counts_, Qt::AlignLeft);
    setAccessibleName(tr("Monte Carlo histogram"));
    setAccessibleDescription(tr("How many draws of the selected design's Monte Carlo run fall "
                                "into each output bin, with the window, the worst-case range "
                                "and the RSS range marked"));
}

// Both ends of a range as vertical lines under one legend entry.
void HistogramChart::AddMark(const QString &name, Interval range, double height,
                             const QColor &color, Qt::PenStyle style) {
    for (const double end : {range.min, range.max}) {
        auto *line = new QLineSeries(this);
        line->setName(name);
        line->append(end, 0);
        line->append(end, height);
        line->setPen(QPen(color, MarkWidth, style));
        chart()->addSeries(line);
        // A series can attach to an axis only once both belong to the chart, so addSeries has to
        // come first.
        line->attachAxis(volts_);
        line->attachAxis(counts_);
        if (end == range.max) {
            chart()->legend()->markers(line).value(0)->setVisible(false);
        }
    }
    ++marks_;
}

void HistogramChart::Show(const MonteCarloHistogram &histogram, const Marks &marks) {
    Clear();
    const std::size_t bins = histogram.counts.size();
    if (bins == 0) {
        return;
    }
    // The return above keeps this from dividing by zero. A span of 4.9 to 5.1 in 20 bins gives a
    // width of 0.01, so bin 3 starts at 4.93.
    const double width = (histogram.high - histogram.low) / static_cast<double>(bins);
    // The bins as one stepped outline over the axis: every bin a flat top between its edges.
    auto *outline = new QLineSeries(this);
    std::uint64_t tallest = 0;
    for (std::size_t bin = 0; bin < bins; ++bin) {
        const double left = histogram.low + width * static_cast<double>(bin);
        const auto count = static_cast<double>(histogram.counts[bin]);
        outline->append(left, count);
        // The last bin ends at high itself, not at a sum that rounding could leave slightly off
        // it.
        outline->append(bin + 1 == bins ? histogram.high : left + width, count);
        tallest = std::max(tallest, histogram.counts[bin]);
    }
    auto *area = new QAreaSeries(outline);
    // An area series does not own its boundary line, so parenting the outline to it lets
    // removeAllSeries free both.
    outline->setParent(area);
    area->setName(tr("Draws per bin"));
    area->setColor(QColor(0x6a, 0x1b, 0x9a, 0x90));
    area->setBorderColor(QColor(0x6a, 0x1b, 0x9a));
    chart()->addSeries(area);
    area->attachAxis(volts_);
    area->attachAxis(counts_);
    bins_ = static_cast<int>(bins);

    // Counting at least 1 keeps the axis from collapsing when every bin is empty; a tallest bin of
    // 100 gives 108.
    const double height = static_cast<double>(std::max<std::uint64_t>(tallest, 1)) * Headroom;
    double low = std::min({histogram.low, marks.worst.min, marks.rss.min});
    double high = std::max({histogram.high, marks.worst.max, marks.rss.max});
    if (marks.window) {
        AddMark(tr("Window"), *marks.window, height, QColor(0x2e, 0x7d, 0x32), Qt::SolidLine);
        low = std::min(low, marks.window->min);
        high = std::max(high, marks.window->max);
    }
    AddMark(tr("Worst case"), marks.worst, height, QColor(0xc6, 0x28, 0x28), Qt::DashLine);
    AddMark(tr("RSS"), marks.rss, height, QColor(0x15, 0x65, 0xc0), Qt::DotLine);
    // The small constant keeps the range from being empty when low equals high. Ends of 4.9 and
    // 5.1 give a margin of about 0.008, so the axis runs from 4.892 to 5.108.
    const double margin = (high - low) * 0.04 + 1e-12;
    shown_ = Interval{low - margin, high + margin};
    counts_->setRange(0, height);
    counts_->applyNiceNumbers();
    Relabel();
}

void HistogramChart::Relabel() {
    if (shown_) {
        ShowVolts(*volts_, *shown_);
    } else {
        ShowTicks(*volts_, {}, nullptr);
    }
}

void HistogramChart::Clear() {
    chart()->removeAllSeries();
    // Reset before Relabel, which would otherwise label the axis for the old range.
    shown_.reset();
    Relabel();
    bins_ = 0;
    marks_ = 0;
}

} // namespace resivo
