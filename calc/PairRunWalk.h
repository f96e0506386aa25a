#pragma once

#include <algorithm>
#include <cstddef>

namespace resivo {

// For one row of a pair table, the accepted columns from first up to (not including) end.
struct PairRun {
    std::size_t first = 0;
    std::size_t end = 0;

    std::size_t Size() const { return end - first; }
};

// The pairs (row, column) of two ascending candidate lists, when the accepted columns of every
// row form one run: beforeRun(row, column) holds for the leading columns of the row that come
// before the run and for no later one, afterRun(row, column) for the trailing columns behind it
// and for no earlier one. The walk needs both boundaries to move forward only as the row
// ascends: a column before the run of a row stays before it in every later row, and a column
// inside or before the run never falls behind it later.
//
// That holds for a divider output that rises with one resistor and falls with the other. With
// R1 the rows, R2 the columns and Vout rising with R1 and falling with R2 (the reference from
// the sense node to ground), the columns before the run give too high an output and those
// behind it too low a one; with Vout falling with R1 and rising with R2 (the reference across
// R1) it is the other way round. Either way the rows ascend and the records come out in pair
// order.
//
// Walking both boundaries forward tests each boundary column at most once per row and each
// column once more as a boundary passes it, instead of every pair, and gives exactly the runs
// the test of every pair would. Rows must be asked for in ascending order; rows may be left
// out.
template <typename BeforeRun, typename AfterRun>
class PairRunWalk {
public:
    PairRunWalk(std::size_t columns, BeforeRun beforeRun, AfterRun afterRun)
        : columns_(columns)
        , beforeRun_(beforeRun)
        , afterRun_(afterRun) {}

    PairRun For(std::size_t row) {
        while (first_ < columns_ && beforeRun_(row, first_)) {
            ++first_;
        }
        // end may stay behind first (an empty run); it is not moved up to first, since the
        // columns between may still join a later row's run
        while (end_ < columns_ && !afterRun_(row, end_)) {
            ++end_;
        }
        return {first_, std::max(first_, end_)};
    }

private:
    std::size_t columns_;
    BeforeRun beforeRun_;
    AfterRun afterRun_;
    std::size_t first_ = 0;
    std::size_t end_ = 0;
};

// The one loop over the rows of a pair table, which the main window's search and the design
// engine's both take: every row from 0 up to (not including) rows in ascending order, as
// PairRunWalk needs them, handed to visit(row, run) with the run runs.For(row) gives. Stops
// after the first row visit returns false for and says whether every row was visited. A
// template, so that the caller's body is inlined into the loop as if written there.
template <typename Runs, typename Visit>
bool ForEachRowRun(std::size_t rows, Runs &runs, Visit &&visit) {
    for (std::size_t row = 0; row < rows; ++row) {
        if (!visit(row, runs.For(row))) {
            return false;
        }
    }
    return true;
}

} // namespace resivo
