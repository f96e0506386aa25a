#include "design/detail/TopRecords.h"

#include <algorithm>
#include <cmath>

namespace resivo::detail {

RankingKeys::RankingKeys(Ranking ranking, double target, std::optional<double> targetCurrent)
    : ranking_(ranking)
    , target_(target)
    , targetCurrent_(targetCurrent) {}

double RankingKeys::CurrentDistance(double current) const {
    return targetCurrent_ ? std::fabs(current - *targetCurrent_) : current;
}

RankingKey RankingKeys::Of(const DesignRecord &record) const {
    const double tieBreaker = CurrentDistance(record.current);
    switch (ranking_) {
    case Ranking::Order:
        break;
    case Ranking::Error:
        return {std::fabs(record.error), tieBreaker};
    case Ranking::Spread:
        return {record.voutMax - record.voutMin, tieBreaker};
    case Ranking::Current:
        return {record.current, 0.0};
    case Ranking::Yield:
        return {-record.yield, tieBreaker};
    case Ranking::Score:
        // the search refuses a score without a target current or with a target of 0
        return {std::fabs(record.error) / std::fabs(target_) +
                    tieBreaker / targetCurrent_.value_or(1.0),
                tieBreaker};
    }
    return {0.0, 0.0};
}

RankingKeys RankingKeysOf(const DesignSearchInputs &inputs) {
    return {inputs.ranking, inputs.target, inputs.targetCurrent};
}

TopRecords::TopRecords(std::size_t limit, const RankingKeys &keys)
    : limit_(limit)
    , keys_(keys) {}

bool TopRecords::Better(const Entry &a, const Entry &b) {
    return a.key < b.key || (!(b.key < a.key) && a.sequence < b.sequence);
}

bool TopRecords::Admits(const DesignRecord &record) const {
    return heap_.empty() || keys_.Of(record) < heap_.front().key;
}

void TopRecords::Insert(const DesignRecord &record) {
    const std::uint64_t sequence = offered_++;
    if (heap_.empty()) {
        records_.push_back(record);
        if (records_.size() == limit_) {
            heap_.reserve(limit_);
            for (std::size_t slot = 0; slot < records_.size(); ++slot) {
                heap_.push_back({keys_.Of(records_[slot]), slot, slot});
            }
            std::make_heap(heap_.begin(), heap_.end(), Better);
        }
        return;
    }
    // the worst kept makes room: its slot takes the new record
    std::pop_heap(heap_.begin(), heap_.end(), Better);
    Entry &entry = heap_.back();
    records_[entry.slot] = record;
    entry.key = keys_.Of(record);
    entry.sequence = sequence;
    std::push_heap(heap_.begin(), heap_.end(), Better);
}

std::vector<DesignRecord> TopRecords::Sorted() && {
    if (heap_.empty()) {
        // still in pair order: a stable sort keeps ties there
        SortRecords(records_, keys_);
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

void SortRecords(std::vector<DesignRecord> &records, const RankingKeys &keys) {
    std::stable_sort(
        records.begin(), records.end(),
        [&keys](const DesignRecord &a, const DesignRecord &b) { return keys.Of(a) < keys.Of(b); });
}

} // namespace resivo::detail
