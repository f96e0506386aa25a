#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

class InputSources;

// --tol for both resistors, or --tol1 and --tol2 for each.
class ToleranceOptions {
public:
    ToleranceOptions() = default;
    ToleranceOptions(const ToleranceOptions &) = delete;
    ToleranceOptions &operator=(const ToleranceOptions &) = delete;

    void AddTo(CLI::App &command, const std::string &defaultText);

    // The given tolerances, else the defaults; a resistor with neither raises UsageError,
    // `whyNoDefault` telling the user why there is none.
    ResistorTolerances Tolerances(std::optional<double> r1Default, std::optional<double> r2Default,
                                  const std::string &whyNoDefault) const;

    // The tolerance typed for R1 (`r1`) or R2, if any: what the values of a stock list without
    // their own take.
    std::optional<double> Typed(bool r1) const;

    // The options that gave the tolerances; none for a default.
    void AddSources(InputSources &sources) const;

private:
    std::string both_;
    std::string r1_;
    std::string r2_;
    CLI::Option *bothOption_ = nullptr;
    CLI::Option *r1Option_ = nullptr;
};

} // namespace resivo
