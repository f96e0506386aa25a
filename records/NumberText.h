#pragma once

#include <string>

namespace resivo {

// Appends the shortest text that reads back to the same double, "." as the point in every
// locale: the engine's ShortestText, written in place so a record of many numbers costs no
// allocation.
void AppendShortest(std::string &out, double value);

} // namespace resivo
