#include "design/detail/LegCandidates.h"

#include "design/detail/DividerFormula.h"
#include "design/detail/ToleranceDrift.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace resivo::detail {

namespace {

constexpr std::int64_t MostSignificand = 1'000'000'000'000'000'000; // 10^18

// a + b exactly, at the smaller exponent; nothing when the significand would leave 10^18.
std::optional<Decimal> Sum(Decimal a, Decimal b) {
    if (a.exponent < b.exponent) {
        std::swap(a, b);
    }
    // a has the larger exponent: bring it down to b's
    while (a.exponent > b.exponent) {
        if (a.significand >= MostSignificand / 10) {
            return std::nullopt;
        }
        a.significand *= 10;
        --a.exponent;
    }
    const std::int64_t sum = a.significand + b.significand;
    if (sum >= MostSignificand) {
        return std::nullopt;
    }
    return Decimal{sum, b.exponent};
}

LegCandidate Single(double value, double tolerance) {
    const Interval band = BandOf(value, tolerance);
    LegCandidate candidate{value, band, tolerance, DecimalOf(value), true, {}};
    candidate.made.parts.values[0] = value;
    candidate.made.parts.count = 1;
    candidate.made.bands[0] = band;
    candidate.made.tolerances[0] = tolerance;
    return candidate;
}

// The half-width of the joint's spread over its nominal, to first order.
double RssToleranceOf(Joint joint, double nominal, const Interval (&bands)[2],
                      const double (&values)[2]) {
    double terms[2];
    for (int i = 0; i < 2; ++i) {
        const double halfWidth = (bands[i].max - bands[i].min) / 2.0;
        const double slope =
            joint == Joint::Parallel ? (nominal / values[i]) * (nominal / values[i]) : 1.0;
        terms[i] = slope * halfWidth;
    }
    return std::sqrt(terms[0] * terms[0] + terms[1] * terms[1]) / nominal;
}

// The double nearest a decimal, where one IEEE operation rounds it: a significand and a power
// of ten that are both doubles exactly.
std::optional<double> NearestOf(const Decimal &decimal) {
    constexpr std::int64_t ExactInDouble = std::int64_t{1} << 53;
    constexpr int ExactTenPowers = 22;
    if (decimal.significand > ExactInDouble || decimal.exponent > ExactTenPowers ||
        decimal.exponent < -ExactTenPowers) {
        return std::nullopt;
    }
    double power = 1.0;
    for (int i = 0; i < std::abs(decimal.exponent); ++i) {
        power *= 10.0; // exact up to 10^22
    }
    const auto significand = static_cast<double>(decimal.significand);
    return decimal.exponent < 0 ? significand / power : significand * power;
}

LegCandidate Compound(Joint joint, const LegCandidate &a, const LegCandidate &b) {
    LegCandidate candidate{};
    SampledLeg &made = candidate.made;
    made.parts = {{a.nominal, b.nominal}, 2, joint};
    made.bands[0] = a.band;
    made.bands[1] = b.band;
    made.tolerances[0] = a.made.tolerances[0];
    made.tolerances[1] = b.made.tolerances[0];
    const std::optional<Decimal> sum =
        joint == Joint::Series ? Sum(a.decimal, b.decimal) : std::nullopt;
    // a sum of decimals is rounded once, from its exact value, so that 1.1 + 2.2 is the 3.3 of
    // a single 3.3 and legs of equal values order by the documented rule, not by the noise of
    // a rounded addition; a parallel joint of parts that are whole ohms is rounded once already
    const std::optional<double> nearest = sum ? NearestOf(*sum) : std::nullopt;
    candidate.nominal = nearest.value_or(Joined(joint, a.nominal, b.nominal));
    // Parts of one tolerance t join to a band of exactly nominal × (1 ∓ t), in series and in
    // parallel alike: rounded once from it, the band's ends rise with the nominal as a single
    // value's do, and the search can walk the rows. Parts of their own tolerances join their
    // bands' ends.
    candidate.band = a.rssTolerance == b.rssTolerance
                         ? BandOf(candidate.nominal, a.rssTolerance)
                         : Interval{Joined(joint, a.band.min, b.band.min),
                                    Joined(joint, a.band.max, b.band.max)};
    candidate.rssTolerance =
        RssToleranceOf(joint, candidate.nominal, made.bands, made.parts.values);
    candidate.exact = sum.has_value();
    candidate.decimal = sum.value_or(Decimal{0, 0});
    return candidate;
}

bool Allows(Combination combine, Joint joint) {
    return combine == Combination::Both ||
           (combine == Combination::Series) == (joint == Joint::Series);
}

auto OrderKey(const LegCandidate &c) {
    return std::make_tuple(c.nominal, c.band.min, c.band.max, c.made.parts.count,
                           c.made.parts.joint, c.made.parts.values[0]);
}

} // namespace

