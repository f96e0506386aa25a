#pragma once

#include "calc/ResistorCombination.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace resivo {

// Every ordered pair of the longer series, so that no search can overflow the list.
inline constexpr std::size_t CombinationCapacity = 36864;

// The results of the last search. records below count are valid; those from count on hold stale
// data and are never read.
//
// Sharing contract: the search is the only writer of records and publishes them by storing
// count with release order after the last record is written; a reader loads count with
// acquire order and then reads only the records below it. Records never change while a reader
// works, so the caller must not start a search while a reader still runs. Clear() may be called
// at any time, also while a reader runs: the reader then stops at its next look at count.
struct ResistorCombinationList {
    std::array<ResistorCombination, CombinationCapacity> records{};
    std::atomic<std::uint32_t> count{0};

    void Clear() noexcept { count.store(0, std::memory_order_release); }
};

// The one process-wide list, in static storage for the whole run, so a search allocates
// nothing.
extern ResistorCombinationList CombinationList;

} // namespace resivo
