#include "design/detail/DividerSampler.h"

#include "calc/DividerOutput.h"
#include "design/detail/DividerFormula.h"
#include "design/detail/ExactDecision.h"
#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace resivo::detail {

namespace {

SampledLeg SingleLeg(double value, double tolerance) {
    SampledLeg leg{};
    leg.parts.values[0] = value;
    leg.parts.count = 1;
    leg.bands[0] = BandOf(value, tolerance);
    leg.tolerances[0] = tolerance;
    return leg;
}

} // namespace

DividerSampler::DividerSampler(double r1, double r2, const ResistorTolerances &tolerances,
                               const DividerConditions &conditions, Distribution distribution)
    : DividerSampler(SingleLeg(r1, WidenedByDrift(tolerances).r1),
                     SingleLeg(r2, WidenedByDrift(tolerances).r2), conditions, distribution) {}

DividerSampler::DividerSampler(const SampledLeg &r1, const SampledLeg &r2,
                               const DividerConditions &conditions, Distribution distribution)
    : topology_(conditions.topology)
    , distribution_(distribution)
    , sigmaK_(conditions.sigmaK) {
    legFirst_[0] = inputs_;
    legParts_[0] = r1.parts;
    AddLeg(r1, conditions.sigmaK);
    legFirst_[1] = inputs_;
    legParts_[1] = r2.parts;
    AddLeg(r2, conditions.sigmaK);
    AddInput(SpreadOf(conditions.vrefRange, conditions.vref, conditions.sigmaK));
    AddInput(SpreadOf(conditions.ipinRange, conditions.ipin, conditions.sigmaK));
}

void DividerSampler::AddLeg(const SampledLeg &leg, double sigmaK) {
    for (std::size_t part = 0; part < leg.parts.count; ++part) {
        AddInput(SpreadOf(leg.bands[part], leg.parts.values[part], sigmaK));
    }
}

namespace {

DividerSampler::Side SideOf(const DividerSampler::Spread &spread) {
    using Side = DividerSampler::Side;
    if (spread.sigmaLow == spread.sigmaHigh) {
        return Side::Signed;
    }
    if (spread.sigmaLow == 0.0) {
        return Side::High;
    }
    return spread.sigmaHigh == 0.0 ? Side::Low : Side::Chosen;
}

} // namespace

void DividerSampler::AddInput(Spread spread) {
    spreads_[inputs_] = spread;
    slot_[inputs_] = numbersPerDraw_;
    side_[inputs_] = SideOf(spread);
    lowShare_[inputs_] = spread.sigmaLow / (spread.sigmaLow + spread.sigmaHigh);
    ++inputs_;
    if (spread.width == 0.0) {
        return;
    }
    const bool chooses =
        distribution_ == Distribution::Normal && side_[inputs_ - 1] == Side::Chosen;
    if (chooses) {
        kinds_[numbersPerDraw_++] = RandomDraws::Kind::Unit;
        mixed_ = true;
    }
    kinds_[numbersPerDraw_++] = distribution_ == Distribution::Normal
                                    ? RandomDraws::Kind::TruncatedNormal
                                    : RandomDraws::Kind::Unit;
}

