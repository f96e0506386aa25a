#pragma once

#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace resivo::detail {

// What a ranking sorts by, ascending: its own figure first, then the tie-breaker (the divider
// current's distance from the target current when there is one, otherwise the current itself;
// 0 for Ranking::Current and Ranking::Order), then, outside the key, the pair order.
struct RankingKey {
    double primary;
    double secondary;

    friend bool operator<(const RankingKey &a, const RankingKey &b) {
        return a.primary < b.primary || (a.primary == b.primary && a.secondary < b.secondary);
    }
};

// The keys of one ranking: |error|, spread, current, the yield negated, or the score
// |error| ÷ |target| + |current − target current| ÷ target current.
class RankingKeys {
public:
    RankingKeys(Ranking ranking, double target, std::optional<double> targetCurrent);

    RankingKey Of(const DesignRecord &record) const;
    Ranking ranking() const { return ranking_; }

private:
    double CurrentDistance(double current) const;

    Ranking ranking_;
    double target_;
    std::optional<double> targetCurrent_;
};

// The same for the inputs of a search.
RankingKeys RankingKeysOf(const DesignSearchInputs &inputs);

// The best `limit` records of a ranking among those offered in pair order, ties in pair order.
// Until `limit` are offered they are only collected, as a search without a top collects them,
// so a top at least as large as what is found costs what no top costs: one stable sort at the
// end. From then on the kept ones form a heap with the worst on top, so a record that does not
// beat it costs one comparison and nothing that is thrown away is ever sorted. Nothing is
// reserved in proportion to the limit. Internal to the engine.
class TopRecords {
public:
    TopRecords(std::size_t limit, const RankingKeys &keys);

    // Whether a record with these fields would be kept; a tie with the worst kept loses, as it
    // comes later in pair order.
    bool Admits(const DesignRecord &record) const;

    // Whether a record whose primary key is at least this low could be kept: a tie of the
    // primary key may still win on the tie-breaker.
    bool MayAdmitPrimary(double lowestPrimary) const { return lowestPrimary <= KeyBound(); }

    // The primary key of the worst kept record (infinite until `limit` are kept): a record whose
    // primary key is above it cannot be kept, one equal to it may still win on the tie-breaker.
    // What MayAdmitPrimary compares with, for a worker thread to be given a copy of. It only
    // ever falls.
    double KeyBound() const {
        return heap_.empty() ? std::numeric_limits<double>::infinity() : heap_.front().key.primary;
    }

    // Keeps a record that Admits.
    void Insert(const DesignRecord &record);

    // The kept records, best first.
    std::vector<DesignRecord> Sorted() &&;

private:
    // A kept record's place in records_, with its key and pair order for the heap.
    struct Entry {
        RankingKey key;
        std::uint64_t sequence;
        std::size_t slot;
    };
    static bool Better(const Entry &a, const Entry &b);

    std::size_t limit_;
    RankingKeys keys_;
    std::uint64_t offered_ = 0;
    std::vector<DesignRecord> records_;
    std::vector<Entry> heap_; // empty until `limit` records are kept
};

// Sorts records offered in pair order by the ranking, ties kept in pair order.
void SortRecords(std::vector<DesignRecord> &records, const RankingKeys &keys);

} // namespace resivo::detail
