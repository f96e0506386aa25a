#pragma once

#include "design/DesignTypes.h"
#include "design/detail/LegCandidates.h"
#include "design/detail/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace resivo::detail {

// The outputs of one divider under random inputs. Each draw takes R1's parts, R2's parts, the
// reference and the pin current in this order (a leg of two parts is their series or parallel
// joint); a band or range of no width is its value and takes nothing
// from the generator. A uniform input is low + (high − low) × u, a normal one a two-piece
// normal: continuous at the typical value, where the RSS centres too, with σ the side's own
// (typical − low) ÷ sigmaK below and (high − typical) ÷ sigmaK above, the side taken with a
// probability in proportion to its σ and the distance from the typical value σ × |z|, z a
// standard normal truncated at ∓ sigmaK, so each side reaches its own limit. A symmetric input
// takes the side from z's sign and one with spread on one side only that side, one number
// each; any other takes a uniform for the side first, then z. Either is kept inside its band,
// so every output lies in the worst-case range. The output is
// (gain ÷ reference + 1) × vref + ipin × gain; for the plain divider the reference is the input
// voltage, the pin current the load current, and the output PlainDividerOutput's. Internal to
// the engine.
//
// The caller validates the inputs and works out the worst case with checked arithmetic first:
// every draw lies between the corners, so its unchecked output is finite too.
class DividerSampler {
public:
    DividerSampler(double r1, double r2, const ResistorTolerances &tolerances,
                   const DividerConditions &conditions, Distribution distribution);
    DividerSampler(const SampledLeg &r1, const SampledLeg &r2, const DividerConditions &conditions,
                   Distribution distribution);

    // Hands the output of each of `draws` draws from a generator seeded with `seed` to
    // visit(output), until it returns false (see ForEachDraw).
    template <typename Visit>
    void ForEachOutput(std::uint64_t seed, std::uint64_t draws, Visit visit) const {
        ForEachDraw(seed, draws, [&visit](const Batch &batch, std::size_t i) {
            return visit(batch.outputs[i]);
        });
    }

    // A window and how near its ends an output of the doubles must come for the exact test of
    // its draw: the doubles' rounding bound times the outputs' terms, which the worst case
    // bounds.
    struct DrawWindow {
        Interval window;
        double slackMin; // an output this near window.min, or slackMax near window.max, is
        double slackMax; // decided on its draw's decimals
    };

    DrawWindow WindowFor(std::optional<Interval> window, Interval worst) const;

    // How many of the draws' outputs lie outside the window (as ForEachOutputIn decides), once
    // more than `most` do: a batch at a time, with the count in a register.
    std::uint64_t CountOutside(std::uint64_t seed, std::uint64_t draws, const DrawWindow &window,
                               std::uint64_t most) const;

    // As ForEachOutput, with visit(output, inside): whether the draw's output lies in the window,
    // decided on its inputs' exact decimals where the output lies within rounding of an end.
    template <typename Visit>
    void ForEachOutputIn(std::uint64_t seed, std::uint64_t draws, const DrawWindow &window,
                         Visit visit) const {
        ForEachDraw(seed, draws, [&](const Batch &batch, std::size_t i) {
            const double output = batch.outputs[i];
            return visit(output, Inside(batch, i, window));
        });
    }

    // Where one input's draws lie. Exposed, with SpreadOf, for its tests.
    struct Spread {
        double low;
        double high;
        double width;
        double centre;    // the typical value, where the normal draws have their median
        double sigmaLow;  // (centre − low) ÷ sigmaK: the σ of the draws below the centre
        double sigmaHigh; // (high − centre) ÷ sigmaK: above it
    };

    // How a normal input's draw picks its side of the centre.
    enum class Side : std::uint8_t {
        Signed, // the sides' σ are equal: z's sign
        High,   // no spread below: always above
        Low,    // no spread above: always below
        Chosen, // a uniform below sigmaLow ÷ (sigmaLow + sigmaHigh) takes the low side
    };

    static Spread SpreadOf(Interval range, double typical, double sigmaK);

private:
    // R1's parts, R2's parts, the reference, the pin current
    static constexpr std::size_t Inputs = 6;
    static constexpr std::size_t MostNumbers = 2 * Inputs; // a side's uniform and z each
    static constexpr std::size_t BatchDraws = 256;

