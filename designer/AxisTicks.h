#pragma once

#include "design/QuantityText.h"

#include <string>
#include <vector>

class QCategoryAxis;

namespace resivo {

// Where a plot's axis puts its ticks and what it writes there: round values a reader takes in
// at a glance ("10 µA", "0.2 %", "3.3 V"), never the doubles a range happens to end on.

// At most `most` ticks inside [low, high], one step apart, the step 1, 2 or 5 times a power of
// ten, each tick the double nearest its decimal (0.3, never 0.30000000000000004).
std::vector<double> RoundTicks(double low, double high, int most);

// For a logarithmic axis over [low, high] (both above zero): every power of ten inside, and
// with fewer than three of them also 2 and 5 times each, so a short range still has ticks.
std::vector<double> DecadeTicks(double low, double high);

// A tick's text: the value with an SI prefix and the quantity's unit ("100 µA", "3.3 V").
std::string SiTickText(double value, Quantity quantity);
// A tick of a percentage axis, the value already in percent ("0.2 %", "-0.5 %").
std::string PercentTickText(double percent);

// Puts the ticks on the axis with their texts, at the ticks' positions (`position` maps a
// tick to the axis: the identity, or log10 for a logarithmic scale drawn on a linear axis).
void ShowTicks(QCategoryAxis &axis, const std::vector<double> &ticks,
               std::string (*text)(double tick), double (*position)(double tick) = nullptr);

} // namespace resivo
