// Legs of two resistors and values of their own tolerance, against the search written out
// plainly: every way of making each leg enumerated here, every leg pair looked at, its worst case
// found over every corner of every part's band, the reference's and the pin current's ends, its
// RSS range from every part's own spread.

#include "design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace resivo {
namespace {

// Builds a slow reference answer to a resistor search and holds FindDesigns against it.
// PlainSearch turns each value list into legs, runs every R1 leg against every R2 leg through
// Analysed, and keeps the pairs whose range fits the window. The parameterised tests feed one set
// of inputs to both searches, then match records by a key of parts and joint, or compare sorted
// errors when only a top is asked for. Nothing here draws random values, so the yield tests
// compare FindDesigns runs or records with each other. The last tests give ValidateSearch broken
// inputs and check which input it blames.
struct PlainLeg {
    std::vector<double> parts;
    std::vector<double> tolerances; // each part's, with its drift
    Joint joint;
};

// Takes one or two parts. With one part the joint is not looked at; with two, anything but
// Parallel is added. 10k and 10k give 5k in parallel and 20k in series.
double JoinedValue(Joint joint, const std::vector<double> &parts) {
    if (parts.size() == 1) {
        return parts[0];
    }
    return joint == Joint::Parallel ? parts[0] * parts[1] / (parts[0] + parts[1])
                                    : parts[0] + parts[1];
}

double Nominal(const PlainLeg &leg) {
    return JoinedValue(leg.joint, leg.parts);
}

// Every leg a search may make of the values.
std::vector<PlainLeg> EveryLeg(const std::vector<double> &values,
                               const std::vector<double> &tolerances, LegMaking making) {
    // Three values with both joints allowed make 3 single legs, 6 in series and 6 in parallel, 15
    // in total. Single legs come first and are made whatever the combination, since allowing two
    // parts does not forbid one.
    std::vector<PlainLeg> legs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        legs.push_back({{values[i]}, {tolerances[i]}, Joint::Single});
    }
    if (making.parts < 2) {
        return legs;
    }
    for (const Joint joint : {Joint::Series, Joint::Parallel}) {
        // Unless both joints are allowed, the two comparisons must agree: for
        // Combination::Parallel the left one is false, so only the Parallel joint, where the right
        // one is false too, passes.
        const bool allowed = making.combine == Combination::Both ||
                             (making.combine == Combination::Series) == (joint == Joint::Series);
        for (std::size_t i = 0; allowed && i < values.size(); ++i) {
            // Starting at i rather than 0 lets a value be paired with itself and makes each
            // unordered pair once. The part of lower index stands first, an order KeyOf later
            // relies on.
            for (std::size_t j = i; j < values.size(); ++j) {
                legs.push_back({{values[i], values[j]}, {tolerances[i], tolerances[j]}, joint});
            }
        }
    }
    return legs;
}

// The leg's value at a corner: bit k of `corner` puts part k at its high end.
double LegAt(const PlainLeg &leg, unsigned corner) {
    // Tolerances are fractions. For 10k and 22k at 0.01, corner 2 (binary 10) leaves part 0 low at
    // 9900 and puts part 1 high at 22220, so in series the leg is 32120. The parts are moved
    // before joining because each has a band of its own.
    std::vector<double> ends;
    for (std::size_t k = 0; k < leg.parts.size(); ++k) {
        const bool high = ((corner >> k) & 1U) != 0;
        ends.push_back(leg.parts[k] * (high ? 1.0 + leg.tolerances[k] : 1.0 - leg.tolerances[k]));
    }
    return JoinedValue(leg.joint, ends);
}

// A positive ipin raises the output by its drop across the gain leg. With gain 22k, reference 10k
// and vref 0.8 the output is 3.2 × 0.8 = 2.56, and 50e-6 through the gain leg would add 1.1.
double Output(double gain, double reference, double vref, double ipin) {
    return (gain / reference + 1.0) * vref + ipin * gain;
}

// Both legs stay whole here, not just their nominal values, because different parts can join to
// the same value and the tests must tell such pairs apart. vout is the output with each input at
// its typical value.
struct PlainRecord {
    PlainLeg r1;
    PlainLeg r2;
    double vout;
    Interval worst;
    Interval rss;
};

