#pragma once

#include <CLI/CLI.hpp>

namespace resivo {

// Takes the name of a standard series in any letter case ("E96", "e192"), as the engine reads
// it; refuses another word naming every series.
CLI::Validator SeriesValidator();

} // namespace resivo
