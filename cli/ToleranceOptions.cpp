#include "cli/ToleranceOptions.h"

#include "cli/CliError.h"
#include "cli/InputSources.h"
#include "cli/OptionText.h"

#include <CLI/CLI.hpp>

namespace resivo {

void ToleranceOptions::AddTo(CLI::App &command, const std::string &defaultText) {
    bothOption_ =
        command
            .add_option("--tol", both_,
                        "Tolerance of both resistors (\"1%\" or \"1\"); default: " + defaultText)
            ->type_name("PCT");
    r1Option_ = command.add_option("--tol1", r1_, "Tolerance of R1")->type_name("PCT");
    auto *r2Option = command.add_option("--tol2", r2_, "Tolerance of R2")->type_name("PCT");
    r1Option_->needs(r2Option)->excludes(bothOption_);
    r2Option->needs(r1Option_)->excludes(bothOption_);
}

ResistorTolerances ToleranceOptions::Tolerances(std::optional<double> r1Default,
                                                std::optional<double> r2Default,
                                                const std::string &whyNoDefault) const {
    if (bothOption_->count() > 0) {
        const double tolerance = OptionPercent("--tol", both_);
        return {tolerance, tolerance};
    }
    if (r1Option_->count() > 0) {
        return {OptionPercent("--tol1", r1_), OptionPercent("--tol2", r2_)};
    }
    if (!r1Default || !r2Default) {
        throw UsageError(whyNoDefault + ": give --tol PCT (or --tol1 and --tol2)");
    }
    return {*r1Default, *r2Default};
}

std::optional<double> ToleranceOptions::Typed(bool r1) const {
    if (bothOption_->count() > 0) {
        return OptionPercent("--tol", both_);
    }
    if (r1Option_->count() > 0) {
        return r1 ? OptionPercent("--tol1", r1_) : OptionPercent("--tol2", r2_);
    }
    return std::nullopt;
}

void ToleranceOptions::AddSources(InputSources &sources) const {
    if (bothOption_->count() > 0) {
        sources.Add(DesignInput::ToleranceR1, {{"--tol", both_}});
        sources.Add(DesignInput::ToleranceR2, {{"--tol", both_}});
    } else if (r1Option_->count() > 0) {
        sources.Add(DesignInput::ToleranceR1, {{"--tol1", r1_}});
        sources.Add(DesignInput::ToleranceR2, {{"--tol2", r2_}});
    }
}

} // namespace resivo