std::vector<double> PartTolerances(std::size_t count, const std::vector<double> &own,
                                   const ResistorTolerances &tolerances, LegOf leg) {
    const auto effective = [&tolerances, leg](double tolerance) {
        ResistorTolerances widened = tolerances;
        widened.r1 = tolerance;
        widened.r2 = tolerance;
        const ResistorTolerances result = WidenedByDrift(widened);
        return leg == LegOf::R1 ? result.r1 : result.r2;
    };
    std::vector<double> parts(count, effective(leg == LegOf::R1 ? tolerances.r1 : tolerances.r2));
    for (std::size_t i = 0; i < own.size() && i < count; ++i) {
        parts[i] = effective(own[i]);
    }
    return parts;
}

std::vector<LegCandidate> LegCandidatesOf(const std::vector<double> &values,
                                          const std::vector<double> &tolerances, LegMaking making) {
    std::vector<LegCandidate> singles;
    singles.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        singles.push_back(Single(values[i], tolerances[i]));
    }
    if (making.parts < 2) {
        return singles; // ascending already, as the values are
    }
    std::vector<LegCandidate> all = singles;
    const std::size_t joints = making.combine == Combination::Both ? 2 : 1;
    all.reserve(singles.size() + joints * singles.size() * (singles.size() + 1) / 2);
    for (const Joint joint : {Joint::Series, Joint::Parallel}) {
        if (!Allows(making.combine, joint)) {
            continue;
        }
        for (std::size_t i = 0; i < singles.size(); ++i) {
            for (std::size_t j = i; j < singles.size(); ++j) {
                all.push_back(Compound(joint, singles[i], singles[j]));
            }
        }
    }
    std::sort(all.begin(), all.end(), [](const LegCandidate &a, const LegCandidate &b) {
        return OrderKey(a) < OrderKey(b);
    });
    return all;
}

bool RisesWithNominal(const std::vector<LegCandidate> &candidates) {
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const LegCandidate &before = candidates[i - 1];
        const LegCandidate &after = candidates[i];
        if (after.nominal < before.nominal || after.band.min < before.band.min ||
            after.band.max < before.band.max) {
            return false;
        }
    }
    return true;
}

// A series joint doubles the largest band end and nominal at most; a parallel one halves the
// lowest band end at most (a ∥ b ≥ min(a, b) ÷ 2). Both are exact in doubles.
LegExtremes LegExtremesOf(const std::vector<double> &values, const std::vector<double> &tolerances,
                          LegMaking making) {
    LegExtremes extremes{values.front(), values.back(), values.back(), 0.0};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Interval band = BandOf(values[i], tolerances[i]);
        extremes.lowestBand = std::min(extremes.lowestBand, band.min);
        extremes.highestBand = std::max(extremes.highestBand, band.max);
        extremes.largestTolerance = std::max(extremes.largestTolerance, tolerances[i]);
    }
    if (making.parts >= 2 && Allows(making.combine, Joint::Series)) {
        extremes.highestBand *= 2.0;
        extremes.largestNominal *= 2.0;
    }
    if (making.parts >= 2 && Allows(making.combine, Joint::Parallel)) {
        extremes.lowestBand /= 2.0;
    }
    return extremes;
}

} // namespace resivo::detail
