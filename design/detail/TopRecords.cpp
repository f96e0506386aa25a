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

// How far apart the doubles of a figure that are equal as exact fractions can lie, relative to
// the magnitudes they are worked out from: a few units in the last place of a handful of
// steps, far below 10^-9. A wider bound costs only exact work on figures that are merely close.
constexpr double RoundingFraction = 1e-9;

unsigned PartsOf(const LegParts &parts) {
    return parts.count == 2 ? 2 : 1;
}

} // namespace

RankingKeys::RankingKeys(const DesignSearchInputs &inputs)
    : ranking_(inputs.ranking)
    , target_(inputs.target)
    , targetCurrent_(inputs.targetCurrent)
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

// The error and the spread are differences of outputs near the target, the distance one of
// currents near the target current, and the score a sum of terms near 1 at most.
double RankingKeys::RoundingBound(RankingFigure figure, double a, double b) const {
    double scale = std::max(std::fabs(a), std::fabs(b));
    switch (figure) {
    case RankingFigure::Error:
    case RankingFigure::Spread:
        scale = std::max(scale, std::fabs(target_));
        break;
    case RankingFigure::CurrentDistance:
        scale = std::max(scale, targetCurrent_.value_or(0.0));
        break;
    case RankingFigure::Score:
        scale = std::max(scale, 1.0);
        break;
    default:
        break;
    }
    return RoundingFraction * scale;
}

RankingKey RankingKeys::Of(const DesignRecord &record) const {
    RankingKey key{};
    for (std::size_t i = 0; i < RankingFigures; ++i) {
        key.figures[i] = FigureOf(figures_[i], record);
    }
    return key;
}

bool RankingKeys::Less(const DesignRecord &a, const RankingKey &ka, const DesignRecord &b,
                       const RankingKey &kb) const {
    for (std::size_t i = 0; i < RankingFigures; ++i) {
        const RankingFigure figure = figures_[i];
        const double da = ka.figures[i];
        const double db = kb.figures[i];
        // counts and yields (draws inside ÷ draws, one quotient) are exact as they are
        const bool exactAsDoubles = figure == RankingFigure::Parts ||
                                    figure == RankingFigure::Yield || figure == RankingFigure::None;
        if (exactAsDoubles || std::fabs(da - db) > RoundingBound(figure, da, db)) {
            if (da != db) {
                return da < db;
            }
            continue;
        }
        const std::optional<Fraction> ea = ExactOf(figure, a);
        const std::optional<Fraction> eb = ExactOf(figure, b);
        const std::optional<int> order = ea && eb ? Compare(*ea, *eb) : std::nullopt;
        if (order) {
            if (*order != 0) {
                return *order < 0;
            }
        } else if (da != db) {
            return da < db;
        }
    }
    return false;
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
