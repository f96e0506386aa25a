#include "design/detail/ExactError.h"

#include "design/detail/ExactFigures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

namespace resivo::detail {

namespace {

__extension__ using Uint128 = unsigned __int128;

// 10^0 … 10^38, every power of ten a signed 128-bit integer holds.
constexpr int MostTenPower = 38;
constexpr std::array<Int128, MostTenPower + 1> TenPowers = [] {
    std::array<Int128, MostTenPower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// A term of the numerator: significand × 10^exponent.
struct Term {
    Int128 significand;
    int exponent;
};

bool Multiply(Int128 a, Int128 b, Int128 &product) {
    return !__builtin_mul_overflow(a, b, &product);
}

std::optional<Term> Product(std::initializer_list<Decimal> factors) {
    Term term{1, 0};
    for (const Decimal &factor : factors) {
        if (!Multiply(term.significand, factor.significand, term.significand)) {
            return std::nullopt;
        }
        term.exponent += factor.exponent;
    }
    return term;
}

// The terms summed at the smallest exponent among them, which every term reaches exactly.
std::optional<Term> Sum(const std::array<std::optional<Term>, 4> &terms,
                        const std::array<int, 4> &signs) {
    int lowest = 0;
    bool first = true;
    for (const std::optional<Term> &term : terms) {
        if (!term) {
            return std::nullopt;
        }
        if (term->significand != 0 && (first || term->exponent < lowest)) {
            lowest = term->exponent;
            first = false;
        }
    }
    Int128 sum = 0;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (terms[i]->significand == 0) {
            continue;
        }
        const int shift = terms[i]->exponent - lowest;
        Int128 scaled = 0;
        if (shift > MostTenPower || !Multiply(terms[i]->significand, TenPowers[shift], scaled) ||
            __builtin_add_overflow(sum, signs[i] * scaled, &sum)) {
            return std::nullopt;
        }
    }
    return Term{sum, lowest};
}

// value × 10^exponent. Beyond 10^22 in steps of 10^22, each one IEEE operation, so that every
// platform rounds alike: the pow of a C library need not be correctly rounded (MinGW's is some
// units in the last place off, where the plain divider's sums of legs reach it).
double ScaledByTen(double value, int exponent) {
    // every power of ten up to 10^22 is a double exactly
    constexpr int ExactTenPowers = 22;
    constexpr double LargestExactTenPower = 1e22;
    for (; exponent > ExactTenPowers && std::isfinite(value); exponent -= ExactTenPowers) {
        value *= LargestExactTenPower;
    }
    for (; exponent < -ExactTenPowers && value != 0.0; exponent += ExactTenPowers) {
        value /= LargestExactTenPower;
    }
    if (exponent >= 0 && exponent <= ExactTenPowers) {
        return value * static_cast<double>(TenPowers[exponent]);
    }
    if (exponent < 0 && -exponent <= ExactTenPowers) {
        return value / static_cast<double>(TenPowers[-exponent]);
    }
    return value; // left infinite or 0 by the steps
}

constexpr Uint128 Widest64 = std::numeric_limits<std::uint64_t>::max();

// The greatest common divisor by Stein's binary algorithm: shifts and subtractions, where
// Euclid's takes a division a step (tens of cycles each), for every record a search writes.
std::uint64_t CommonDivisor(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) {
        return a | b;
    }
    const int shift = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    do {
        b >>= std::countr_zero(b);
        if (a > b) {
            std::swap(a, b);
        }
        b -= a;
    } while (b != 0);
    return a << shift;
}

// Of a number above 0.
int TrailingZeroBits(Uint128 value) {
    const auto low = static_cast<std::uint64_t>(value);
    return low != 0 ? std::countr_zero(low)
                    : 64 + std::countr_zero(static_cast<std::uint64_t>(value >> 64));
}

// Divides the magnitude by ten while it ends in a zero: in 64 bits once it fits there, where the
// compiler divides by a constant with a multiplication instead of a call.
void DropTrailingZeros(Uint128 &magnitude, int &exponent) {
    while (magnitude > Widest64 && magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    if (magnitude > Widest64) {
        return;
    }
    auto narrow = static_cast<std::uint64_t>(magnitude);
    while (narrow % 10 == 0) {
        narrow /= 10;
        ++exponent;
    }
    magnitude = narrow;
}

// numerator × 10^exponent ÷ denominator as one canonical fraction, then as a double. The
// fraction is the one of lowest terms whose numerator ends in no zero, however it is reached;
// the steps below stay in 64 bits wherever the numbers fit there.
std::optional<double> Canonical(Int128 numerator, Int128 denominator, int exponent) {
    if (numerator == 0) {
        return 0.0;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // the denominator's factors 2 and 5 become powers of ten: 1 ÷ 2 = 5 × 10^-1
    const int twos = TrailingZeroBits(static_cast<Uint128>(denominator));
    for (int i = 0; i < twos; ++i) {
        if (!Multiply(numerator, 5, numerator)) {
            return std::nullopt;
        }
    }
    Uint128 rest = static_cast<Uint128>(denominator) >> twos;
    exponent -= twos;
    while (rest > Widest64 && rest % 5 == 0) {
        if (!Multiply(numerator, 2, numerator)) {
            return std::nullopt;
        }
        rest /= 5;
        --exponent;
    }
    // the denominator is a candidate's significand, at most 17 digits, or the plain divider's
    // R1 + R2, which may be longer: after one step of Euclid's algorithm in 128 bits the rest
    // runs in 64, for a denominator that 64 bits hold
    if (rest > Widest64) {
        return std::nullopt;
    }
    auto divisor = static_cast<std::uint64_t>(rest);
    while (divisor % 5 == 0) {
        if (!Multiply(numerator, 2, numerator)) {
            return std::nullopt;
        }
        divisor /= 5;
        --exponent;
    }
    const bool negative = numerator < 0;
    Uint128 magnitude =
        negative ? -static_cast<Uint128>(numerator) : static_cast<Uint128>(numerator);
    const std::uint64_t common =
        CommonDivisor(divisor, static_cast<std::uint64_t>(magnitude % divisor));
    if (common > 1) {
        magnitude /= common;
        divisor /= common;
    }
    DropTrailingZeros(magnitude, exponent);
    const auto reduced =
        negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    const auto over = static_cast<Int128>(divisor);
    // rounded once where 128 bits hold the power of ten on its side of the fraction
    Int128 scaled = 0;
    if (exponent >= 0 && exponent <= MostTenPower &&
        !__builtin_mul_overflow(reduced, TenPowers[exponent], &scaled)) {
        return NearestDouble(scaled, over);
    }
    if (exponent < 0 && -exponent <= MostTenPower &&
        !__builtin_mul_overflow(over, TenPowers[-exponent], &scaled)) {
        return NearestDouble(reduced, scaled);
    }
    const double quotient = static_cast<double>(magnitude) / static_cast<double>(divisor);
    return ScaledByTen(negative ? -quotient : quotient, exponent);
}

} // namespace

Decimal DecimalOf(double value) {
    std::array<char, 32> text{};
    const auto [end, fault] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    static_cast<void>(fault); // 32 characters hold any double
    const std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t e = written.find('e');
    Decimal decimal{0, 0};
    // from_chars takes no '+'
    const std::size_t exponentStart = written[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(written.data() + exponentStart, written.data() + written.size(),
                    decimal.exponent);
    bool negative = false;
    for (const char c : written.substr(0, e)) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            continue;
        } else {
            decimal.significand = decimal.significand * 10 + (c - '0');
        }
    }
    // the digits after the point lower the exponent
    const std::size_t point = written.find('.');
    if (point != std::string_view::npos && point < e) {
        decimal.exponent -= static_cast<int>(e - point - 1);
    }
    if (negative) {
        decimal.significand = -decimal.significand;
    }
    return decimal;
}

ExactError::ExactError(double vref, double ipin, double target, Topology topology)
    : vref_(DecimalOf(vref))
    , ipin_(DecimalOf(ipin))
    , target_(DecimalOf(target))
    , plain_(topology == Topology::Divider) {}

std::optional<double> ExactError::Of(const Decimal &gain, const Decimal &reference) const {
    if (plain_) {
        return PlainOf(gain, reference);
    }
    const std::optional<Term> numerator =
        Sum({Product({vref_, gain}), Product({vref_, reference}), Product({ipin_, gain, reference}),
             Product({target_, reference})},
            {1, 1, 1, -1});
    if (!numerator) {
        return std::nullopt;
    }
    return Canonical(numerator->significand, reference.significand,
                     numerator->exponent - reference.exponent);
}

// With R1 the gain leg and R2 the reference leg.
std::optional<double> ExactError::PlainOf(const Decimal &gain, const Decimal &reference) const {
    const std::optional<Term> numerator =
        Sum({Product({vref_, reference}), Product({ipin_, gain, reference}),
             Product({target_, gain}), Product({target_, reference})},
            {1, -1, -1, -1});
    const std::optional<Term> denominator =
        Sum({Product({gain}), Product({reference}), Term{0, 0}, Term{0, 0}}, {1, 1, 1, 1});
    if (!numerator || !denominator) {
        return std::nullopt;
    }
    return Canonical(numerator->significand, denominator->significand,
                     numerator->exponent - denominator->exponent);
}

} // namespace resivo::detail
