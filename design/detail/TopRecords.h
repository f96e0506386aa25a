#pragma once

#include "design/DesignTypes.h"
#include "design/detail/ExactFigures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace resivo::detail {

// What a ranking sorts by, ascending, figure after figure: its own figure first, then, for
// designs of equal figures, the divider current's distance from the target current when there
// is one and then the fewer resistors, or without one the fewer resistors and then the lower
// current; then, outside the key, the pair order. Ranking::Parts puts the resistors first and its
// |error| second; Ranking::Current has no tie-breaker and Ranking::Order no figure at all.
inline constexpr std::size_t RankingFigures = 3;
// How far apart the doubles of a figure that are equal as exact fractions can lie, relative to
// the magnitudes they are worked out from: a few units in the last place of a handful of
// steps, far below 10^-9. A wider bound costs only exact work on figures that are merely close.
inline constexpr double RoundingFraction = 1e-9;
struct RankingKey {
    double figures[RankingFigures];
};

// What each figure of a key is.
enum class RankingFigure : std::uint8_t {
    None,
    Error,           // |error|
    Spread,          // voutMax − voutMin
    Current,         // through R2
    CurrentDistance, // the tie-breaker
    Yield,           // negated
    Score,           // |error| ÷ |target| + CurrentDistance ÷ target current
    Parts,           // resistors in both legs
};

// The keys of one ranking and how two of them compare. The figures of the doubles decide where
// they lie further apart than their rounding can move them; within that bound the figures are
// worked out again exactly (ExactFigures), so that designs whose figures are equal as
// fractions of the inputs' decimals tie and go on to the next figure, whatever the rounding of
// their doubles. Where 128 bits do not hold the exact figures the doubles decide.
class RankingKeys {
public:
    explicit RankingKeys(const DesignSearchInputs &inputs);

    RankingKey Of(const DesignRecord &record) const;
    // Whether a (with key ka) ranks before b (with key kb), pair order left aside. Inline, for
    // the loops of the heap and the sort: most pairs of keys are told apart by their doubles.
    bool Less(const DesignRecord &a, const RankingKey &ka, const DesignRecord &b,
              const RankingKey &kb) const {
        for (std::size_t i = 0; i < RankingFigures; ++i) {
            const double da = ka.figures[i];
            const double db = kb.figures[i];
            if (da == db) {
                if (exactAsDoubles_[i]) {
                    continue;
                }
            } else if (exactAsDoubles_[i] ||
                       std::fabs(da - db) >
                           RoundingFraction *
                               std::max({std::fabs(da), std::fabs(db), scales_[i]})) {
                return da < db;
            }
            const int order = ExactOrder(i, a, b, da, db);
            if (order != 0) {
                return order < 0;
            }
        }
        return false;
    }
    Ranking ranking() const { return ranking_; }

private:
    double FigureOf(RankingFigure figure, const DesignRecord &record) const;
    std::optional<Fraction> ExactOf(RankingFigure figure, const DesignRecord &record) const;
    double ScaleOf(RankingFigure figure) const;
    // −1, 0 or 1 by the exact figure i of two records whose doubles lie within rounding
    int ExactOrder(std::size_t i, const DesignRecord &a, const DesignRecord &b, double da,
                   double db) const;
    bool SameReferenceLeg(const DesignRecord &a, const DesignRecord &b) const;

    Ranking ranking_;
    double target_;
    std::optional<double> targetCurrent_;
    Topology topology_;
    RankingFigure figures_[RankingFigures];
    bool exactAsDoubles_[RankingFigures];
    double scales_[RankingFigures]; // the least magnitude each figure's rounding is relative to
    ExactFigures exact_;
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
    // exact primary figure is above it cannot be kept, one equal to it may still win on the
    // tie-breaker. What MayAdmitPrimary compares with, for a worker thread to be given a copy
    // of. It only ever falls.
    double KeyBound() const {
        return heap_.empty() ? std::numeric_limits<double>::infinity()
                             : heap_.front().key.figures[0];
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
    bool Better(const Entry &a, const Entry &b) const;

    std::size_t limit_;
    RankingKeys keys_;
    std::uint64_t offered_ = 0;
    std::vector<DesignRecord> records_;
    std::vector<Entry> heap_; // empty until `limit` records are kept
};

// Sorts records offered in pair order by the ranking, ties kept in pair order.
void SortRecords(std::vector<DesignRecord> &records, const RankingKeys &keys);

} // namespace resivo::detail
