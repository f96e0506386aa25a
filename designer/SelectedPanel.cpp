#include "designer/SelectedPanel.h"

#include "calc/Error.h"
#include "designer/RangeChart.h"
#include "designer/ResultsModel.h"
#include "designer/ScatterChart.h"
#include "designer/ValueFormat.h"
#include "designer/WorkerJobs.h"
#include "records/LegFigures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace resivo {

namespace {

// Indexed by SelectedPanel::Figure.
constexpr std::array<const char *, SelectedPanel::FigureCount> FigureNames{
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Pair"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Nominal"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Worst case"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "RSS"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo 0.135 %"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo 50 %"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo 99.865 %"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo yield"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo mean"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Monte Carlo σ"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Currents R1, R2"),
    QT_TRANSLATE_NOOP("resivo::SelectedPanel", "Powers R1, R2"),
};

// The histogram's bins: enough to show a run's shape, few enough that each bin of a default run
// of 10,000 draws holds hundreds of them around the centre.
constexpr std::size_t HistogramBins = 40;

constexpr std::array<SelectedPanel::Figure, 6> MonteCarloFigures{
    SelectedPanel::McLow,   SelectedPanel::McMedian, SelectedPanel::McHigh,
    SelectedPanel::McYield, SelectedPanel::McMean,   SelectedPanel::McSigma};

QString Volts(double value) {
    return ValueFormat::Si(value, Quantity::Voltage, 6);
}

QString Between(Interval range) {
    return Volts(range.min) + QStringLiteral(" … ") + Volts(range.max);
}

} // namespace

