#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

#include <optional>
#include <string>

namespace resivo {

// A value of a series with its texts: RKM and SI at the series' digits, its marking code and,
// in E96, its EIA-96 code.
struct SeriesEntry {
    double value;
    std::string rkm;
    std::string si;
    std::optional<std::string> code;
    std::optional<std::string> eia96;
};

SeriesEntry SeriesEntryOf(double value, ESeries series);

RecordColumns<SeriesEntry> SeriesColumns();

} // namespace resivo
