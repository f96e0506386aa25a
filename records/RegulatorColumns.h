#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>

namespace resivo {

// A preset's fields, its data sheet last. `all` gives every field; otherwise only what fits
// beside each other on a screen, for a table of many entries.
RecordColumns<Regulator> RegulatorColumns(bool all);

// The JSON "inputs" of a listing of presets: the users' files read and the names asked for.
nlohmann::ordered_json RegulatorsInputsJson(std::span<const std::string> files,
                                            std::span<const std::string> names);

} // namespace resivo