SelectedPanel::SelectedPanel(QWidget *parent)
    : QWidget(parent)
    , figuresPane_(new QWidget(this))
    , plots_(new QTabWidget(this))
    , ranges_(new RangeChart(plots_))
    , scatter_(new ScatterChart(plots_))
    , histogram_(new HistogramChart(plots_)) {
    setObjectName(QStringLiteral("selectedPanel"));
    figuresPane_->setObjectName(QStringLiteral("selectedFigures"));
    auto *layout = new QHBoxLayout(this);
    auto *figures = new QFormLayout(figuresPane_);
    figures->setContentsMargins(0, 0, 0, 0);
    for (int figure = 0; figure < FigureCount; ++figure) {
        auto *label = new QLabel(figuresPane_);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Tab stops at every figure, so a screen reader reads each one as the focus comes
        label->setFocusPolicy(Qt::StrongFocus);
        figures->addRow(tr(FigureNames[static_cast<std::size_t>(figure)]) + QLatin1Char(':'),
                        label);
        figures_[static_cast<std::size_t>(figure)] = label;
    }
    layout->addWidget(figuresPane_, 0);
    plots_->addTab(ranges_, tr("Ranges"));
    plots_->addTab(scatter_, tr("Candidates"));
    plots_->addTab(histogram_, tr("Histogram"));
    // A narrow window scrolls the tabs with buttons of the mouse's: the arrow keys move between
    // tabs, so the buttons take no place in the Tab order.
    for (QToolButton *scroll : plots_->tabBar()->findChildren<QToolButton *>()) {
        scroll->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(plots_, 1);
    connect(scatter_, &ScatterChart::CandidateClicked, this, &SelectedPanel::CandidateClicked);
    Clear();
}

// A screen reader reads a label by its accessible name alone, and the caption beside it is
// another label: the name carries the caption and the value, kept current with the value.
void SelectedPanel::Put(Figure figure, const QString &text) {
    const auto at = static_cast<std::size_t>(figure);
    figures_[at]->setText(text);
    figures_[at]->setAccessibleName(tr("%1: %2").arg(tr(FigureNames[at]), text));
}

// The figures top to bottom, then the plots' tabs (the plots were made first).
std::vector<QWidget *> SelectedPanel::TabStops() const {
    std::vector<QWidget *> stops(figures_.begin(), figures_.end());
    stops.push_back(plots_);
    return stops;
}

QWidget *SelectedPanel::FigureWidget(Figure figure) const {
    return figures_[static_cast<std::size_t>(figure)];
}

QString SelectedPanel::FigureName(Figure figure) {
    return tr(FigureNames[static_cast<std::size_t>(figure)]);
}

QString SelectedPanel::FigureText(Figure figure) const {
    return figures_[static_cast<std::size_t>(figure)]->text();
}

void SelectedPanel::SetCandidates(const std::vector<DesignRecord> &records, double target) {
    scatter_->SetCandidates(records, target);
}

void SelectedPanel::ShowDesign(const DesignRecord &record, int row, const DesignPlan &plan) {
    const DesignSearchInputs &search = plan.search;
    monteCarlo_.Cancel();
    ++generation_;
    pending_ = false;
    Put(Pair, ResultsModel::LegText(record.r1Parts, record.r1) + QStringLiteral(", ") +
                  ResultsModel::LegText(record.r2Parts, record.r2));
    try {
        const PairAnalysis analysis = AnalysisOf(record, search);
        Put(Nominal, Volts(analysis.vout));
        Put(WorstCase, Between(analysis.worst));
        Put(Rss, Between(analysis.rss));
        Put(Currents, ValueFormat::Si(analysis.currentR1, Quantity::Current) +
                          QStringLiteral(", ") +
                          ValueFormat::Si(analysis.currentR2, Quantity::Current));
        Put(Powers, ValueFormat::Si(analysis.powerR1, Quantity::Power) + QStringLiteral(", ") +
                        ValueFormat::Si(analysis.powerR2, Quantity::Power));
        const std::optional<Interval> window =
            search.criterion == Criterion::None ? std::nullopt : std::optional(search.window);
        shownRanges_ = {window, analysis.worst, analysis.rss, std::nullopt, analysis.vout};
        ranges_->Show(shownRanges_);
        shownMarks_ = {window, analysis.worst, analysis.rss};
        histogram_->Clear();
        for (const Figure figure : MonteCarloFigures) {
            Put(figure, QStringLiteral("…"));
        }
        pending_ = true;
        MonteCarloSettings settings = search.monteCarlo;
        settings.histogramBins = HistogramBins;
        const MadeLegs legs = MadeLegsOf(search, record);
        monteCarlo_.Start(MonteCarloJob(
            {legs.r1, legs.r2, search.tolerances, search.conditions, settings, window},
            {std::bind_front(&SelectedPanel::ShowMonteCarlo, this, generation_),
             std::bind_front(&SelectedPanel::ShowMonteCarloFailure, this, generation_)}));
    } catch (const Error &error) {
        for (int figure = Nominal; figure < FigureCount; ++figure) {
            Put(static_cast<Figure>(figure), QString::fromStdString(MessageOf(error)));
        }
        ranges_->Clear();
        histogram_->Clear();
    }
    scatter_->SetSelected(row);
}

// The engine analyses a pair of two resistors; a leg of two parts has the figures the search
// found for it, the record's own.
PairAnalysis SelectedPanel::AnalysisOf(const DesignRecord &record,
                                       const DesignSearchInputs &search) {
    if (PartCount(record.r1Parts) > 1 || PartCount(record.r2Parts) > 1) {
        return {record.vout,
                {record.voutMin, record.voutMax},
                {record.rssMin, record.rssMax},
                record.current,
                record.currentR1,
                record.powerR1,
                record.powerR2};
    }
    return AnalysePair(record.r1, record.r2, PairTolerances(search, record), search.conditions);
}

void SelectedPanel::ShowMonteCarlo(quint64 generation, const MonteCarloResult &result) {
    if (generation != generation_ || !pending_) {
        return;
    }
    pending_ = false;
    Put(McLow, Volts(result.low));
    Put(McMedian, Volts(result.median));
    Put(McHigh, Volts(result.high));
    Put(McYield, result.yield ? ValueFormat::Percent(*result.yield) : QStringLiteral("—"));
    Put(McMean, Volts(result.mean));
    Put(McSigma, ValueFormat::Si(result.sigma, Quantity::Voltage));
    shownRanges_.monteCarlo = Interval{result.low, result.high};
    ranges_->Show(shownRanges_);
    if (result.histogram) {
        histogram_->Show(*result.histogram, shownMarks_);
    }
    emit MonteCarloShown();
}

void SelectedPanel::ShowMonteCarloFailure(quint64 generation, const QString &message) {
    if (generation != generation_ || !pending_) {
        return;
    }
    pending_ = false;
    for (const Figure figure : MonteCarloFigures) {
        Put(figure, message);
    }
    emit MonteCarloShown();
}

void SelectedPanel::GiveUpMonteCarlo() {
    if (!pending_) {
        return;
    }
    monteCarlo_.Cancel();
    ++generation_;
    pending_ = false;
    for (const Figure figure : MonteCarloFigures) {
        Put(figure, QStringLiteral("—"));
    }
}

void SelectedPanel::Clear() {
    monteCarlo_.Cancel();
    ++generation_;
    pending_ = false;
    for (int figure = 0; figure < FigureCount; ++figure) {
        Put(static_cast<Figure>(figure), QStringLiteral("—"));
    }
    ranges_->Clear();
    histogram_->Clear();
    scatter_->SetSelected(-1);
}

} // namespace resivo
