#pragma once

#include "design/DesignTypes.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace resivo::detail {

// How far a way of making a design is from the one kept where several make the same nominal
// resistances, the lowest kept: its number of resistors, then the highest of the series its parts
// first belong to (E3 0 … E192 6, a value of none 7: E3's values are the ones every drawer holds).
// The pair order decides what is still equal.
struct WayRank {
    unsigned parts;
    unsigned series;
    friend auto operator<=>(const WayRank &, const WayRank &) = default;
};
WayRank WayRankOf(const DesignRecord &record);

// Whether the inputs ask for one way per value and a leg can make a value more than one way.
bool FiltersWays(const DesignSearchInputs &inputs);

// A sink in front of another that hands it, of the accepted designs of the same nominal pair, the
// one of the lowest WayRank alone, in pair order. The rows are R1's candidates sorted by nominal,
// so every way of a nominal R1 lies in one block of rows: the block's kept designs go on when the
// next block begins (and at Finish), and the inner sink's bounds stay as they were within it, so
// every way of a value meets the same gate by error. A design the inner sink does not want when
// it arrives is not wanted later either (its bounds only tighten), so it is kept as a mark alone
// and its value's less preferred ways are passed over before they are completed. Stopping at a
// top is the inner sink's: a pair sure to be a record may not be its value's way.
template <typename Inner>
class OneWayPerValueSink {
public:
    explicit OneWayPerValueSink(Inner &inner)
        : inner_(inner) {}

    bool Wants(const DesignRecord &record) {
        if (stopped_ || (record.r1 != r1_ && !NextBlock(record.r1))) {
            return true; // so that Take reports the stop
        }
        const WayRank rank = WayRankOf(record);
        const auto [at, added] = ways_.try_emplace(record.r2);
        Way &way = at->second;
        if (!added && !(rank < way.rank)) {
            return false;
        }
        way = Way{rank, sequence_++, record, inner_.Wants(record)};
        pending_ = &way;
        return way.wanted;
    }
    bool GatesByError() const { return inner_.GatesByError(); }
    bool WantsError(double error, double vout) const { return inner_.WantsError(error, vout); }
    double ErrorBound() const { return inner_.ErrorBound(); }
    bool StopsAtTop() const { return false; }
    // A pair sure to be accepted may yet not be the way kept for its value, so it cannot stand
    // for a record of the top before its value's block is done.
    bool BoundsBySureErrors() const { return false; }
    bool Take(const DesignRecord &record) {
        if (stopped_) {
            return false;
        }
        pending_->record = record;
        return true;
    }

    // Hands on the last block's designs; false when the inner sink stops.
    bool Finish() { return Flush(); }

private:
    struct Way {
        WayRank rank;
        std::uint64_t sequence;
        DesignRecord record;
        bool wanted;
    };

    bool NextBlock(double r1) {
        r1_ = r1;
        stopped_ = !Flush();
        return !stopped_;
    }

    bool Flush() {
        std::vector<const Way *> kept;
        kept.reserve(ways_.size());
        for (const auto &[r2, way] : ways_) {
            if (way.wanted) {
                kept.push_back(&way);
            }
        }
        std::sort(kept.begin(), kept.end(),
                  [](const Way *a, const Way *b) { return a->sequence < b->sequence; });
        bool going = true;
        for (const Way *way : kept) {
            if (inner_.Wants(way->record) && !inner_.Take(way->record)) {
                going = false;
                break;
            }
        }
        ways_.clear();
        pending_ = nullptr;
        return going;
    }

    Inner &inner_;
    double r1_ = -1.0; // no candidate's nominal
    std::uint64_t sequence_ = 0;
    std::unordered_map<double, Way> ways_; // the block's ways, by nominal R2
    Way *pending_ = nullptr;               // the way Wants took, for Take to complete
    bool stopped_ = false;
};

} // namespace resivo::detail
