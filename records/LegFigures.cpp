#include "records/LegFigures.h"

#include "design/QuantityText.h"

#include <bit>

namespace resivo {

double ParallelResistance(double r1, double r2) {
    const double total = r1 + r2;
    return total > 0.0 ? r1 * r2 / total : 0.0;
}

double TotalResistance(double r1, double r2) {
    return r1 + r2;
}

namespace {

// Every digit a double holds for sure, trailing zeros dropped.
constexpr int PartDigits = 15;

} // namespace

std::string PartsText(const LegParts &parts, double nominal) {
    if (parts.count < 2) {
        return FormatRkm(parts.count == 0 ? nominal : parts.values[0], PartDigits);
    }
    return FormatRkm(parts.values[0], PartDigits) + (parts.joint == Joint::Parallel ? "||" : "+") +
           FormatRkm(parts.values[1], PartDigits);
}

std::size_t PartsTexts::KeyHash::operator()(const Key &key) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15U;
    for (const std::uint64_t word : key.words) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9U;
        hash ^= hash >> 31;
    }
    return static_cast<std::size_t>(hash);
}

std::string_view PartsTexts::Of(const LegParts &parts, double nominal) {
    // a leg without its parts is its nominal; a single part's second value is not read
    const double first = parts.count == 0 ? nominal : parts.values[0];
    const double second = parts.count < 2 ? 0.0 : parts.values[1];
    const std::uint64_t kind = (std::uint64_t{parts.count == 0 ? 1U : parts.count} << 8) |
                               (parts.count < 2 ? 0U : static_cast<std::uint64_t>(parts.joint));
    const Key key{
        {std::bit_cast<std::uint64_t>(first), std::bit_cast<std::uint64_t>(second), kind}};
    if (const auto found = texts_.find(key); found != texts_.end()) {
        return found->second;
    }
    if (texts_.size() >= MostKept) {
        texts_.clear();
    }
    return texts_.emplace(key, PartsText(parts, nominal)).first->second;
}

unsigned PartCount(const LegParts &parts) {
    return parts.count == 0 ? 1U : parts.count;
}

} // namespace resivo
