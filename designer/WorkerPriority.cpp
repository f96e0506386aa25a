#include "designer/WorkerPriority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace resivo {

namespace {

// Enough for the window's thread to win nearly every turn against a search thread, not so
// much that a search starves behind other programs' work.
[[maybe_unused]] constexpr int WorkerNiceness = 5;

} // namespace

void LowerThisThreadsPriority() {
#ifdef __linux__
    // Linux takes a thread's id where POSIX takes a process's: this thread alone. A refusal
    // leaves the priority as it is, which costs only smoothness.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WorkerNiceness);
#endif
}

} // namespace resivo
