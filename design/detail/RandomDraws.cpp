#include "design/detail/RandomDraws.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace resivo::detail {

namespace {

constexpr double Ln2 = 0.6931471805599453094;
constexpr double Ln2High = 0x1.62e42fee00000p-1; // its low 32 bits of mantissa are 0
constexpr double Ln2Low = 0x1.a39ef35793c76p-33;
constexpr double SqrtHalf = 0.7071067811865475244;

// 1 ÷ (2k + 1) for k = 0 … 9: ln m = 2f (1 + f²/3 + f⁴/5 + …) with f = (m − 1) ÷ (m + 1). For
// m in [√½, √2) |f| ≤ 0.172, so the first omitted term is below 2^-53 of the sum.
constexpr std::array<double, 10> OddReciprocals{1.0,      1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,
                                                1.0 / 11, 1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19};

// 1 ÷ n! for n = 0 … 13, each the double nearest: e^r = Σ rⁿ ÷ n!, whose terms for
// |r| ≤ ln 2 ÷ 2 are below 2^-56 of the sum from n = 14 on.
constexpr std::array<double, 14> InverseFactorials{1.0,
                                                   1.0,
                                                   0.5,
                                                   0.16666666666666666,
                                                   0.041666666666666664,
                                                   0.008333333333333333,
                                                   0.001388888888888889,
                                                   0.0001984126984126984,
                                                   2.48015873015873e-05,
                                                   2.7557319223985893e-06,
                                                   2.755731922398589e-07,
                                                   2.505210838544172e-08,
                                                   2.08767569878681e-09,
                                                   1.6059043836821613e-10};

constexpr double InverseLn2 = 1.4426950408889634074;

// 2^k for a k of a normal double's exponent.
double PowerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

} // namespace

double PortableLog(double x) {
    int exponent = 0;
    double mantissa = std::frexp(x, &exponent); // exact: x = mantissa × 2^exponent
    if (mantissa < SqrtHalf) {
        mantissa *= 2.0;
        --exponent;
    }
    const double f = (mantissa - 1.0) / (mantissa + 1.0);
    const double f2 = f * f;
    double series = OddReciprocals.back();
    for (std::size_t k = OddReciprocals.size() - 1; k-- > 0;) {
        series = series * f2 + OddReciprocals[k];
    }
    return 2.0 * f * series + static_cast<double>(exponent) * Ln2;
}

double PortableExp(double x) {
    // x = k ln 2 + r with |r| about ln 2 ÷ 2 at most, ln 2 in two parts so that k × Ln2High is
    // exact and r keeps its bits for every k of a normal result; e^r by its series in Horner's
    // form, multiplications only
    const double t = x * InverseLn2;
    const int whole = static_cast<int>(t + (t < 0.0 ? -0.5 : 0.5)); // t rounded
    const auto k = static_cast<double>(whole);
    const double r = (x - k * Ln2High) - k * Ln2Low;
    double series = InverseFactorials.back();
    for (std::size_t n = InverseFactorials.size() - 1; n-- > 0;) {
        series = series * r + InverseFactorials[n];
    }
    // 2^k in two halves, each a normal double, and each product exact while the result is
    // normal: so k may reach 1024 where e^r is below 1
    const int half = whole / 2;
    return series * PowerOfTwo(half) * PowerOfTwo(whole - half);
}

