#pragma once

#include "design/DesignTypes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace resivo::detail {

// The 0.135%, 50% and 99.865% points of a run of outputs, each the ⌈p × draws⌉-th smallest
// (nearest rank), found exactly without holding the run: the caller makes the same run again
// for as many passes as EndPass asks for (the draws are reproducible from their seed), and the
// memory stays the same whatever the number of draws. Internal to the engine.
//
// A pass counts the outputs into buckets over the range a point is known to lie in; the
// bucket ⌊(output − low) × scale⌋ never falls as the output rises, so the point is the right
// rank among the outputs of the one bucket its rank falls into, and the outputs of that bucket
// are exactly those between its lowest and highest. The next pass looks only there: it counts
// again while the bucket holds more outputs than are kept, and otherwise keeps them and
// selects the point among them. A run small enough is kept whole in the first pass; a usual
// one takes two passes.
class OutputPoints {
public:
    OutputPoints(Interval range, std::uint64_t draws);

    // Every output of the run, in the same order in every pass.
    void Add(double output) {
        for (Cell &cell : cells_) {
            cell.Add(output);
        }
    }

    // After each pass: true while another pass over the same outputs is needed.
    bool EndPass();

    struct Points {
        double low;
        double median;
        double high;
    };
    // Once EndPass is false.
    Points Found() const { return {found_[0], found_[1], found_[2]}; }

    // The most outputs kept at any time, for each point.
    static constexpr std::uint64_t MostKept = std::uint64_t{1} << 16;

private:
    static constexpr std::size_t Buckets = 4096;
    static constexpr std::size_t PointCount = 3;

    // The outputs from low to high (both included, or every output in the first pass), of
    // which `below` lie below low; counted into buckets or kept.
    struct Cell {
        bool counting;
        bool everyOutput; // the first pass: outputs outside the range count into its end buckets
        double low;
        double high;
        std::uint64_t below;
        double scale; // 0 where no finite scale parts the range: then low alone is a bucket
        std::vector<std::uint64_t> counts;
        std::vector<double> lowest; // of each bucket
        std::vector<double> highest;
        std::vector<double> kept;

        bool operator==(const Cell &other) const {
            return counting == other.counting && low == other.low && high == other.high &&
                   below == other.below;
        }

        std::size_t BucketOf(double output) const {
            if (scale == 0.0) {
                return output > low ? Buckets - 1 : 0;
            }
            const double position = std::max((output - low) * scale, 0.0);
            return std::min(static_cast<std::size_t>(std::min(position, double{Buckets})),
                            Buckets - 1);
        }

        void Add(double output) {
            if (!everyOutput && !(output >= low && output <= high)) {
                return;
            }
            if (!counting) {
                kept.push_back(output);
                return;
            }
            const std::size_t bucket = BucketOf(output);
            ++counts[bucket];
            lowest[bucket] = std::min(lowest[bucket], output);
            highest[bucket] = std::max(highest[bucket], output);
        }
    };

    static Cell Counting(double low, double high, std::uint64_t below, bool everyOutput);
    static Cell Keeping(double low, double high, std::uint64_t below, bool everyOutput);

    // Where the point of `rank` lies after a pass over `cell`: a smaller cell, or its value.
    bool Narrow(const Cell &cell, std::uint64_t rank, Cell &next, double &value) const;
    std::size_t CellFor(std::vector<Cell> &cells, Cell cell);

    std::array<std::uint64_t, PointCount> ranks_{};
    std::array<double, PointCount> found_{};
    std::array<bool, PointCount> done_{};
    std::array<std::size_t, PointCount> cellOf_{};
    std::vector<Cell> cells_;
};

} // namespace resivo::detail