// The terms of each side of the RSS range: those towards a lower output and a higher one.
struct SideTerms {
    std::vector<double> lower;
    std::vector<double> higher;
};

// ∂Vout/∂part × the part's half-width, for each part of a leg, on both sides.
void AddLegTerms(const PlainLeg &leg, double slope, SideTerms &terms) {
    const double nominal = Nominal(leg);
    for (std::size_t k = 0; k < leg.parts.size(); ++k) {
        // A part in series moves the leg one for one. In parallel the derivative is the square of
        // leg value over part value: for 10k with 10k the leg is 5k, so each part counts for (5k /
        // 10k)² = 0.25.
        const double partSlope = leg.parts.size() == 1 ? 1.0
                                 : leg.joint == Joint::Series
                                     ? 1.0
                                     : (nominal / leg.parts[k]) * (nominal / leg.parts[k]);
        // The band reaches equally far both ways, so the same term serves both sides. Its sign may
        // be negative; that is lost when RootOfSquares squares it.
        const double term = slope * partSlope * leg.parts[k] * leg.tolerances[k];
        terms.lower.push_back(term);
        terms.higher.push_back(term);
    }
}

// ∂Vout/∂x × how far x reaches below and above its typical value, each on the side of the
// output it moves the output to.
void AddInputTerms(double slope, double typical, Interval range, SideTerms &terms) {
    // The range need not be centred on the typical value. With slope 1000, typical 50e-6 and range
    // 20e-6 to 100e-6, 0.03 goes to the lower side and 0.05 to the higher. A negative slope swaps
    // the sides, since the input's low end then gives the higher output.
    const double below = slope * (typical - range.min);
    const double above = slope * (range.max - typical);
    (slope >= 0 ? terms.lower : terms.higher).push_back(below);
    (slope >= 0 ? terms.higher : terms.lower).push_back(above);
}

// The terms are treated as independent spreads, so they add as squares. An empty list gives 0,
// which leaves that side of the range at the nominal output.
double RootOfSquares(const std::vector<double> &terms) {
    double squares = 0.0;
    for (const double term : terms) {
        squares += term * term;
    }
    return std::sqrt(squares);
}

// vout − the root of the lower terms' squares … vout + the higher ones', within the worst case.
Interval RssRange(double vout, const SideTerms &terms, Interval worst) {
    // The slopes are taken at the nominal point, so a straight-line estimate can reach past what
    // the parts can really do. With only the reference leg off by 1%, gain / reference falls to 1
    // / 1.01 = 0.9901 of its nominal, while the slope says 0.99; the clamp keeps the real end.
    return {std::max(vout - RootOfSquares(terms.lower), worst.min),
            std::min(vout + RootOfSquares(terms.higher), worst.max)};
}

// Vin across R1 + R2, the output at their junction, the load drawing Iload from it.
double PlainDividerOutput(double r1, double r2, double vin, double iload) {
    // The second term is the load current through R1 and R2 seen in parallel. With 12 V across 10k
    // and 10k and a load of 2e-6, the output is 6 − 2e-6 × 5k = 5.99. A negative load raises it.
    return vin * r2 / (r1 + r2) - iload * r1 * r2 / (r1 + r2);
}

