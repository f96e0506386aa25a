#pragma once

#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace resivo::detail {

// The key a ranking sorts by, ascending: |error|, spread, current, or the yield negated.
double RankingKeyOf(const DesignRecord &record, Ranking ranking);

// The best `limit` records of a ranking among those offered in pair order, ties in pair order.
// Until `limit` are offered they are only collected, as a search without a top collects them,
// so a top at least as large as what is found costs what no top costs: one stable sort at the
// end. From then on the kept ones form a heap with the worst on top, so a record that does not
// beat it costs one comparison and nothing that is thrown away is ever sorted. Nothing is
// reserved in proportion to the limit. Internal to the engine.
class TopRecords {
public:
    TopRecords(std::size_t limit, Ranking ranking);

    // Whether a record with these fields would be kept; a tie with the worst kept loses, as it
    // comes later in pair order.
    bool Admits(const DesignRecord &record) const;

    // The same for a record with this key.
    bool AdmitsKey(double key) const { return key < KeyBound(); }

    // The key a record must stay below to be kept (infinite until `limit` are kept): what
    // AdmitsKey compares with, for a worker thread to be given a copy of. It only ever falls.
    double KeyBound() const {
        return heap_.empty() ? std::numeric_limits<double>::infinity() : heap_.front().key;
    }

    // Keeps a record that Admits.
    void Insert(const DesignRecord &record);

    // The kept records, best first.
    std::vector<DesignRecord> Sorted() &&;

private:
    // A kept record's place in records_, with its key and pair order for the heap.
    struct Entry {
        double key;
        std::uint64_t sequence;
        std::size_t slot;
    };
    static bool Better(const Entry &a, const Entry &b);

    std::size_t limit_;
    Ranking ranking_;
    std::uint64_t offered_ = 0;
    std::vector<DesignRecord> records_;
    std::vector<Entry> heap_; // empty until `limit` records are kept
};

} // namespace resivo::detail
