#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

#include <string_view>

namespace resivo {

// A text read as a resistance, and how it was read.
struct DecodeEntry {
    std::string_view text;
    ParsedValue reading;
};

RecordColumns<DecodeEntry> DecodeColumns();

} // namespace resivo
