#pragma once

#include "designer/DesignTexts.h"
#include "inputs/DesignReading.h"
#include "records/OutputFormat.h"
#include "records/PairColumns.h"

#include <optional>
#include <string>
#include <vector>

namespace resivo {

// One pair checked as `resivo-cli forward` checks it: the design's conditions, tolerances,
// drift and draws with the R1 and R2 typed, through the one reading of a pair's texts, so the
// figures and the refusals are the command line's own.
class PairCheck {
public:
    // The texts resivo-cli forward would be given: R1 and R2, the design's conditions,
    // tolerances, drift and draws, with a histogram of `histogramBins` and the design's window
    // as the yield window when it has one.
    static InputTexts Texts(const DesignTexts &design, const std::string &r1, const std::string &r2,
                            std::optional<Interval> window, int histogramBins);

    // A record's leg as the check reads it back to the same resistance: its RKM text, or the
    // nominal of a leg of two parts, which resivo-cli forward takes as one resistor.
    static std::string LegText(const LegParts &parts, double nominal);

    // The arguments after the program's name that check the same pair: "forward", R1, R2, ….
    static std::vector<std::string> Arguments(const InputTexts &texts);

    // Reads the texts and works the figures out; the refusals are left in Refusals(). A run
    // of the draws asks `cancelled` as it goes, and gives up once it answers true: nothing is
    // then checked and nothing refused.
    static PairCheck Of(const InputTexts &texts, const RunCancelled &cancelled = {});

    bool Checked() const { return record_.has_value(); }
    const std::optional<PairRecord> &Record() const { return record_; }
    const std::optional<PairPlan> &Plan() const { return plan_; }
    const std::vector<InputError> &Refusals() const { return refusals_; }

    // The record as resivo-cli forward writes it in `format` (its table by default).
    std::string Written(OutputFormat format) const;

private:
    std::optional<PairPlan> plan_;
    std::optional<PairRecord> record_;
    std::vector<InputError> refusals_;
};

} // namespace resivo