PlainRecord AnalysedPlainDivider(const PlainLeg &r1, const PlainLeg &r2,
                                 const DividerConditions &c) {
    const double a = Nominal(r1);
    const double b = Nominal(r2);
    // For this topology the conditions' vref holds Vin and ipin holds the load. The worst case
    // starts inside out, at +HUGE_VAL and −HUGE_VAL, so the first corner sets both ends.
    PlainRecord record{r1, r2, PlainDividerOutput(a, b, c.vref, c.ipin), {HUGE_VAL, -HUGE_VAL}, {}};
    // Corners are enough because, with the other inputs held, the output moves in one direction as
    // any one part, Vin or the load changes, so its extremes lie at the ends. Two legs of two
    // parts take 4 × 4 × 2 × 2 = 64 outputs.
    for (unsigned one = 0; one < (1U << r1.parts.size()); ++one) {
        for (unsigned two = 0; two < (1U << r2.parts.size()); ++two) {
            for (const double vin : {c.vrefRange.min, c.vrefRange.max}) {
                for (const double iload : {c.ipinRange.min, c.ipinRange.max}) {
                    const double out =
                        PlainDividerOutput(LegAt(r1, one), LegAt(r2, two), vin, iload);
                    record.worst.min = std::min(record.worst.min, out);
                    record.worst.max = std::max(record.worst.max, out);
                }
            }
        }
    }
    const double total = a + b;
    SideTerms terms;
    // The four slopes are the partial derivatives of PlainDividerOutput by R1, R2, Vin and the
    // load. If that formula changes they must change with it, or the RSS range no longer belongs
    // to the output. The load's slope is negative: more load pulls the output down.
    AddLegTerms(r1, -b * (c.vref + c.ipin * b) / (total * total), terms);
    AddLegTerms(r2, a * (c.vref - c.ipin * a) / (total * total), terms);
    AddInputTerms(b / total, c.vref, c.vrefRange, terms);
    AddInputTerms(-a * b / total, c.ipin, c.ipinRange, terms);
    record.rss = RssRange(record.vout, terms, record.worst);
    return record;
}

PlainRecord Analysed(const PlainLeg &r1, const PlainLeg &r2, const DividerConditions &c) {
    if (c.topology == Topology::Divider) {
        return AnalysedPlainDivider(r1, r2, c);
    }
    // The legs swap roles with the topology: in Feedback R1 is the gain leg and R2 the reference;
    // otherwise R2 is the gain leg. From here on the arithmetic is the same for both.
    const bool feedback = c.topology == Topology::Feedback;
    const PlainLeg &gainLeg = feedback ? r1 : r2;
    const PlainLeg &referenceLeg = feedback ? r2 : r1;
    const double gain = Nominal(gainLeg);
    const double reference = Nominal(referenceLeg);
    // The record keeps the legs as R1 and R2, not as gain and reference, because the tests compare
    // them with the R1 and R2 of the design records.
    PlainRecord record{r1, r2, Output(gain, reference, c.vref, c.ipin), {HUGE_VAL, -HUGE_VAL}, {}};
    const unsigned gainCorners = 1U << gainLeg.parts.size();
    const unsigned referenceCorners = 1U << referenceLeg.parts.size();
    // The output is linear in the gain leg, vref and ipin, and moves one way with the reference
    // leg, so no value inside the bands can go beyond these corners.
    for (unsigned g = 0; g < gainCorners; ++g) {
        for (unsigned r = 0; r < referenceCorners; ++r) {
            for (const double vref : {c.vrefRange.min, c.vrefRange.max}) {
                for (const double ipin : {c.ipinRange.min, c.ipinRange.max}) {
                    const double out =
                        Output(LegAt(gainLeg, g), LegAt(referenceLeg, r), vref, ipin);
                    record.worst.min = std::min(record.worst.min, out);
                    record.worst.max = std::max(record.worst.max, out);
                }
            }
        }
    }
    SideTerms terms;
    const double q = gain / reference;
    // These are the derivatives of Output: by gain vref / reference + ipin, by reference −vref ×
    // gain / reference², by vref q + 1, and by ipin the gain itself. They must follow any change
    // to Output.
    AddLegTerms(gainLeg, c.vref / reference + c.ipin, terms);
    AddLegTerms(referenceLeg, -c.vref * q / reference, terms);
    AddInputTerms(q + 1.0, c.vref, c.vrefRange, terms);
    AddInputTerms(gain, c.ipin, c.ipinRange, terms);
    record.rss = RssRange(record.vout, terms, record.worst);
    return record;
}

// Both ends are inclusive, so a range that just touches the window is accepted.
bool InsideWindow(Interval range, Interval window) {
    return range.min >= window.min && range.max <= window.max;
}

