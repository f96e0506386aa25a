#pragma once

#include "design/DesignTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace resivo {

// R1 ∥ R2: the impedance the sense pin sees. 0 when either leg is 0 (a follower's R1); the
// reference leg is above zero in every divider, so the sum is.
double ParallelResistance(double r1, double r2);

// R1 + R2: what the divider draws its current through.
double TotalResistance(double r1, double r2);

// The resistors of a leg as RKM texts, joined by "+" in series or "||" in parallel: "4K7+150R",
// "10K||10K", "4K7" for one. A leg without its parts (count 0) is its nominal resistance. Each
// value has the digits it needs, up to 15, so a stock list's value reads back as itself.
std::string PartsText(const LegParts &parts, double nominal);

// The texts PartsText makes, each made once: a search writes the same legs over and over (every
// R2 leg in each row), and making an RKM text took more than writing a record's numbers. A text
// stays valid until the next call. Bounded: past MostKept texts it starts afresh.
class PartsTexts {
public:
    std::string_view Of(const LegParts &parts, double nominal);

private:
    struct Key {
        std::uint64_t words[3];
        friend bool operator==(const Key &, const Key &) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &key) const;
    };
    static constexpr std::size_t MostKept = std::size_t{1} << 17;

    std::unordered_map<Key, std::string, KeyHash> texts_;
};

// How many resistors the leg is: 1 for one without its parts.
unsigned PartCount(const LegParts &parts);

} // namespace resivo
