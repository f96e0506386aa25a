#pragma once

#include "calc/PairRunWalk.h"
#include "design/DesignTypes.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace resivo::detail {

// Some columns of one row of the pairs, and the bound on the error of a top by error that
// the chunk's maker knew for them (infinite for no bound).
struct PairChunk {
    std::size_t row;
    PairRun columns;
    double errorBound = std::numeric_limits<double>::infinity();
    bool costly = true; // worth a thread of its own (a yield search's chunk with draws)
};

// Evaluates chunks of pairs on `threads` worker threads and hands each chunk's records to
// `deliver` in the order `next` gave the chunks, so the caller sees pair order whatever thread
// finished first. `next` and `deliver` run on the calling thread only, `evaluate` on the
// workers (it must be safe to run concurrently). At most a few chunks per worker are ahead of
// the delivered one, so the records held at any time stay bounded. Returns when `next` has no
// more chunks and all are delivered, or as soon as `deliver` returns false; an exception from
// `evaluate` is raised here when its chunk's turn comes, so it is the first in pair order.
// Workers are started while more costly chunks wait than workers are idle, up to `threads`; the
// calling thread evaluates the first chunk no worker has taken whenever the one to deliver is not
// done, and a cheap chunk wakes no worker. A worker that cannot be started (std::thread raises
// std::system_error when the process is out of threads or memory) is done without: the chunks
// go to the workers that did start and to the calling thread, and the records are the same
// whatever the number.
// Internal to the engine.
class OrderedChunks {
public:
    using Next = std::function<std::optional<PairChunk>()>;
    using Evaluate = std::function<void(const PairChunk &, std::vector<DesignRecord> &)>;
    using Deliver = std::function<bool(const PairChunk &, std::vector<DesignRecord> &)>;

    static void Run(unsigned threads, const Next &next, const Evaluate &evaluate,
                    const Deliver &deliver);
};

// A test's stand-in for the start of worker `index` (0, 1, …), called before each worker's
// std::thread is made; it may raise std::system_error to act as a failed start. Null (the
// default) starts every worker. Not for use while a search runs.
using ThreadStartHook = void (*)(unsigned index);
void SetThreadStartHook(ThreadStartHook hook);

} // namespace resivo::detail