std::vector<double> EffectiveTolerances(const std::vector<double> &own, std::size_t count,
                                        double leg, double tcr, Interval temperature) {
    // Drift is counted from the reference temperature to whichever end lies further away. An
    // excursion of 65 degrees with a tcr of 100e-6 adds 0.0065, turning a tolerance of 0.01 into
    // 0.0165.
    const double excursion = std::max(std::fabs(temperature.min - ReferenceTemperature),
                                      std::fabs(temperature.max - ReferenceTemperature));
    // The leg's tolerance fills the list first and the values' own ones then replace it. An empty
    // own list therefore leaves the leg's tolerance everywhere; a filled one must not be longer
    // than count, since it is written by index.
    std::vector<double> tolerances(count, leg + tcr * excursion);
    for (std::size_t i = 0; i < own.size(); ++i) {
        tolerances[i] = own[i] + tcr * excursion;
    }
    return tolerances;
}

// Every accepted record of the plain search, in no particular order.
std::vector<PlainRecord> PlainSearch(const DesignSearchInputs &in) {
    const ResistorTolerances &t = in.tolerances;
    const std::vector<PlainLeg> r1Legs = EveryLeg(
        in.r1Values,
        EffectiveTolerances(in.r1Tolerances, in.r1Values.size(), t.r1, t.tcr1, t.temperature),
        in.r1Making);
    const std::vector<PlainLeg> r2Legs = EveryLeg(
        in.r2Values,
        EffectiveTolerances(in.r2Tolerances, in.r2Values.size(), t.r2, t.tcr2, t.temperature),
        in.r2Making);
    std::vector<PlainRecord> records;
    for (const PlainLeg &r1 : r1Legs) {
        for (const PlainLeg &r2 : r2Legs) {
            const PlainRecord record = Analysed(r1, r2, in.conditions);
            // Any criterion other than None and Rss is judged by the worst case here. A yield
            // search would thus get the wrong reference answer, so the cases given to this
            // function must not ask for one.
            const bool accepted =
                in.criterion == Criterion::None ||
                (in.criterion == Criterion::Rss ? InsideWindow(record.rss, in.window)
                                                : InsideWindow(record.worst, in.window));
            if (accepted) {
                records.push_back(record);
            }
        }
    }
    return records;
}

// A leg as the record tells it: the parts in order and the joint.
using LegKey = std::tuple<std::uint8_t, double, double, Joint>;

LegKey KeyOf(const LegParts &parts) {
    return {parts.count, parts.values[0], parts.count > 1 ? parts.values[1] : 0.0,
            parts.count > 1 ? parts.joint : Joint::Single};
}

// Plain legs are put into the library's own form so that both sides of the comparison go through
// the same KeyOf.
LegParts PartsOf(const PlainLeg &leg) {
    LegParts parts;
    parts.count = static_cast<std::uint8_t>(leg.parts.size());
    parts.values[0] = leg.parts[0];
    parts.values[1] = leg.parts.size() > 1 ? leg.parts[1] : 0.0;
    parts.joint = leg.joint;
    return parts;
}

