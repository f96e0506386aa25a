#include "design/detail/MersenneTwister64.h"

namespace resivo::detail {

namespace {

constexpr std::size_t Shift = 156; // the standard's m
constexpr std::uint64_t UpperMask = 0xffffffff80000000ULL;
constexpr std::uint64_t LowerMask = 0x000000007fffffffULL;
constexpr std::uint64_t TwistMatrix = 0xb5026f5aa96619e9ULL;
constexpr std::uint64_t SeedFactor = 6364136223846793005ULL;

// The low bit selects the matrix by a mask rather than a branch, so the loops vectorise.
std::uint64_t Twisted(std::uint64_t current, std::uint64_t next, std::uint64_t far) {
    const std::uint64_t y = (current & UpperMask) | (next & LowerMask);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & TwistMatrix);
}

std::uint64_t Tempered(std::uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71d67fffeda60000ULL;
    z ^= (z << 37) & 0xfff7eee000000000ULL;
    return z ^ (z >> 43);
}

} // namespace

MersenneTwister64::MersenneTwister64(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < BlockSize; ++i) {
        state_[i] = SeedFactor * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    }
}

// The standard's transition of all 312 words in turn, split where the word 156 places on wraps
// around to the start, so that each loop has a fixed stride and vectorises.
void MersenneTwister64::Twist() {
    constexpr std::size_t N = BlockSize;
    for (std::size_t k = 0; k < N - Shift; ++k) {
        state_[k] = Twisted(state_[k], state_[k + 1], state_[k + Shift]);
    }
    for (std::size_t k = N - Shift; k < N - 1; ++k) {
        state_[k] = Twisted(state_[k], state_[k + 1], state_[k + Shift - N]);
    }
    state_[N - 1] = Twisted(state_[N - 1], state_[0], state_[Shift - 1]);
}

void MersenneTwister64::NextBlock(Block &outputs) {
    Twist();
    for (std::size_t k = 0; k < BlockSize; ++k) {
        outputs[k] = Tempered(state_[k]);
    }
}

} // namespace resivo::detail
