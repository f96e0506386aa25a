#pragma once

#include <array>
#include <cstdint>

namespace resivo::detail {

// The 64-bit Mersenne Twister exactly as the C++ standard defines std::mt19937_64: the same
// seeding and the same sequence for every seed. Ours produces a whole block of 312 outputs at a
// time in plain loops the compiler can vectorise, which takes a fraction of the time the
// library's one-at-a-time engine needs per output. Internal to the engine.
class MersenneTwister64 {
public:
    static constexpr std::size_t BlockSize = 312;
    using Block = std::array<std::uint64_t, BlockSize>;

    explicit MersenneTwister64(std::uint64_t seed);

    // The next 312 outputs of the sequence, in order.
    void NextBlock(Block &outputs);

private:
    void Twist();

    Block state_{};
};

} // namespace resivo::detail