// A symmetric range (IsSymmetricAbout) keeps its middle and one σ, so that the draws of every
// symmetric case stay bit for bit what they were before the sides had a σ each.
DividerSampler::Spread DividerSampler::SpreadOf(Interval range, double typical, double sigmaK) {
    const double width = range.max - range.min;
    if (IsSymmetricAbout(range, typical)) {
        const double halfWidth = width / 2.0;
        const double sigma = halfWidth / sigmaK;
        return {range.min, range.max, width, range.min + halfWidth, sigma, sigma};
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
    } else if (mixed_) {
        random.Mixed(numbers, {kinds_.data(), numbersPerDraw_}, sigmaK_);
    } else {
        random.TruncatedNormals(numbers, sigmaK_);
    }
    for (std::size_t input = 0; input < inputs_; ++input) {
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
    NormalValuesOf(numbers, count, input, values);
}

// centre − σL |z| below, centre + σH |z| above: with the side from z's sign that is centre + σ z,
// the same double.
void DividerSampler::NormalValuesOf(const double *numbers, std::size_t count, std::size_t input,
                                    std::span<double> values) const {
    // the spread in locals: a store to the values could otherwise alias it, and every turn would
    // read it again instead of vectorising
    const Spread spread = spreads_[input];
    const double centre = spread.centre;
    const double sigmaLow = spread.sigmaLow;
    const double sigmaHigh = spread.sigmaHigh;
    const double low = spread.low;
    const double high = spread.high;
    const double lowShare = lowShare_[input];
    const std::size_t stride = numbersPerDraw_;
    double *out = values.data();
    switch (side_[input]) {
    case Side::Signed:
        for (std::size_t i = 0; i < count; ++i) {
            const double z = numbers[i * stride];
            out[i] = std::min(std::max(centre + (z < 0.0 ? sigmaLow : sigmaHigh) * z, low), high);
        }
        return;
    case Side::High:
        for (std::size_t i = 0; i < count; ++i) {
            out[i] =
                std::min(std::max(centre + sigmaHigh * std::abs(numbers[i * stride]), low), high);
        }
        return;
    case Side::Low:
        for (std::size_t i = 0; i < count; ++i) {
            out[i] =
                std::min(std::max(centre - sigmaLow * std::abs(numbers[i * stride]), low), high);
        }
        return;
    case Side::Chosen:
        for (std::size_t i = 0; i < count; ++i) {
            const double distance = std::abs(numbers[i * stride + 1]);
            const double value = numbers[i * stride] < lowShare ? centre - sigmaLow * distance
                                                                : centre + sigmaHigh * distance;
            out[i] = std::min(std::max(value, low), high);
        }
        return;
    }
}

// A leg of one part is its draws; one of two their joint, worked out into the batch.
const double *DividerSampler::LegValues(Batch &batch, std::size_t leg, std::size_t count) const {
    const double *first = batch.inputs[legFirst_[leg]].data();
    if (legParts_[leg].count < 2) {
        return first;
    }
    const double *second = batch.inputs[legFirst_[leg] + 1].data();
    double *joined = batch.legs[leg].data();
    if (legParts_[leg].joint == Joint::Parallel) {
        for (std::size_t i = 0; i < count; ++i) {
            joined[i] = Joined(Joint::Parallel, first[i], second[i]);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            joined[i] = first[i] + second[i];
        }
    }
    return joined;
}

void DividerSampler::OutputsOf(Batch &batch, std::size_t count) const {
    const bool adjust = topology_ == Topology::Adjust;
    const double *r1 = LegValues(batch, 0, count);
    const double *r2 = LegValues(batch, 1, count);
    const double *gain = adjust ? r2 : r1;
    const double *reference = adjust ? r1 : r2;
    const double *vref = batch.inputs[inputs_ - 2].data();
    const double *ipin = batch.inputs[inputs_ - 1].data();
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

// The outputs' terms are at most the worst case's magnitude and twice the pin current's share
// (the plain divider's input voltage and the load current's share).
DividerSampler::DrawWindow DividerSampler::WindowFor(std::optional<Interval> window,
                                                     Interval worst) const {
    if (!window) {
        constexpr double Infinite = std::numeric_limits<double>::infinity();
        return {{-Infinite, Infinite}, 0.0, 0.0};
    }
    const std::size_t gainLeg = topology_ == Topology::Adjust ? 1 : 0;
    double gainHigh = 0.0;
    for (std::size_t part = 0; part < legParts_[gainLeg].count; ++part) {
        gainHigh += spreads_[legFirst_[gainLeg] + part].high;
    }
    const Spread &ipin = spreads_[inputs_ - 1];
    const double ipinShare = std::max(std::fabs(ipin.low), std::fabs(ipin.high)) * gainHigh;
    const double terms = topology_ == Topology::Divider
                             ? spreads_[inputs_ - 2].high + ipinShare
                             : std::max(std::fabs(worst.min), std::fabs(worst.max)) + 2 * ipinShare;
    const double relative = RoundingBound(0.0);
    // an open end needs no slack: no output lies near it
    const auto slack = [&](double edge) {
        return std::isfinite(edge) ? relative * (terms + std::fabs(edge)) : 0.0;
    };
    return {*window, slack(window->min), slack(window->max)};
}

std::uint64_t DividerSampler::CountOutside(std::uint64_t seed, std::uint64_t draws,
                                           const DrawWindow &window, std::uint64_t most) const {
    RandomDraws random(seed);
    Batch batch;
    std::uint64_t outside = 0;
    for (std::uint64_t done = 0; done < draws && outside <= most;) {
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(BatchDraws, draws - done));
        DrawBatch(random, batch, count);
        for (std::size_t i = 0; i < count; ++i) {
            outside += Inside(batch, i, window) ? 0 : 1;
        }
        done += count;
    }
    return outside;
}

// The draw's legs of its parts' drawn values, exactly against both ends.
bool DividerSampler::InsideExactly(const Batch &batch, std::size_t i, Interval window) const {
    std::array<ExactLeg, 2> legs{};
    for (std::size_t leg = 0; leg < 2; ++leg) {
        legs[leg].parts = legParts_[leg];
        for (std::size_t part = 0; part < legParts_[leg].count; ++part) {
            legs[leg].parts.values[part] = batch.inputs[legFirst_[leg] + part][i];
        }
    }
    const bool adjust = topology_ == Topology::Adjust;
    const ExactLeg &gain = legs[adjust ? 1 : 0];
    const ExactLeg &reference = legs[adjust ? 0 : 1];
    const double vref = batch.inputs[inputs_ - 2][i];
    const double ipin = batch.inputs[inputs_ - 1][i];
    const std::optional<int> low =
        ExactSign(ExactFigure::Output, gain, reference, vref, ipin, topology_, window.min);
    const std::optional<int> high =
        ExactSign(ExactFigure::Output, gain, reference, vref, ipin, topology_, window.max);
    if (!low || !high) {
        return detail::Inside(batch.outputs[i], window);
    }
    return *low >= 0 && *high <= 0;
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
    const ResistorTolerances effective = WidenedByDrift(tolerances);
    return YieldIfAtLeast(SingleLeg(r1, effective.r1), SingleLeg(r2, effective.r2), conditions,
                          settings, window, minYield);
}

namespace {

Interval JoinedBand(const SampledLeg &leg) {
    if (leg.parts.count < 2) {
        return leg.bands[0];
    }
    return {Joined(leg.parts.joint, leg.bands[0].min, leg.bands[1].min),
            Joined(leg.parts.joint, leg.bands[0].max, leg.bands[1].max)};
}

DecidedLeg DecidedOf(const SampledLeg &leg) {
    const double nominal = leg.parts.count < 2
                               ? leg.parts.values[0]
                               : Joined(leg.parts.joint, leg.parts.values[0], leg.parts.values[1]);
    return {nominal, JoinedBand(leg), leg};
}

double LargestTolerance(const SampledLeg &leg) {
    return leg.parts.count < 2 ? leg.tolerances[0] : std::max(leg.tolerances[0], leg.tolerances[1]);
}

} // namespace

Interval WorstCaseOfLegs(const SampledLeg &r1, const SampledLeg &r2,
                         const DividerConditions &conditions) {
    const bool adjust = conditions.topology == Topology::Adjust;
    const Interval r1Band = JoinedBand(r1);
    const Interval r2Band = JoinedBand(r2);
    const Interval &gain = adjust ? r2Band : r1Band;
    const Interval &reference = adjust ? r1Band : r2Band;
    return {LowestOutput(gain, reference, conditions), HighestOutput(gain, reference, conditions)};
}

std::optional<double> YieldIfAtLeast(const SampledLeg &r1, const SampledLeg &r2,
                                     const DividerConditions &conditions,
                                     const MonteCarloSettings &settings, Interval window,
                                     double minYield) {
    const Interval worst = WorstCaseOfLegs(r1, r2, conditions);
    const bool adjust = conditions.topology == Topology::Adjust;
    const DecidedLeg gain = DecidedOf(adjust ? r2 : r1);
    const DecidedLeg reference = DecidedOf(adjust ? r1 : r2);
    const double relative = RoundingBound(std::max(LargestTolerance(r1), LargestTolerance(r2)));
    if (WorstInside(gain, reference, conditions, window, relative)) {
        return 1.0;
    }
    const double total = static_cast<double>(settings.draws);
    if (WorstMisses(gain, reference, conditions, window, relative)) {
        return minYield > 0.0 ? std::nullopt : std::optional<double>(0.0);
    }
    const DividerSampler sampler(r1, r2, conditions, settings.distribution);
    const std::uint64_t mostOutside = MostOutside(settings.draws, minYield);
    // the yield can only fall as the draws go on
    const std::uint64_t outside = sampler.CountOutside(
        settings.seed, settings.draws, sampler.WindowFor(window, worst), mostOutside);
    if (outside > mostOutside) {
        return std::nullopt;
    }
    return static_cast<double>(settings.draws - outside) / total;
}

} // namespace resivo::detail
