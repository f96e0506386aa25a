#include "calc/ResistorCombinationList.h"

namespace resivo {

// Constant-initialised (all zero), so it exists before any other static object uses it.
constinit ResistorCombinationList CombinationList;

} // namespace resivo
