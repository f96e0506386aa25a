#include "records/PairColumns.h"

#include "records/LegFigures.h"

#include <array>
#include <cstdint>

namespace resivo {

namespace {

enum class Shown : std::uint8_t { Always, WithMonteCarlo, WithYield };

struct PairColumn {
    RecordColumn<PairRecord> column;
    Shown shown;
};

// A Monte Carlo column's getter runs only with a run, the yield's only with its window.
const std::array<PairColumn, 19> Columns{{
    {{{"r1", CellKind::Resistance},
      [](const PairRecord &p) {
          return Cell(p.r1);
      }},
     Shown::Always},
    {{{"r2", CellKind::Resistance},
      [](const PairRecord &p) {
          return Cell(p.r2);
      }},
     Shown::Always},
    {{{"vout", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.analysis.vout);
      }},
     Shown::Always},
    {{{"vout_min", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.analysis.worst.min);
      }},
     Shown::Always},
    {{{"vout_max", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.analysis.worst.max);
      }},
     Shown::Always},
    {{{"current", CellKind::Current},
      [](const PairRecord &p) {
          return Cell(p.analysis.currentR2);
      }},
     Shown::Always},
    {{{"rss_min", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.analysis.rss.min);
      }},
     Shown::Always},
    {{{"rss_max", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.analysis.rss.max);
      }},
     Shown::Always},
    {{{"r1_power", CellKind::Power},
      [](const PairRecord &p) {
          return Cell(p.analysis.powerR1);
      }},
     Shown::Always},
    {{{"r2_power", CellKind::Power},
      [](const PairRecord &p) {
          return Cell(p.analysis.powerR2);
      }},
     Shown::Always},
    {{{"mc_low", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.monteCarlo->low);
      }},
     Shown::WithMonteCarlo},
    {{{"mc_median", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.monteCarlo->median);
      }},
     Shown::WithMonteCarlo},
    {{{"mc_high", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.monteCarlo->high);
      }},
     Shown::WithMonteCarlo},
    {{{"yield", CellKind::Fraction},
      [](const PairRecord &p) {
          return Cell(*p.monteCarlo->yield);
      }},
     Shown::WithYield},
    {{{"r1_current", CellKind::Current},
      [](const PairRecord &p) {
          return Cell(p.analysis.currentR1);
      }},
     Shown::Always},
    {{{"impedance", CellKind::Resistance},
      [](const PairRecord &p) {
          return Cell(ParallelResistance(p.r1, p.r2));
      }},
     Shown::Always},
    {{{"total", CellKind::Resistance},
      [](const PairRecord &p) {
          return Cell(p.r1 + p.r2);
      }},
     Shown::Always},
    {{{"mc_mean", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.monteCarlo->mean);
      }},
     Shown::WithMonteCarlo},
    {{{"mc_sigma", CellKind::Voltage},
      [](const PairRecord &p) {
          return Cell(p.monteCarlo->sigma);
      }},
     Shown::WithMonteCarlo},
}};

} // namespace

RecordColumns<PairRecord> PairColumns(bool monteCarlo, bool yield) {
    std::vector<RecordColumn<PairRecord>> shown;
    for (const PairColumn &column : Columns) {
        const bool wanted = column.shown == Shown::Always ||
                            (column.shown == Shown::WithMonteCarlo && monteCarlo) ||
                            (column.shown == Shown::WithYield && monteCarlo && yield);
        if (wanted) {
            shown.push_back(column.column);
        }
    }
    return RecordColumns<PairRecord>(std::move(shown));
}

} // namespace resivo