using PairKey = std::pair<LegKey, LegKey>;

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// characters GoogleTest accepts there.
struct CompoundCase {
    const char *name;
    DesignSearchInputs inputs;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// object's raw bytes.
void PrintTo(const CompoundCase &c, std::ostream *out) {
    *out << c.name;
}

// window is a fraction of the target: 3.3 with 0.03 accepts 3.201 to 3.399. The reference range
// collapses to vref and the pin current to zero, so a case that wants a spread there has to set
// the ranges itself.
DesignSearchInputs Base(Topology topology, double vref, double target, double window) {
    DesignSearchInputs in;
    in.r1Values = SeriesValues(ESeries::E12, 1000, 100000);
    in.r2Values = SeriesValues(ESeries::E6, 1000, 22000);
    in.tolerances = {0.01, 0.01};
    in.conditions = {topology, vref, {vref, vref}, 0.0, {0.0, 0.0}, 3.0};
    in.target = target;
    in.window = {target * (1 - window), target * (1 + window)};
    return in;
}

std::vector<CompoundCase> Cases() {
    std::vector<CompoundCase> cases;
    {
        // An output of 3.3 from 0.8 needs gain / reference = 3.125. Single parts at 1% move the
        // output by about 1.5% at worst, which leaves roughly as much again of the 3% window for
        // the nominal to miss by.
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.03);
        in.r2Making = {2, Combination::Both};
        cases.push_back({"R2OfTwoEitherJoint", in});
    }
    {
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.04);
        in.r1Values = SeriesValues(ESeries::E6, 1000, 100000);
        in.r1Making = {2, Combination::Series};
        in.r2Making = {2, Combination::Series};
        // The reference adds 1.25% each way to what the resistors do, hence a wider window than in
        // the case before.
        in.conditions.vrefRange = {0.79, 0.81};
        cases.push_back({"BothLegsInSeriesWithAReferenceRange", in});
    }
    {
        DesignSearchInputs in = Base(Topology::Adjust, 1.25, 5.0, 0.04);
        in.r1Values = SeriesValues(ESeries::E6, 100, 1000);
        in.r1Making = {2, Combination::Parallel};
        // The pin current reaches 30e-6 below its typical value and 50e-6 above, so the two sides
        // of the RSS range differ. In this topology R2 carries it and the two-part R1 is the
        // reference leg.
        in.conditions.ipin = 50e-6;
        in.conditions.ipinRange = {20e-6, 100e-6};
        cases.push_back({"AdjustR1InParallelWithAPinCurrent", in});
    }
    {
        DesignSearchInputs in = Base(Topology::Feedback, 0.6, 1.8, 0.05);
        in.r1Making = {2, Combination::Both};
        in.r2Making = {2, Combination::Both};
        in.r1Values = SeriesValues(ESeries::E6, 1000, 47000);
        // The range runs through zero, so the pin current lowers the output at one end and raises
        // it at the other: across a gain leg of 94k, by 0.188 down and 0.094 up.
        in.conditions.ipinRange = {-2e-6, 1e-6};
        in.conditions.ipin = -0.5e-6;
        cases.push_back({"PinCurrentOfEitherSignBothLegsOfTwo", in});
    }
    {
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.02);
        in.r2Making = {2, Combination::Both};
        in.conditions.vrefRange = {0.796, 0.804};
        // With single parts the worst case is already about 2% each way, the whole window, while
        // the RSS range is about 1.2%. The two criteria therefore accept clearly different pairs.
        in.criterion = Criterion::Rss;
        cases.push_back({"RssOverEveryPart", in});
    }
    {
        // a stock list: each value its own tolerance, so the bands do not rise with the values
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.03);
        in.r2Values = {1000, 1500, 2200, 3300, 4700, 6800, 10000};
        in.r2Tolerances = {0.05, 0.001, 0.1, 0.01, 0.2, 0.005, 0.02};
        in.r1Tolerances.assign(in.r1Values.size(), 0.01);
        // One R1 value gets ten times the band of its neighbours, so a wide band sits between
        // narrow ones in that list as well.
        in.r1Tolerances[3] = 0.1;
        in.r2Making = {2, Combination::Both};
        cases.push_back({"OwnTolerancesOfAStockList", in});
    }
    {
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.06);
        in.r2Values = {1000, 1500, 2200, 3300};
        in.r2Tolerances = {0.05, 0.001, 0.1, 0.01};
        // R2's drift is added to its own list and R1's to the leg tolerance, so both ways through
        // EffectiveTolerances are used.
        in.tolerances.tcr1 = 100e-6;
        in.tolerances.tcr2 = 50e-6;
        in.tolerances.temperature = {-40, 85};
        in.r2Making = {2, Combination::Parallel};
        cases.push_back({"DriftWidensEveryPart", in});
    }
    {
        // Vin across both legs: the output rises with R2 and falls with R1
        DesignSearchInputs in = Base(Topology::Divider, 12.0, 3.3, 0.03);
        in.conditions.vrefRange = {11.9, 12.1};
        in.conditions.ipin = 2e-6;
        in.conditions.ipinRange = {1e-6, 3e-6};
        in.r2Making = {2, Combination::Both};
        cases.push_back({"PlainDividerR2OfTwoWithALoad", in});
    }
    {
        // a load fed into the junction: every pair of a row is tested
        DesignSearchInputs in = Base(Topology::Divider, 5.0, 1.2, 0.05);
        in.conditions.ipin = -1e-6;
        in.conditions.ipinRange = {-2e-6, 0.0};
        in.r1Making = {2, Combination::Series};
        in.r2Making = {2, Combination::Parallel};
        in.criterion = Criterion::Rss;
        cases.push_back({"PlainDividerBothLegsOfTwoLoadOfEitherSide", in});
    }
    return cases;
}