    struct Batch {
        std::array<double, MostNumbers * BatchDraws> numbers; // the uniforms or normals, in order
        std::array<std::array<double, BatchDraws>, Inputs> inputs;
        std::array<std::array<double, BatchDraws>, 2> legs; // the joints of two-part legs
        std::array<double, BatchDraws> outputs;
    };

    // Hands each draw's batch and index to visit(batch, i), until it returns false. The draws
    // are made a batch at a time, each step over the whole batch in a loop of its own, so that
    // the compiler can keep the loops tight and vectorise the output's arithmetic; the order in
    // which the inputs take their random numbers is the draw-by-draw one all the same.
    template <typename Visit>
    void ForEachDraw(std::uint64_t seed, std::uint64_t draws, Visit visit) const {
        RandomDraws random(seed);
        Batch batch;
        for (std::uint64_t done = 0; done < draws;) {
            const auto count =
                static_cast<std::size_t>(std::min<std::uint64_t>(BatchDraws, draws - done));
            DrawBatch(random, batch, count);
            for (std::size_t i = 0; i < count; ++i) {
                if (!visit(batch, i)) {
                    return;
                }
            }
            done += count;
        }
    }

    // Without a branch on the common outcomes, which a yield far from 0 and 1 would mispredict;
    // only the rare output near an end branches.
    bool Inside(const Batch &batch, std::size_t i, const DrawWindow &window) const {
        const double output = batch.outputs[i];
        const bool near = (std::fabs(output - window.window.min) <= window.slackMin) |
                          (std::fabs(output - window.window.max) <= window.slackMax);
        if (near) [[unlikely]] {
            return InsideExactly(batch, i, window.window);
        }
        return (output >= window.window.min) & (output <= window.window.max);
    }

    bool InsideExactly(const Batch &batch, std::size_t i, Interval window) const;
    void AddLeg(const SampledLeg &leg, double sigmaK);
    void AddInput(Spread spread);
    void DrawBatch(RandomDraws &random, Batch &batch, std::size_t count) const;
    void ValuesOf(const Batch &batch, std::size_t count, std::size_t input,
                  std::span<double> values) const;
    void NormalValuesOf(const double *numbers, std::size_t count, std::size_t input,
                        std::span<double> values) const;
    const double *LegValues(Batch &batch, std::size_t leg, std::size_t count) const;
    void OutputsOf(Batch &batch, std::size_t count) const;

    std::array<Spread, Inputs> spreads_{};
    std::size_t inputs_ = 0;
    // each leg's first input and how its parts are joined
    std::array<std::size_t, 2> legFirst_{};
    std::array<LegParts, 2> legParts_{};
    // Where each input takes its number among a draw's; the inputs without spread take none.
    std::array<std::size_t, Inputs> slot_{};
    std::array<Side, Inputs> side_{};
    std::array<double, Inputs> lowShare_{};
    // what makes each number of a draw, when some input takes a uniform for its side
    std::array<RandomDraws::Kind, MostNumbers> kinds_{};
    bool mixed_ = false;
    std::size_t numbersPerDraw_ = 0;
    Topology topology_;
    Distribution distribution_;
    double sigmaK_;
};

// The Monte Carlo yield of the pair inside the window, or nothing when it is below minYield.
// When the worst-case range lies inside the window the yield is 1 and when it misses the window
// 0, without a draw, since every draw's output lies in that range; otherwise the draws stop as
// soon as so many fell outside that minYield can no longer be reached. The inputs are
// validated by the caller.
std::optional<double> YieldIfAtLeast(double r1, double r2, const ResistorTolerances &tolerances,
                                     const DividerConditions &conditions,
                                     const MonteCarloSettings &settings, Interval window,
                                     double minYield);

// The exact worst-case range of legs of one or two parts, with checked arithmetic: every draw's
// output lies in it, and it raises CalculationError where an unchecked draw could overflow.
Interval WorstCaseOfLegs(const SampledLeg &r1, const SampledLeg &r2,
                         const DividerConditions &conditions);

// The same for legs of one or two parts each, every part drawn over its own band.
std::optional<double> YieldIfAtLeast(const SampledLeg &r1, const SampledLeg &r2,
                                     const DividerConditions &conditions,
                                     const MonteCarloSettings &settings, Interval window,
                                     double minYield);

} // namespace resivo::detail
