#pragma once

#include <QString>

namespace resivo {

// The table of standard resistor values with their chip marking codes, as Memo2 shows it.
QString StandardResistanceReferenceText();

} // namespace resivo
