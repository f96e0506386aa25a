#include "designer/ResultsModel.h"

#include "designer/ValueFormat.h"
#include "records/LegFigures.h"

#include <QApplication>
#include <QPalette>

namespace resivo {

namespace {

const std::vector<DesignRecord> NoRecords;

struct ColumnTexts {
    const char *heading;
    const char *tip;
};

// Indexed by ResultsModel::Column.
constexpr std::array<ColumnTexts, ResultsModel::ColumnCount> ColumnTable{{
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Resistor from the output to the sense node")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R2"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Resistor from the sense node to ground")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1 parts"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel",
                       "The resistors R1 is made of: one, or two in series (+) or parallel (||)")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R2 parts"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel",
                       "The resistors R2 is made of: one, or two in series (+) or parallel (||)")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Vout"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Output at the typical reference and pin current")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Error"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Nominal output minus the target")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Error"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "The error as a share of the target")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Lowest"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Lowest output over every tolerance (worst case)")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Highest"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Highest output over every tolerance (worst case)")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Spread"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Width of the worst-case range")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Current"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Current through R2 at nominal")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "RSS lowest"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Lower end of the RSS range")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "RSS highest"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Upper end of the RSS range")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Yield"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "Monte Carlo share of outputs inside the window")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Impedance"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1 ∥ R2: the impedance the sense pin sees")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "Total"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1 + R2")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1 current"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel",
                       "Current through R1 at nominal, the pin current included")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R1 power"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel",
                       "Dissipation of R1 at nominal, to check its rating")},
    {QT_TRANSLATE_NOOP("resivo::ResultsModel", "R2 power"),
     QT_TRANSLATE_NOOP("resivo::ResultsModel",
                       "Dissipation of R2 at nominal, to check its rating")},
}};

QString Unit(int column) {
    switch (column) {
    case ResultsModel::R1:
    case ResultsModel::R2:
    case ResultsModel::Impedance:
    case ResultsModel::Total:
        return QStringLiteral("Ω");
    case ResultsModel::Current:
    case ResultsModel::CurrentR1:
        return QStringLiteral("A");
    case ResultsModel::PowerR1:
    case ResultsModel::PowerR2:
        return QStringLiteral("W");
    case ResultsModel::ErrorPercent:
    case ResultsModel::Yield:
        return QStringLiteral("%");
    case ResultsModel::R1Parts:
    case ResultsModel::R2Parts:
        return QString();
    default:
        return QStringLiteral("V");
    }
}

// The shares' cells are bare numbers, so their heading on screen names the unit.
bool UnitInHeader(int column) {
    return column == ResultsModel::ErrorPercent || column == ResultsModel::Yield;
}

} // namespace

bool ResultsModel::IsPartsColumn(int column) {
    return column == R1Parts || column == R2Parts;
}

// A leg of two parts names them as the records' writers do: "4.85 kΩ (4K7+150R)".
QString ResultsModel::LegText(const LegParts &parts, double nominal) {
    const QString value = ValueFormat::Si(nominal, Quantity::Resistance);
    if (PartCount(parts) < 2) {
        return value;
    }
    return value + QStringLiteral(" (") + QString::fromStdString(PartsText(parts, nominal)) +
           QLatin1Char(')');
}

ResultsModel::ResultsModel(QObject *parent)
    : QAbstractTableModel(parent) {}

void ResultsModel::SetRecords(DesignRecords records, double target, Criterion criterion) {
    beginResetModel();
    records_ = std::move(records);
    target_ = target;
    criterion_ = criterion;
    stale_ = false;
    endResetModel();
}

void ResultsModel::SetStale(bool stale) {
    if (stale == stale_) {
        return;
    }
    stale_ = stale;
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ForegroundRole});
    }
}

const std::vector<DesignRecord> &ResultsModel::Records() const {
    return records_ ? *records_ : NoRecords;
}

int ResultsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Records().size());
}

int ResultsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

double ResultsModel::Number(const DesignRecord &record, int column) const {
    switch (column) {
    case R1:
    case R1Parts:
        return record.r1;
    case R2:
    case R2Parts:
        return record.r2;
    case Vout:
        return record.vout;
    case Error:
        return record.error;
    case ErrorPercent:
        return record.error / target_ * 100;
    case Lowest:
        return record.voutMin;
    case Highest:
        return record.voutMax;
    case Spread:
        return record.voutMax - record.voutMin;
    case Current:
        return record.current;
    case RssLowest:
        return record.rssMin;
    case RssHighest:
        return record.rssMax;
    case Impedance:
        return ParallelResistance(record.r1, record.r2);
    case Total:
        return TotalResistance(record.r1, record.r2);
    case CurrentR1:
        return record.currentR1;
    case PowerR1:
        return record.powerR1;
    case PowerR2:
        return record.powerR2;
    default:
        return record.yield * 100;
    }
}

QString ResultsModel::CopiedText(const DesignRecord &record, int column) const {
    switch (column) {
    case R1Parts:
        return QString::fromStdString(PartsText(record.r1Parts, record.r1));
    case R2Parts:
        return QString::fromStdString(PartsText(record.r2Parts, record.r2));
    case Yield:
        if (criterion_ != Criterion::Yield) {
            return QString();
        }
        // the share of draws as its shortest percentage, without the sign a spreadsheet misreads
        return QString::fromStdString(ValueFormat::ExactPercent(record.yield)).chopped(1);
    default:
        return QString::fromStdString(ShortestText(Number(record, column)));
    }
}

QString ResultsModel::Text(const DesignRecord &record, int column) const {
    const double number = Number(record, column);
    switch (column) {
    case R1:
    case R2:
        return ValueFormat::Si(number, Quantity::Resistance);
    case R1Parts:
    case R2Parts:
        return CopiedText(record, column);
    case Impedance:
    case Total:
        return ValueFormat::Si(number, Quantity::Resistance);
    case CurrentR1:
        return ValueFormat::Si(number, Quantity::Current);
    case PowerR1:
    case PowerR2:
        return ValueFormat::Si(number, Quantity::Power);
    case ErrorPercent:
        return QString::number(number, 'g', 3);
    case Current:
        return ValueFormat::Si(number, Quantity::Current);
    case Yield:
        return criterion_ == Criterion::Yield ? ValueFormat::PercentNumber(record.yield)
                                              : QString();
    case Error:
    case Spread:
        return ValueFormat::Si(number, Quantity::Voltage, 3);
    default:
        return ValueFormat::Si(number, Quantity::Voltage, 6);
    }
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const DesignRecord &record = Records()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Text(record, index.column());
    case SortRole:
        return Number(record, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (IsPartsColumn(index.column()) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (stale_) {
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        }
        return {};
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const ColumnTexts &texts = ColumnTable[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        return UnitInHeader(section) ? Heading(section) : tr(texts.heading);
    }
    if (role == Qt::ToolTipRole) {
        return tr(texts.tip);
    }
    return {};
}

QString ResultsModel::Heading(int column) {
    const QString unit = Unit(column);
    const QString heading = tr(ColumnTable[static_cast<std::size_t>(column)].heading);
    return unit.isEmpty() ? heading : heading + QStringLiteral(" (") + unit + QLatin1Char(')');
}

// The untranslated heading with its unit: the error in volts and in percent share a heading.
QString ResultsModel::Key(int column) {
    const QString heading =
        QString::fromUtf8(ColumnTable[static_cast<std::size_t>(column)].heading);
    const QString unit = Unit(column);
    return unit.isEmpty() ? heading : heading + QStringLiteral(" (") + unit + QLatin1Char(')');
}

} // namespace resivo