class CompoundLegsTest : public testing::TestWithParam<CompoundCase> {};

// The expected figures are worked out by differently arranged arithmetic, so the last bits may
// differ. The slack scales with the expected value, which means an expected 0 has to be met
// exactly.
constexpr double Relative = 1e-12;

void ExpectClose(double actual, double expected, const char *what) {
    EXPECT_NEAR(actual, expected, Relative * std::fabs(expected)) << what;
}

TEST_P(CompoundLegsTest, AcceptsWhatThePlainSearchAcceptsWithItsFigures) {
    const DesignSearchInputs &in = GetParam().inputs;
    const std::vector<DesignRecord> found = FindDesigns(in);
    const std::vector<PlainRecord> plain = PlainSearch(in);
    // An empty reference answer would let the comparison below pass without checking anything.
    ASSERT_FALSE(plain.empty());
    // The map points into plain, so plain must stay alive and unchanged while the map is used.
    std::map<PairKey, const PlainRecord *> expected;
    for (const PlainRecord &record : plain) {
        expected[{KeyOf(PartsOf(record.r1)), KeyOf(PartsOf(record.r2))}] = &record;
    }
    ASSERT_EQ(found.size(), expected.size());
    bool compound = false;
    for (const DesignRecord &record : found) {
        const auto match = expected.find({KeyOf(record.r1Parts), KeyOf(record.r2Parts)});
        // This has to be an ASSERT: the next step dereferences the match, which must not be the
        // end iterator.
        ASSERT_NE(match, expected.end()) << record.r1 << " " << record.r2;
        const PlainRecord &p = *match->second;
        ExpectClose(record.r1, Nominal(p.r1), "r1");
        ExpectClose(record.r2, Nominal(p.r2), "r2");
        ExpectClose(record.vout, p.vout, "vout");
        ExpectClose(record.voutMin, p.worst.min, "worst-case low");
        ExpectClose(record.voutMax, p.worst.max, "worst-case high");
        ExpectClose(record.rssMin, p.rss.min, "RSS low");
        ExpectClose(record.rssMax, p.rss.max, "RSS high");
        // More than two parts over both legs means at least one leg is made of two. Without such a
        // record the case would only repeat the single-resistor search.
        compound = compound || record.r1Parts.count + record.r2Parts.count > 2;
    }
    EXPECT_TRUE(compound) << "no record of more than two resistors";
    // pair order: R1's candidates by nominal, and in each R1 candidate's row R2's by nominal
    for (std::size_t i = 1; i < found.size(); ++i) {
        // R2 may start again from its lowest value when R1's parts change, even if R1's nominal
        // stays the same. The row is therefore told by key, not by value.
        const bool sameRow = KeyOf(found[i - 1].r1Parts) == KeyOf(found[i].r1Parts);
        ASSERT_LE(found[i - 1].r1, found[i].r1) << i;
        ASSERT_TRUE(!sameRow || found[i - 1].r2 <= found[i].r2) << i;
    }
}

