#include "design/detail/TopRecords.h"

#include <algorithm>
#include <cmath>

namespace resivo::detail {

namespace {

struct RankingRow {
    Ranking ranking;
    RankingFigure figures[RankingFigures];
};

constexpr RankingRow RankingRows[] = {
    {Ranking::Order, {RankingFigure::None, RankingFigure::None, RankingFigure::None}},
    {Ranking::Error, {RankingFigure::Error, RankingFigure::Parts, RankingFigure::CurrentDistance}},
    {Ranking::Spread,
     {RankingFigure::Spread, RankingFigure::Parts, RankingFigure::CurrentDistance}},
    {Ranking::Current, {RankingFigure::Current, RankingFigure::Parts, RankingFigure::None}},
    {Ranking::Yield, {RankingFigure::Yield, RankingFigure::Parts, RankingFigure::CurrentDistance}},
    {Ranking::Score, {RankingFigure::Score, RankingFigure::Parts, RankingFigure::CurrentDistance}},
    {Ranking::Parts, {RankingFigure::Parts, RankingFigure::Error, RankingFigure::CurrentDistance}},
};

const RankingRow &RowOf(Ranking ranking) {
    for (const RankingRow &row : RankingRows) {
        if (row.ranking == ranking) {
            return row;
        }
    }
    return RankingRows[0];
}

unsigned PartsOf(const LegParts &parts) {
    return parts.count == 2 ? 2 : 1;
}

// Counts and yields (draws inside ÷ draws, one quotient) are exact as they are; so is the
// error, which is already the one rounding of its exact fraction (DesignRecord::error): equal
// fractions are the same double, and unequal ones of the inputs' few digits lie further apart
// than one rounding.
bool ExactAsDoubles(RankingFigure figure) {
    return figure == RankingFigure::Parts || figure == RankingFigure::Yield ||
           figure == RankingFigure::Error || figure == RankingFigure::None;
}

bool SameParts(const LegParts &a, const LegParts &b) {
    return a.count == b.count && a.joint == b.joint && a.values[0] == b.values[0] &&
           a.values[1] == b.values[1];
}

} // namespace

RankingKeys::RankingKeys(const DesignSearchInputs &inputs)
    : ranking_(inputs.ranking)
    , target_(inputs.target)
    , targetCurrent_(inputs.targetCurrent)
    , topology_(inputs.conditions.topology)
    , exact_(inputs) {
    const RankingRow &row = RowOf(ranking_);
    for (std::size_t i = 0; i < RankingFigures; ++i) {
        figures_[i] = row.figures[i];
    }
    // a current the user asks for comes before the fewer parts; the lower current only after
    if (targetCurrent_ && figures_[1] == RankingFigure::Parts &&
        figures_[2] == RankingFigure::CurrentDistance) {
        std::swap(figures_[1], figures_[2]);
    }
    for (std::size_t i = 0; i < RankingFigures; ++i) {
        exactAsDoubles_[i] = ExactAsDoubles(figures_[i]);
        scales_[i] = ScaleOf(figures_[i]);
    }
}

double RankingKeys::FigureOf(RankingFigure figure, const DesignRecord &record) const {
    const double distance =
        targetCurrent_ ? std::fabs(record.current - *targetCurrent_) : record.current;
    switch (figure) {
    case RankingFigure::None:
        break;
    case RankingFigure::Error:
        return std::fabs(record.error);
    case RankingFigure::Spread:
        return record.voutMax - record.voutMin;
    case RankingFigure::Current:
        return record.current;
    case RankingFigure::CurrentDistance:
        return distance;
    case RankingFigure::Yield:
        return -record.yield;
    case RankingFigure::Score:
        // the search refuses a score without a target current or with a target of 0
        return std::fabs(record.error) / std::fabs(target_) +
               distance / targetCurrent_.value_or(1.0);
    case RankingFigure::Parts:
        return PartsOf(record.r1Parts) + PartsOf(record.r2Parts);
    }
    return 0.0;
}

std::optional<Fraction> RankingKeys::ExactOf(RankingFigure figure,
                                             const DesignRecord &record) const {
    switch (figure) {
    case RankingFigure::Error:
        return Magnitude(exact_.Error(record));
    case RankingFigure::Spread:
        return exact_.Spread(record);
    case RankingFigure::Current:
        return exact_.Current(record);
    case RankingFigure::CurrentDistance:
        return exact_.CurrentDistance(record);
    case RankingFigure::Score:
        return exact_.Score(record);
    default:
        return std::nullopt;
    }
}

// The least magnitude a figure's rounding is relative to: the error and the spread are
// differences of outputs near the target, the distance one of currents near the target
// current, and the score a sum of terms near 1 at most.
double RankingKeys::ScaleOf(RankingFigure figure) const {
    switch (figure) {
    case RankingFigure::Error:
    case RankingFigure::Spread:
        return std::fabs(target_);
    case RankingFigure::CurrentDistance:
        return targetCurrent_.value_or(0.0);
    case RankingFigure::Score:
        return 1.0;
    default:
        return 0.0;
    }
}

RankingKey RankingKeys::Of(const DesignRecord &record) const {
    RankingKey key{};
    for (std::size_t i = 0; i < RankingFigures; ++i) {
        key.figures[i] = FigureOf(figures_[i], record);
    }
    return key;
}

int RankingKeys::ExactOrder(std::size_t i, const DesignRecord &a, const DesignRecord &b, double da,
                            double db) const {
    const RankingFigure figure = figures_[i];
    if (da == db && SameReferenceLeg(a, b) &&
        (figure == RankingFigure::Current || figure == RankingFigure::CurrentDistance)) {
        return 0; // one formula on the same leg: the same current
    }
    const std::optional<Fraction> ea = ExactOf(figure, a);
    const std::optional<Fraction> eb = ExactOf(figure, b);
    const std::optional<int> order = ea && eb ? Compare(*ea, *eb) : std::nullopt;
    if (order) {
        return *order;
    }
    return (da > db) - (da < db);
}

bool RankingKeys::SameReferenceLeg(const DesignRecord &a, const DesignRecord &b) const {
    const bool sameR1 = a.r1 == b.r1 && SameParts(a.r1Parts, b.r1Parts);
    const bool sameR2 = a.r2 == b.r2 && SameParts(a.r2Parts, b.r2Parts);
    switch (topology_) {
    case Topology::Feedback:
        return sameR2;
    case Topology::Adjust:
        return sameR1;
    case Topology::Divider:
        break;
    }
    return sameR1 && sameR2;
}

RankingKeys RankingKeysOf(const DesignSearchInputs &inputs) {
    return RankingKeys(inputs);
}

TopRecords::TopRecords(std::size_t limit, const RankingKeys &keys)
    : limit_(limit)
    , keys_(keys) {}

bool TopRecords::Better(const Entry &a, const Entry &b) const {
    const DesignRecord &ra = records_[a.slot];
    const DesignRecord &rb = records_[b.slot];
    if (keys_.Less(ra, a.key, rb, b.key)) {
        return true;
    }
    return !keys_.Less(rb, b.key, ra, a.key) && a.sequence < b.sequence;
}

bool TopRecords::Admits(const DesignRecord &record) const {
    if (heap_.empty()) {
        return true;
    }
    const Entry &worst = heap_.front();
    return keys_.Less(record, keys_.Of(record), records_[worst.slot], worst.key);
}

void TopRecords::Insert(const DesignRecord &record) {
    const std::uint64_t sequence = offered_++;
    if (heap_.empty()) {
        records_.push_back(record);
        if (records_.size() == limit_) {
            const auto better = [this](const Entry &a, const Entry &b) {
                return Better(a, b);
            };
            heap_.reserve(limit_);
            for (std::size_t slot = 0; slot < records_.size(); ++slot) {
                heap_.push_back({keys_.Of(records_[slot]), slot, slot});
            }
            std::make_heap(heap_.begin(), heap_.end(), better);
        }
        return;
    }
    // the worst kept makes room: its slot takes the new record
    const auto better = [this](const Entry &a, const Entry &b) {
        return Better(a, b);
    };
    std::pop_heap(heap_.begin(), heap_.end(), better);
    Entry &entry = heap_.back();
    records_[entry.slot] = record;
    entry.key = keys_.Of(record);
    entry.sequence = sequence;
    std::push_heap(heap_.begin(), heap_.end(), better);
}

std::vector<DesignRecord> TopRecords::Sorted() && {
    if (heap_.empty()) {
        // still in pair order: a stable sort keeps ties there
        SortRecords(records_, keys_);
        return std::move(records_);
    }
    std::sort_heap(heap_.begin(), heap_.end(),
                   [this](const Entry &a, const Entry &b) { return Better(a, b); });
    std::vector<DesignRecord> sorted;
    sorted.reserve(heap_.size());
    for (const Entry &entry : heap_) {
        sorted.push_back(records_[entry.slot]);
    }
    return sorted;
}

void SortRecords(std::vector<DesignRecord> &records, const RankingKeys &keys) {
    // each key worked out once, beside its record's place
    std::vector<std::pair<RankingKey, std::size_t>> order;
    order.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        order.emplace_back(keys.Of(records[i]), i);
    }
    std::stable_sort(order.begin(), order.end(), [&](const auto &a, const auto &b) {
        return keys.Less(records[a.second], a.first, records[b.second], b.first);
    });
    std::vector<DesignRecord> sorted;
    sorted.reserve(records.size());
    for (const auto &[key, index] : order) {
        sorted.push_back(records[index]);
    }
    records = std::move(sorted);
}

} // namespace resivo::detail
