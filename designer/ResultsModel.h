#pragma once

#include "designer/WorkerJobs.h"

#include <QAbstractTableModel>

#include <array>

namespace resivo {

// The engine's records as a table. Display texts are the engine's SI and RKM texts; the sort
// role holds the number itself, so a column sorts by value and not by text. Stale records (of
// inputs since edited) are shown greyed until the new ones replace them.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column : int {
        R1,
        R2,
        R1Parts, // the resistors each leg is made of, as text
        R2Parts,
        Vout,
        Error,
        ErrorPercent,
        Lowest,
        Highest,
        Spread,
        Current,
        RssLowest,
        RssHighest,
        Yield,
        Impedance,
        Total,
        CurrentR1,
        PowerR1,
        PowerR2,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;

    explicit ResultsModel(QObject *parent = nullptr);

    void SetRecords(DesignRecords records, double target, Criterion criterion);
    void SetStale(bool stale);
    bool Stale() const { return stale_; }

    const std::vector<DesignRecord> &Records() const;
    double Target() const { return target_; }
    Criterion ShownCriterion() const { return criterion_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The column's number for a record, in its base unit (ohm, volt, ampere, watt; percent for
    // the error's share and the yield): the engine's figure, or the records' writers' for the
    // impedance and the total. A parts column's is its leg's nominal resistance.
    double Number(const DesignRecord &record, int column) const;
    // The cell as the copied text has it: a number a spreadsheet reads, in the heading's unit, or
    // a leg's parts as their text; empty for the yield of a search that did not draw.
    QString CopiedText(const DesignRecord &record, int column) const;
    // Whether the column holds a leg's parts, a text rather than a number.
    static bool IsPartsColumn(int column);
    // The column's heading with its unit, as the copied text's header shows it.
    static QString Heading(int column);
    // The column's name in the settings: its heading untranslated, the same in every language.
    static QString Key(int column);
    // A leg's nominal resistance, and its resistors where it has two.
    static QString LegText(const LegParts &parts, double nominal);

private:
    QString Text(const DesignRecord &record, int column) const;

    DesignRecords records_;
    double target_ = 0.0;
    Criterion criterion_ = Criterion::WorstCase;
    bool stale_ = false;
};

} // namespace resivo