// A top by error passes over pairs by their nominal outputs: it must keep the best of them all.
TEST_P(CompoundLegsTest, TopByErrorIsTheBestOfThePlainSearch) {
    DesignSearchInputs in = GetParam().inputs;
    in.ranking = Ranking::Error;
    in.top = 20;
    const std::vector<DesignRecord> top = FindDesigns(in);
    // Only distances from the target are compared, not the pairs themselves, because pairs with
    // equal errors may be ranked in either order. PlainSearch ignores ranking and top, so it still
    // returns the full set.
    std::vector<double> errors;
    for (const PlainRecord &record : PlainSearch(in)) {
        errors.push_back(std::fabs(record.vout - in.target));
    }
    std::sort(errors.begin(), errors.end());
    ASSERT_EQ(top.size(), std::min<std::size_t>(20, errors.size()));
    for (std::size_t i = 0; i < top.size(); ++i) {
        // The slack scales with the target rather than the error, since the best errors can be
        // close to zero.
        EXPECT_NEAR(std::fabs(top[i].error), errors[i], 1e-12 * in.target) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Legs, CompoundLegsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<CompoundCase> &info) {
                             return std::string(info.param.name);
                         });

// A list whose values all have the leg's tolerance is that leg: the same records to the last
// bit, in every criterion, walked or not.
TEST(OwnTolerancesTest, AllAlikeGiveTheLegsRecords) {
    for (const Criterion criterion : {Criterion::WorstCase, Criterion::Rss, Criterion::Yield}) {
        DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.03);
        in.criterion = criterion;
        in.minYield = 0.5;
        in.monteCarlo.draws = 300;
        in.conditions.vrefRange = {0.796, 0.804};
        in.r2Making = {2, Combination::Both};
        // This run has to come before the lists are filled in below, because both runs share the
        // same inputs object.
        const std::vector<DesignRecord> leg = FindDesigns(in);
        in.r1Tolerances.assign(in.r1Values.size(), in.tolerances.r1);
        in.r2Tolerances.assign(in.r2Values.size(), in.tolerances.r2);
        const std::vector<DesignRecord> own = FindDesigns(in);
        ASSERT_FALSE(leg.empty());
        ASSERT_EQ(own.size(), leg.size());
        for (std::size_t i = 0; i < leg.size(); ++i) {
            // Exact equality is intended. For Yield it also requires both runs to draw the same
            // random values.
            EXPECT_EQ(own[i].r1, leg[i].r1);
            EXPECT_EQ(own[i].r2, leg[i].r2);
            EXPECT_EQ(own[i].voutMin, leg[i].voutMin);
            EXPECT_EQ(own[i].voutMax, leg[i].voutMax);
            EXPECT_EQ(own[i].rssMin, leg[i].rssMin);
            EXPECT_EQ(own[i].yield, leg[i].yield);
        }
    }
}

// The yield search hands pairs of two-part legs to threads in chunks: the records are the same
// on one thread and on several, and each leg's parts draw from their own bands.
TEST(CompoundLegsYieldTest, SameRecordsOnOneThreadAndOnSeveral) {
    DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.015);
    in.r2Making = {2, Combination::Both};
    in.r2Values = SeriesValues(ESeries::E6, 1000, 10000);
    in.criterion = Criterion::Yield;
    in.minYield = 0.9;
    in.monteCarlo.draws = 400;
    in.monteCarlo.distribution = Distribution::Normal;
    for (const Ranking ranking : {Ranking::Order, Ranking::Yield, Ranking::Error}) {
        in.ranking = ranking;
        // Listing order is tested without a limit; the two rankings keep 10, so the merging of the
        // threads' results into a top is compared too.
        in.top = ranking == Ranking::Order ? std::nullopt : std::optional<std::size_t>(10);
        in.threads = 1;
        const std::vector<DesignRecord> one = FindDesigns(in);
        in.threads = 4;
        const std::vector<DesignRecord> four = FindDesigns(in);
        ASSERT_FALSE(one.empty());
        ASSERT_EQ(one.size(), four.size());
        // A yield below 1 on a two-part leg shows that some draws fell outside the window. If they
        // had all passed, equal yields would say little about the drawing.
        bool drew = false;
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(one[i].r1, four[i].r1);
            EXPECT_EQ(one[i].r2, four[i].r2);
            EXPECT_EQ(one[i].yield, four[i].yield);
            EXPECT_GE(one[i].yield, in.minYield);
            drew = drew || (one[i].yield < 1.0 && one[i].r2Parts.count == 2);
        }
        EXPECT_TRUE(drew) << "no two-part leg was drawn for";
    }
}

