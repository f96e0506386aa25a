#include "design/detail/OutputPoints.h"

#include <cmath>
#include <limits>

namespace resivo::detail {

namespace {

// The points as parts of 100,000, so that their ranks are worked out in integers and no
// rounding moves them.
constexpr std::uint64_t PointScale = 100000;
constexpr std::array<std::uint64_t, 3> PointParts{135, 50000, 99865};

// The index of the ⌈parts ÷ 100,000 × draws⌉-th smallest output.
std::uint64_t RankIndexOf(std::uint64_t parts, std::uint64_t draws) {
    const std::uint64_t whole = draws / PointScale * parts;
    const std::uint64_t rest = (draws % PointScale * parts + PointScale - 1) / PointScale;
    return std::max<std::uint64_t>(whole + rest, 1) - 1;
}

double ScaleOf(double low, double high, std::size_t buckets) {
    const double scale = static_cast<double>(buckets) / (high - low);
    return std::isfinite(scale) && scale > 0.0 ? scale : 0.0;
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

OutputPoints::OutputPoints(Interval range, std::uint64_t draws) {
    for (std::size_t i = 0; i < PointCount; ++i) {
        ranks_[i] = RankIndexOf(PointParts[i], draws);
    }
    cells_.push_back(draws <= MostKept ? Keeping(-Infinity, Infinity, 0, true)
                                       : Counting(range.min, range.max, 0, true));
    cellOf_.fill(0);
}

OutputPoints::Cell OutputPoints::Counting(double low, double high, std::uint64_t below,
                                          bool everyOutput) {
    return {true,
            everyOutput,
            low,
            high,
            below,
            ScaleOf(low, high, Buckets),
            std::vector<std::uint64_t>(Buckets, 0),
            std::vector<double>(Buckets, Infinity),
            std::vector<double>(Buckets, -Infinity),
            {}};
}

OutputPoints::Cell OutputPoints::Keeping(double low, double high, std::uint64_t below,
                                         bool everyOutput) {
    return {false, everyOutput, low, high, below, 0.0, {}, {}, {}, {}};
}

bool OutputPoints::Narrow(const Cell &cell, std::uint64_t rank, Cell &next, double &value) const {
    const std::uint64_t inCell = rank - cell.below;
    if (!cell.counting) {
        std::vector<double> kept = cell.kept;
        const auto nth = kept.begin() + static_cast<std::ptrdiff_t>(inCell);
        std::nth_element(kept.begin(), nth, kept.end());
        value = *nth;
        return false;
    }
    std::uint64_t below = 0;
    std::size_t bucket = 0;
    while (inCell >= below + cell.counts[bucket]) {
        below += cell.counts[bucket++];
    }
    const double low = cell.lowest[bucket];
    const double high = cell.highest[bucket];
    if (low == high) {
        value = low;
        return false;
    }
    next = cell.counts[bucket] <= MostKept ? Keeping(low, high, cell.below + below, false)
                                           : Counting(low, high, cell.below + below, false);
    return true;
}

std::size_t OutputPoints::CellFor(std::vector<Cell> &cells, Cell cell) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == cell) {
            return i;
        }
    }
    cells.push_back(std::move(cell));
    return cells.size() - 1;
}

bool OutputPoints::EndPass() {
    std::vector<Cell> nextCells;
    for (std::size_t i = 0; i < PointCount; ++i) {
        if (done_[i]) {
            continue;
        }
        Cell next = Keeping(0.0, 0.0, 0, false);
        if (Narrow(cells_[cellOf_[i]], ranks_[i], next, found_[i])) {
            cellOf_[i] = CellFor(nextCells, std::move(next));
        } else {
            done_[i] = true;
        }
    }
    cells_ = std::move(nextCells);
    return !cells_.empty();
}

} // namespace resivo::detail
