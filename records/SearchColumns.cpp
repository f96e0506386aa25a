#include "records/SearchColumns.h"

#include "records/LegFigures.h"

#include <array>
#include <optional>
#include <string>

namespace resivo {

namespace {

struct SearchColumn {
    RecordColumn<DesignRecord> column;
    std::optional<Criterion> only; // shown for this criterion alone; nothing: for every one
    bool power = false;            // shown when the powers are asked for
    bool legs = false;             // shown with the legs' figures
    bool parts = false;            // shown with the legs' parts
};

// The text lives on until the next record's on the same thread: the cells are read, and
// written, one record at a time.
Cell PartsCell(const LegParts &parts, double nominal, PartsTexts &texts) {
    return Cell(texts.Of(parts, nominal));
}

const std::array<SearchColumn, 17> Columns{{
    {{{"r1", CellKind::Resistance},
      [](const DesignRecord &r) {
          return Cell(r.r1);
      }},
     {}},
    {{{"r2", CellKind::Resistance},
      [](const DesignRecord &r) {
          return Cell(r.r2);
      }},
     {}},
    {{{"vout", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.vout);
      }},
     {}},
    {{{"vout_min", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.voutMin);
      }},
     {}},
    {{{"vout_max", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.voutMax);
      }},
     {}},
    {{{"error", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.error);
      }},
     {}},
    {{{"current", CellKind::Current},
      [](const DesignRecord &r) {
          return Cell(r.current);
      }},
     {}},
    {{{"rss_min", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.rssMin);
      }},
     Criterion::Rss},
    {{{"rss_max", CellKind::Voltage},
      [](const DesignRecord &r) {
          return Cell(r.rssMax);
      }},
     Criterion::Rss},
    {{{"yield", CellKind::Fraction},
      [](const DesignRecord &r) {
          return Cell(r.yield);
      }},
     Criterion::Yield},
    {{{"impedance", CellKind::Resistance},
      [](const DesignRecord &r) {
          return Cell(ParallelResistance(r.r1, r.r2));
      }},
     {},
     false,
     true},
    {{{"total", CellKind::Resistance},
      [](const DesignRecord &r) {
          return Cell(TotalResistance(r.r1, r.r2));
      }},
     {},
     false,
     true},
    {{{"r1_power", CellKind::Power},
      [](const DesignRecord &r) {
          return Cell(r.powerR1);
      }},
     {},
     true},
    {{{"r2_power", CellKind::Power},
      [](const DesignRecord &r) {
          return Cell(r.powerR2);
      }},
     {},
     true},
    {{{"r1_parts", CellKind::Text},
      [](const DesignRecord &r) {
          thread_local PartsTexts texts;
          return PartsCell(r.r1Parts, r.r1, texts);
      }},
     {},
     false,
     false,
     true},
    {{{"r2_parts", CellKind::Text},
      [](const DesignRecord &r) {
          thread_local PartsTexts texts;
          return PartsCell(r.r2Parts, r.r2, texts);
      }},
     {},
     false,
     false,
     true},
    {{{"parts", CellKind::Text},
      [](const DesignRecord &r) {
          return Cell(static_cast<double>(PartCount(r.r1Parts) + PartCount(r.r2Parts)));
      }},
     {},
     false,
     false,
     true},
}};

} // namespace

RecordColumns<DesignRecord> SearchColumns(Criterion criterion, bool power, bool legs, bool parts) {
    std::vector<RecordColumn<DesignRecord>> shown;
    for (const SearchColumn &column : Columns) {
        if ((!column.only || *column.only == criterion) && (power || !column.power) &&
            (legs || !column.legs) && (parts || !column.parts)) {
            shown.push_back(column.column);
        }
    }
    return RecordColumns<DesignRecord>(std::move(shown));
}

} // namespace resivo