namespace {

constexpr double ZigguratR = 3.442619855899;
constexpr double ZigguratV = 9.91256303526217e-3;

ZigguratBlocks MakeBlocks() {
    ZigguratBlocks blocks;
    auto &x = blocks.x;
    double f = PortableExp(-0.5 * ZigguratR * ZigguratR);
    x[0] = ZigguratV / f;
    x[1] = ZigguratR;
    for (int i = 2; i < ZigguratBlocks::Count; ++i) {
        x[i] = std::sqrt(-2.0 * PortableLog(ZigguratV / x[i - 1] + f));
        f = PortableExp(-0.5 * x[i] * x[i]);
    }
    x[ZigguratBlocks::Count] = 0.0;
    for (std::size_t i = 0; i <= ZigguratBlocks::Count; ++i) {
        blocks.height[i] = PortableExp(-0.5 * x[i] * x[i]);
    }
    constexpr double Positions = 0x1.0p24;
    for (std::size_t i = 0; i < ZigguratBlocks::Count; ++i) {
        blocks.step[i] = x[i] / Positions;
        // |p| < ratio × 2^24 holds for a whole p exactly when |p| < ⌈ratio × 2^24⌉
        blocks.core[i] = static_cast<std::int32_t>(std::ceil(x[i + 1] / x[i] * Positions));
    }
    return blocks;
}

} // namespace

const ZigguratBlocks &NormalBlocks() {
    static const ZigguratBlocks blocks = MakeBlocks();
    return blocks;
}

void RandomDraws::Refill() {
    MersenneTwister64::Block outputs;
    engine_.NextBlock(outputs);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        words_[2 * i] = static_cast<std::uint32_t>(outputs[i] >> 32);
        words_[2 * i + 1] = static_cast<std::uint32_t>(outputs[i]);
    }
    next_ = 0;
}

void RandomDraws::Units(std::span<double> out) {
    for (std::size_t done = 0; done < out.size();) {
        if (next_ == words_.size()) {
            Refill();
        }
        const std::size_t count = std::min(out.size() - done, words_.size() - next_);
        for (std::size_t i = 0; i < count; ++i) {
            out[done + i] = UnitOf(words_[next_ + i]);
        }
        next_ += count;
        done += count;
    }
}

// The position in the words is kept in a local while the draws stay in their blocks' cores,
// so that it lives in a register, and written back around whatever else takes words.
void RandomDraws::TruncatedNormals(std::span<double> out, double limit) {
    std::size_t done = 0;
    while (done < out.size()) {
        if (next_ == words_.size()) {
            Refill();
        }
        std::size_t next = next_;
        while (done < out.size() && next < words_.size()) {
            const std::uint32_t word = words_[next++];
            double z = 0.0;
            if (!InCore(word, z)) {
                next_ = next;
                z = OutsideCore(word);
                next = next_;
            }
            if (z >= -limit && z <= limit) {
                out[done++] = z;
            }
        }
        next_ = next;
    }
}

void RandomDraws::Mixed(std::span<double> out, std::span<const Kind> kinds, double limit) {
    std::size_t kind = 0;
    for (double &number : out) {
        number = kinds[kind] == Kind::Unit ? Unit() : TruncatedNormal(limit);
        kind = kind + 1 == kinds.size() ? 0 : kind + 1;
    }
}

// The wedges and the tail, and the draws again that a wedge's rejection needs.
double RandomDraws::OutsideCore(std::uint32_t word) {
    for (;;) {
        double x = 0.0;
        if (InCore(word, x)) {
            return x;
        }
        const std::size_t block = word & (ZigguratBlocks::Count - 1);
        if (block == 0) {
            return NormalTail(x < 0.0);
        }
        // a point under the wedge between the block's lower and upper height
        const double low = blocks_.height[block];
        const double high = blocks_.height[block + 1];
        if (low + Unit() * (high - low) < PortableExp(-0.5 * x * x)) {
            return x;
        }
        word = Word();
    }
}

// Marsaglia's tail beyond R; 1 − Unit() lies in (0, 1], so the logarithms are finite.
double RandomDraws::NormalTail(bool negative) {
    double x = 0.0;
    double y = 0.0;
    do {
        x = PortableLog(1.0 - Unit()) / ZigguratR;
        y = PortableLog(1.0 - Unit());
    } while (-2.0 * y < x * x);
    return negative ? x - ZigguratR : ZigguratR - x;
}

} // namespace resivo::detail