// Two parts drawn each over its band spread less than one part of the same tolerance: the
// yield of 10k + 10k at 5% in a window its worst case straddles is well above that of 20k
// alone (about 91% against 77% for normal draws: σ ÷ √2).
TEST(CompoundLegsYieldTest, TwoPartsAveragePartOfTheirSpread) {
    // R1 is exact, so only R2 spreads. The output is 1 + 20000 / R2, and staying within 1.98 to
    // 2.02 lets R2 stray about 2% from 20k, while its band reaches 5%.
    DesignSearchInputs in;
    in.r1Values = {20000};
    in.r2Values = {10000, 20000};
    in.tolerances = {0.0, 0.05};
    in.conditions = {Topology::Feedback, 1.0, {1.0, 1.0}, 0.0, {0.0, 0.0}, 3.0};
    in.target = 2.0;
    in.window = {1.98, 2.02};
    in.criterion = Criterion::Yield;
    // No yield is too low, so both ways of making 20k stay in the results to be compared.
    in.minYield = 0.0;
    in.monteCarlo.draws = 20000;
    in.monteCarlo.distribution = Distribution::Normal;
    in.r2Making = {2, Combination::Series};
    std::optional<double> single;
    std::optional<double> pair;
    for (const DesignRecord &record : FindDesigns(in)) {
        // Comparing doubles exactly works here because 10000 + 10000 is exactly 20000. The part
        // count then tells the pair from the single resistor.
        if (record.r2 == 20000 && record.r2Parts.count == 1) {
            single = record.yield;
        }
        if (record.r2 == 20000 && record.r2Parts.count == 2) {
            pair = record.yield;
        }
    }
    ASSERT_TRUE(single && pair);
    // The expected gap is about 0.14 and the noise of 20000 draws about 0.003, so a margin of 0.05
    // is neither met by chance nor missed by it.
    EXPECT_GT(*pair, *single + 0.05);
}

// change is a plain function pointer, so the lambdas given for it cannot capture anything.
struct Refusal {
    const char *name;
    void (*change)(DesignSearchInputs &);
    DesignInput input;
};

void PrintTo(const Refusal &refusal, std::ostream *out) {
    *out << refusal.name;
}

class CompoundLegsRefusalTest : public testing::TestWithParam<Refusal> {};

// Each case spoils one thing in inputs that otherwise come from Base, so the input named by the
// error can be put down to that change. Returning normally reaches FAIL, and an exception of
// another type also fails the test.
TEST_P(CompoundLegsRefusalTest, RefusesInputsThatMakeNoLeg) {
    DesignSearchInputs in = Base(Topology::Feedback, 0.8, 3.3, 0.03);
    GetParam().change(in);
    try {
        ValidateSearch(in);
        FAIL() << "accepted";
    } catch (const DesignInputError &error) {
        EXPECT_EQ(error.Input(), GetParam().input) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Legs, CompoundLegsRefusalTest,
    testing::Values(Refusal{"ThreeParts", [](DesignSearchInputs &in) { in.r1Making.parts = 3; },
                            DesignInput::R1Making},
                    Refusal{"NoParts", [](DesignSearchInputs &in) { in.r2Making.parts = 0; },
                            DesignInput::R2Making},
                    Refusal{"UnknownJoint",
                            [](DesignSearchInputs &in) {
                                // The cast makes a value with no enumerator here, and parts is 2
                                // so that the joint matters.
                                in.r2Making = {2, static_cast<Combination>(7)};
                            },
                            DesignInput::R2Making},
                    Refusal{"TolerancesOfAnotherCount",
                            [](DesignSearchInputs &in) { in.r2Tolerances = {0.01}; },
                            DesignInput::ToleranceR2},
                    Refusal{"ToleranceOfAHundredPercent",
                            [](DesignSearchInputs &in) {
                                // The list gets the right length first, so its count cannot be the
                                // reason for refusal. A tolerance of 1.0 would put the part's low
                                // end at zero ohms.
                                in.r1Tolerances.assign(in.r1Values.size(), 0.01);
                                in.r1Tolerances.back() = 1.0;
                            },
                            DesignInput::ToleranceR1}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
