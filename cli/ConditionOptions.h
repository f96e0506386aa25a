#pragma once

#include "cli/RegulatorOptions.h"
#include "design/DesignTypes.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

class InputSources;

// The regulator's options shared by forward and search: the reference with its range or
// tolerance, the topology, the pin current with its range, and sigma; or a preset of the
// regulator library, each of these options given as well replacing the one input it names.
class ConditionOptions {
public:
    ConditionOptions() = default;
    ConditionOptions(const ConditionOptions &) = delete;
    ConditionOptions &operator=(const ConditionOptions &) = delete;

    void AddTo(CLI::App &command);

    // Raises OptionError for a text that is no value, or a zero reference; UsageError without
    // --vref or --regulator, or for an unknown regulator; RegulatorFileError for a bad file.
    DividerConditions Conditions() const;

    // Which of these options filled each input of the conditions.
    void AddSources(InputSources &sources) const;

private:
    double Reference() const;
    void AddPresetSources(InputSources &sources) const;
    DividerConditions PresetConditions(const Regulator &preset) const;
    Interval ReferenceRange(double vref) const;
    Interval PinCurrentRange(double ipin) const;

    std::string vref_;
    std::string vrefMin_;
    std::string vrefMax_;
    std::string vrefTolerance_;
    std::string topology_ = "feedback";
    std::string ipin_ = "0";
    std::string ipinMin_;
    std::string ipinMax_;
    std::string sigma_ = "3";
    RegulatorOptions regulator_;
    CLI::Option *vrefOption_ = nullptr;
    CLI::Option *topologyOption_ = nullptr;
    CLI::Option *ipinOption_ = nullptr;
    CLI::Option *vrefMinOption_ = nullptr;
    CLI::Option *vrefToleranceOption_ = nullptr;
    CLI::Option *ipinMinOption_ = nullptr;
    CLI::Option *sigmaOption_ = nullptr;
};

} // namespace resivo
