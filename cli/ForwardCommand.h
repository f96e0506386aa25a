#pragma once

#include "cli/ConditionOptions.h"
#include "cli/FormatOption.h"
#include "cli/MonteCarloOptions.h"
#include "cli/TemperatureOptions.h"
#include "cli/ToleranceOptions.h"
#include "records/OutputStream.h"

#include <cstddef>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// `forward R1 R2`: the output of one pair, its worst-case and RSS ranges, currents and
// dissipation, and with --mc the Monte Carlo percentiles and yield.
class ForwardCommand {
public:
    explicit ForwardCommand(CLI::App &program);
    ForwardCommand(const ForwardCommand &) = delete;
    ForwardCommand &operator=(const ForwardCommand &) = delete;

    bool Chosen() const;
    void Run(OutputStream &out) const;

private:
    void RefuseHistogramOutsideJson() const;

    CLI::App *command_;
    std::string r1_;
    std::string r2_;
    ConditionOptions conditions_;
    ToleranceOptions tolerances_;
    TemperatureOptions temperature_;
    MonteCarloOptions monteCarlo_;
    std::string window_;
    std::string histogram_;
    FormatOption format_;
    CLI::Option *histogramOption_ = nullptr;
};

} // namespace resivo
