#include "design/detail/TopRecords.h"

#include <algorithm>
#include <cmath>

namespace resivo::detail {

double RankingKeyOf(const DesignRecord &record, Ranking ranking) {
    switch (ranking) {
    case Ranking::Order:
        break;
    case Ranking::Error:
        return std::fabs(record.error);
    case Ranking::Spread:
        return record.voutMax - record.voutMin;
    case Ranking::Current:
        return record.current;
    case Ranking::Yield:
        return -record.yield;
    }
    return 0.0;
}

TopRecords::TopRecords(std::size_t limit, Ranking ranking)
    : limit_(limit)
    , ranking_(ranking) {}

bool TopRecords::Better(const Entry &a, const Entry &b) {
    return a.key < b.key || (a.key == b.key && a.sequence < b.sequence);
}

bool TopRecords::Admits(const DesignRecord &record) const {
    return AdmitsKey(RankingKeyOf(record, ranking_));
}

void TopRecords::Insert(const DesignRecord &record) {
    const std::uint64_t sequence = offered_++;
    if (heap_.empty()) {
        records_.push_back(record);
        if (records_.size() == limit_) {
            heap_.reserve(limit_);
            for (std::size_t slot = 0; slot < records_.size(); ++slot) {
                heap_.push_back({RankingKeyOf(records_[slot], ranking_), slot, slot});
            }
            std::make_heap(heap_.begin(), heap_.end(), Better);
        }
        return;
    }
    // the worst kept makes room: its slot takes the new record
    std::pop_heap(heap_.begin(), heap_.end(), Better);
    Entry &entry = heap_.back();
    records_[entry.slot] = record;
    entry.key = RankingKeyOf(record, ranking_);
    entry.sequence = sequence;
    std::push_heap(heap_.begin(), heap_.end(), Better);
}

std::vector<DesignRecord> TopRecords::Sorted() && {
    if (heap_.empty()) {
        // still in pair order: a stable sort keeps ties there
        const Ranking ranking = ranking_;
        std::stable_sort(records_.begin(), records_.end(),
                         [ranking](const DesignRecord &a, const DesignRecord &b) {
                             return RankingKeyOf(a, ranking) < RankingKeyOf(b, ranking);
                         });
        return std::move(records_);
    }
    std::sort_heap(heap_.begin(), heap_.end(), Better);
    std::vector<DesignRecord> sorted;
    sorted.reserve(heap_.size());
    for (const Entry &entry : heap_) {
        sorted.push_back(records_[entry.slot]);
    }
    return sorted;
}

} // namespace resivo::detail
