#include "records/LegFigures.h"

#include "design/QuantityText.h"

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

unsigned PartCount(const LegParts &parts) {
    return parts.count == 0 ? 1U : parts.count;
}

} // namespace resivo
