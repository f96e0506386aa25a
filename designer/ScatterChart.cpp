#include "designer/ScatterChart.h"

#include "designer/AxisTicks.h"

#include <QCategoryAxis>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace resivo {

namespace {

// Room for "-0.25 %" up the error axis; the current axis has a tick a decade.
constexpr int ErrorTextHeight = 40;

double Log10(double value) {
    return std::log10(value);
}

std::string CurrentText(double amperes) {
    return SiTickText(amperes, Quantity::Current);
}

} // namespace

ScatterChart::ScatterChart(QWidget *parent)
    : PlotView(parent)
    , all_(new QScatterSeries(this))
    , selected_(new QScatterSeries(this))
    , current_(new QCategoryAxis(this))
    , error_(new QCategoryAxis(this)) {
    setObjectName(QStringLiteral("scatterChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart *plot = chart();
    SetTitle(tr("Every candidate: error against divider current"));
    plot->legend()->setAlignment(Qt::AlignBottom);
    all_->setName(tr("Candidates"));
    all_->setMarkerSize(7);
    all_->setBorderColor(Qt::transparent);
    selected_->setName(tr("Selected"));
    selected_->setMarkerSize(13);
    selected_->setColor(QColor(0xd3, 0x2f, 0x2f));
    current_->setTitleText(tr("Divider current"));
    error_->setTitleText(tr("Error"));
    plot->addSeries(all_);
    plot->addSeries(selected_);
    plot->addAxis(current_, Qt::AlignBottom);
    plot->addAxis(error_, Qt::AlignLeft);
    for (QScatterSeries *series : {all_, selected_}) {
        series->attachAxis(current_);
        series->attachAxis(error_);
    }
    connect(all_, &QScatterSeries::clicked, this, &ScatterChart::PickNear);
    connect(selected_, &QScatterSeries::clicked, this, &ScatterChart::PickNear);
    setAccessibleName(tr("Candidates plot"));
    setAccessibleDescription(tr("Error of every candidate against its divider current; a click "
                                "on a point selects its row"));
}

void ScatterChart::SetCandidates(const std::vector<DesignRecord> &records, double target) {
    rows_.clear();
    points_.clear();
    double lowCurrent = INFINITY;
    double highCurrent = 0;
    double lowError = 0;
    double highError = 0;
    for (std::size_t row = 0; row < records.size(); ++row) {
        const DesignRecord &record = records[row];
        if (!(record.current > 0)) {
            continue; // no place on a logarithmic axis
        }
        const double error = record.error / target * 100;
        points_.emplace_back(std::log10(record.current), error);
        rows_.push_back(static_cast<int>(row));
        lowCurrent = std::min(lowCurrent, record.current);
        highCurrent = std::max(highCurrent, record.current);
        lowError = std::min(lowError, error);
        highError = std::max(highError, error);
    }
    all_->replace(QList<QPointF>(points_.begin(), points_.end()));
    selected_->clear();
    if (!points_.empty()) {
        currents_ = {lowCurrent / 1.5, highCurrent * 1.5};
        const double margin = (highError - lowError) * 0.08 + 1e-9;
        errors_ = {lowError - margin, highError + margin};
    }
    Relabel();
}

void ScatterChart::Relabel() {
    if (points_.empty()) {
        ShowTicks(*current_, {}, nullptr);
        ShowTicks(*error_, {}, nullptr);
        return;
    }
    current_->setRange(std::log10(currents_.min), std::log10(currents_.max));
    ShowTicks(*current_, DecadeTicks(currents_.min, currents_.max), CurrentText, Log10);
    error_->setRange(errors_.min, errors_.max);
    ShowTicks(*error_, RoundTicks(errors_.min, errors_.max, TicksFor(height(), ErrorTextHeight)),
              PercentTickText);
}

QStringList ScatterChart::CurrentTicks() const {
    return current_->categoriesLabels();
}

QStringList ScatterChart::ErrorTicks() const {
    return error_->categoriesLabels();
}

void ScatterChart::SetSelected(int row) {
    selected_->clear();
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    if (found != rows_.end()) {
        selected_->append(points_[static_cast<std::size_t>(found - rows_.begin())]);
    }
}

int ScatterChart::PointCount() const {
    return static_cast<int>(points_.size());
}

// The nearest point on the screen, as the plot's two axes scale differently.
void ScatterChart::PickNear(const QPointF &point) {
    const QPointF clicked = chart()->mapToPosition(point, all_);
    double best = INFINITY;
    int bestRow = -1;
    for (std::size_t index = 0; index < points_.size(); ++index) {
        const QPointF shown = chart()->mapToPosition(points_[index], all_);
        const double distance = std::hypot(shown.x() - clicked.x(), shown.y() - clicked.y());
        if (distance < best) {
            best = distance;
            bestRow = rows_[index];
        }
    }
    if (bestRow >= 0) {
        emit CandidateClicked(bestRow);
    }
}

} // namespace resivo
