#pragma once

#include "cli/ConditionOptions.h"
#include "cli/FormatOption.h"
#include "cli/MonteCarloOptions.h"
#include "cli/TemperatureOptions.h"
#include "cli/ToleranceOptions.h"
#include "records/OutputStream.h"

#include <cstddef>
#include <string>
#include <string_view>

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
    // The command's name and description alone, without its options: what the program's own
    // help lists of a command that is not run.
    static CLI::App *Declare(CLI::App &program);
    static constexpr std::string_view Name = "forward";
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
