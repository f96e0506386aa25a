#pragma once

#include "design/detail/MersenneTwister64.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace resivo::detail {

// The 128 blocks of equal area under exp(−x²/2) that the normal transform draws from: block i
// spans [0, x[i]] across its height band, block 0 is the base strip with the tail beyond
// x[1] = 3.44. A draw's position in a block is a whole number p in [−2^24, 2^24), its value
// p × step[i] with step[i] = x[i] × 2^-24 exactly; a position with |p| < core[i] lies under
// the block above too, so it needs no test.
struct ZigguratBlocks {
    static constexpr int Count = 128;
    static constexpr int PositionBits = 24;

    std::array<double, Count + 1> x{};
    std::array<double, Count + 1> height{}; // exp(−x[i]²/2)
    std::array<double, Count> step{};
    std::array<std::int32_t, Count> core{};
};

// The blocks, worked out once with our own exponential and logarithm.
const ZigguratBlocks &NormalBlocks();

// Random numbers that are the same on every platform and compiler for the same seed: the
// generator is std::mt19937_64, whose sequence the standard fixes (made a block at a time by
// MersenneTwister64), and every transform from its bits is written here with the four basic
// operations and the square root, which IEEE 754 rounds correctly everywhere. The logarithm
// the normal transform needs is our own for the same reason: libm's may differ in the last bit
// between platforms. (The build turns off the fusing of multiplies and adds, which would round
// differently where the target has it.) Internal to the engine.
//
// Every transform takes 32-bit words: each output of the generator gives two, its high half
// first, so a uniform costs half an output. Steps of 2^-32 are far finer than the standard
// error of any yield or point a run can reach (2^-32 is 2.3e-10; a billion draws still leave
// a standard error of 1.6e-5 on a yield of one half).
class RandomDraws {
public:
    explicit RandomDraws(std::uint64_t seed)
        : engine_(seed)
        , blocks_(NormalBlocks()) {}

    std::uint32_t Word() {
        if (next_ == words_.size()) {
            Refill();
        }
        return words_[next_++];
    }

    // [0, 1) in steps of 2^-32: one word.
    double Unit() { return UnitOf(Word()); }

    // A standard normal by the ziggurat method of Marsaglia and Tsang, in Doornik's form with
    // 128 blocks: 97.2% of draws take one word (7 bits for the block, the other 25 for the
    // position, sign included), one comparison and one multiplication; the wedges need an
    // exponential and another word, the tail beyond 3.44 logarithms, both our own.
    double StandardNormal() {
        const std::uint32_t word = Word();
        double z = 0.0;
        return InCore(word, z) ? z : OutsideCore(word);
    }

    // The next out.size() draws of Unit(), in order.
    void Units(std::span<double> out);

    // The next out.size() standard normals that lie inside [−limit, limit], in order: the
    // others are drawn again.
    void TruncatedNormals(std::span<double> out, double limit);

private:
    static double UnitOf(std::uint32_t word) { return static_cast<double>(word) * 0x1.0p-32; }

    static std::int32_t PositionOf(std::uint32_t word) {
        return static_cast<std::int32_t>(word >> (32 - ZigguratBlocks::PositionBits - 1)) -
               (std::int32_t{1} << ZigguratBlocks::PositionBits);
    }

    // The draw's normal when its position lies in its block's core, where it needs no test.
    bool InCore(std::uint32_t word, double &z) const {
        const std::size_t block = word & (ZigguratBlocks::Count - 1);
        const std::int32_t position = PositionOf(word);
        z = static_cast<double>(position) * blocks_.step[block];
        return std::abs(position) < blocks_.core[block];
    }

    void Refill();
    double OutsideCore(std::uint32_t word);
    double NormalTail(bool negative);

    MersenneTwister64 engine_;
    const ZigguratBlocks &blocks_;
    std::array<std::uint32_t, 2 * MersenneTwister64::BlockSize> words_{};
    std::size_t next_ = words_.size();
};

// The natural logarithm of a positive, finite double and the exponential of a finite double
// whose result is a normal double, from the basic operations alone, within a few units in the
// last place. Exposed for their tests.
double PortableLog(double x);
double PortableExp(double x);

} // namespace resivo::detail
