#pragma once

#include "calc/ResistorCombinationList.h"
#include "calc/Series.h"

namespace resivo {

// The wanted output's window and the reference with its spread, in volts. The wanted output
// itself takes no part in the search.
struct SearchInputs {
    double VoutMin;
    double VoutMax;
    double Vsense;
    double VsenseMin;
    double VsenseMax;
};

// Tries every ordered pair (R1, R2) of the series, R1 in the outer loop and R2 in the inner,
// both ascending, and appends each pair whose lowest output reaches VoutMin and whose highest
// output stays at or below VoutMax, with both resistors at the ends of the series' band.
// The caller empties the list first and must not let a reader run on it meanwhile (see
// ResistorCombinationList).
//
// Publication: the records are written first and count is stored once at the end with release
// order, so a reader that loads count with acquire order sees complete records.
//
// A zero VsenseMax or VsenseMin, or an output beyond the range of a double, raises
// CalculationError; the list then keeps its count, so nothing of the search is published.
// Raises std::length_error when the list has no room for length × length more records.
//
// Cost: what depends on the series alone is worked out on its first search (once per process);
// after that a search allocates nothing and tests only the pairs at the ends of each R1's run
// of accepted R2, so its time goes into writing the records.
void SearchCombinations(const SearchInputs &inputs, Precision series,
                        ResistorCombinationList &list = CombinationList);

} // namespace resivo
