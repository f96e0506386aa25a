#pragma once

#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>

namespace resivo::detail {

// Asks a caller's RunCancelled once every `every` steps (a Monte Carlo run's draws, a search's
// pairs), so that the question costs nothing beside the steps, and keeps the answer once it is
// yes; an empty one is never asked. One for each thread that asks: the count is its own.
// Internal to the engine.
class CancelPoll {
public:
    CancelPoll(const RunCancelled &cancelled, std::uint64_t every)
        : cancelled_(cancelled)
        , asks_(static_cast<bool>(cancelled))
        , every_(every) {}

    // Whether the caller has just answered yes, `steps` more steps on; the loop asking it ends
    // there.
    bool Now(std::uint64_t steps = 1) {
        if (!asks_) {
            return false;
        }
        steps_ += steps;
        if (steps_ < every_) {
            return false;
        }
        steps_ = 0;
        givenUp_ = givenUp_ || cancelled_();
        return givenUp_;
    }
    bool GivenUp() const { return givenUp_; }
    // Asked before every step: each may take long.
    bool EveryStep() const { return asks_ && every_ <= 1; }

private:
    const RunCancelled &cancelled_;
    bool asks_;
    std::uint64_t every_;
    std::uint64_t steps_ = 0;
    bool givenUp_ = false;
};

} // namespace resivo::detail
