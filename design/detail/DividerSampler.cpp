#include "design/detail/DividerSampler.h"

#include "calc/DividerOutput.h"
#include "design/Divider.h"
#include "design/detail/DividerFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace resivo::detail {

DividerSampler::DividerSampler(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions, Distribution distribution)
    : spreads_{SpreadOf(BandOf(r1, EffectiveTolerances(tolerances).r1), r1, conditions.sigmaK),
               SpreadOf(BandOf(r2, EffectiveTolerances(tolerances).r2), r2, conditions.sigmaK),
               SpreadOf(conditions.vrefRange, conditions.vref, conditions.sigmaK),
               SpreadOf(conditions.ipinRange, conditions.ipin, conditions.sigmaK)}
    , topology_(conditions.topology)
    , distribution_(distribution)
    , sigmaK_(conditions.sigmaK) {
    for (std::size_t input = 0; input < Inputs; ++input) {
        slot_[input] = numbersPerDraw_;
        numbersPerDraw_ += spreads_[input].width == 0.0 ? 0 : 1;
    }
}

// A range whose typical value lies within rounding of its middle (a band nominal × (1 ∓ t), a
// reference typed with ± its tolerance) is symmetric: its centre and σ are worked out from the
// middle as they always were, so that the draws of every symmetric case stay bit for bit what
// they were before the sides had a σ each. Rounding moves the middle by a few units in the
// last place of the range's ends at most; an asymmetry a user means is far larger.
DividerSampler::Spread DividerSampler::SpreadOf(Interval range, double typical, double sigmaK) {
    const double width = range.max - range.min;
    const double halfWidth = width / 2.0;
    const double middle = range.min + halfWidth;
    constexpr double RoundingUlps = 8.0;
    const double rounding = RoundingUlps * std::numeric_limits<double>::epsilon() *
                            std::max(std::abs(range.min), std::abs(range.max));
    if (std::abs(typical - middle) <= rounding) {
        const double sigma = halfWidth / sigmaK;
        return {range.min, range.max, width, middle, sigma, sigma};
    }
    return {range.min,
            range.max,
            width,
            typical,
            (typical - range.min) / sigmaK,
            (range.max - typical) / sigmaK};
}

void DividerSampler::DrawBatch(RandomDraws &random, Batch &batch, std::size_t count) const {
    const std::span<double> numbers(batch.numbers.data(), count * numbersPerDraw_);
    if (distribution_ == Distribution::Uniform) {
        random.Units(numbers);
    } else {
        random.TruncatedNormals(numbers, sigmaK_);
    }
    for (std::size_t input = 0; input < Inputs; ++input) {
        ValuesOf(batch, count, input, {batch.inputs[input].data(), count});
    }
    OutputsOf(batch, count);
}

// A uniform input is low + width × u, a normal one centre + σ × z with the σ of z's side;
// either is clamped to its band, since rounding may carry a value an ulp past its end.
void DividerSampler::ValuesOf(const Batch &batch, std::size_t count, std::size_t input,
                              std::span<double> values) const {
    const Spread &spread = spreads_[input];
    if (spread.width == 0.0) {
        std::fill(values.begin(), values.end(), spread.centre);
        return;
    }
    const double *numbers = batch.numbers.data() + slot_[input];
    const std::size_t stride = numbersPerDraw_;
    const bool uniform = distribution_ == Distribution::Uniform;
    if (uniform) {
        for (std::size_t i = 0; i < count; ++i) {
            const double value = spread.low + spread.width * numbers[i * stride];
            values[i] = std::min(std::max(value, spread.low), spread.high);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double z = numbers[i * stride];
        const double value = spread.centre + (z < 0.0 ? spread.sigmaLow : spread.sigmaHigh) * z;
        values[i] = std::min(std::max(value, spread.low), spread.high);
    }
}

void DividerSampler::OutputsOf(Batch &batch, std::size_t count) const {
    const bool adjust = topology_ == Topology::Adjust;
    const double *gain = batch.inputs[adjust ? 1 : 0].data();
    const double *reference = batch.inputs[adjust ? 0 : 1].data();
    const double *vref = batch.inputs[2].data();
    const double *ipin = batch.inputs[3].data();
    if (topology_ == Topology::Divider) {
        for (std::size_t i = 0; i < count; ++i) {
            batch.outputs[i] =
                PlainDividerOutput<PlainArithmetic>(gain[i], reference[i], vref[i], ipin[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        batch.outputs[i] = DividerOutput<PlainArithmetic>(gain[i], reference[i], vref[i], ipin[i]);
    }
}

namespace {

// The most draws that may fall outside the window for the yield (draws − outside) ÷ draws to
// reach minYield (at most 1, so none outside always does). Found from the nearest integer by
// the very comparison the yield gets, so rounding cannot make the two disagree.
std::uint64_t MostOutside(std::uint64_t draws, double minYield) {
    const double total = static_cast<double>(draws);
    const auto reaches = [draws, total, minYield](std::uint64_t outside) {
        return static_cast<double>(draws - outside) / total >= minYield;
    };
    auto outside =
        static_cast<std::uint64_t>(std::min(total, std::floor(total * (1.0 - minYield))));
    while (outside > 0 && !reaches(outside)) {
        --outside;
    }
    while (outside < draws && reaches(outside + 1)) {
        ++outside;
    }
    return outside;
}

} // namespace

std::optional<double> YieldIfAtLeast(double r1, double r2, const ResistorTolerances &tolerances,
                                     const DividerConditions &conditions,
                                     const MonteCarloSettings &settings, Interval window,
                                     double minYield) {
    const Interval worst = WorstCaseOf(r1, r2, tolerances, conditions);
    if (Inside(worst, window)) {
        return 1.0;
    }
    const double total = static_cast<double>(settings.draws);
    if (worst.max < window.min || worst.min > window.max) {
        return minYield > 0.0 ? std::nullopt : std::optional<double>(0.0);
    }
    const DividerSampler sampler(r1, r2, tolerances, conditions, settings.distribution);
    const std::uint64_t mostOutside = MostOutside(settings.draws, minYield);
    std::uint64_t outside = 0;
    sampler.ForEachOutput(settings.seed, settings.draws, [&](double output) {
        outside += Inside(output, window) ? 0 : 1;
        // the yield can only fall from here
        return outside <= mostOutside;
    });
    if (outside > mostOutside) {
        return std::nullopt;
    }
    return static_cast<double>(settings.draws - outside) / total;
}

} // namespace resivo::detail
