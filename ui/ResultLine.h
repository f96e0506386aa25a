#pragma once

#include "calc/ResistorCombination.h"

#include <string>

namespace resivo {

// One line of the result listing: both resistors in kilo-ohms, the nominal output and its range.
std::string ResultLine(const ResistorCombination &combination);

} // namespace resivo
