#pragma once

#include "design/Divider.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

class InputSources;

// The regulator's options shared by forward and search: the reference with its range or
// tolerance, the topology, the pin current with its range, and sigma.
class ConditionOptions {
public:
    ConditionOptions() = default;
    ConditionOptions(const ConditionOptions &) = delete;
    ConditionOptions &operator=(const ConditionOptions &) = delete;

    void AddTo(CLI::App &command);

    // Raises OptionError for a text that is no value, or a zero reference.
    DividerConditions Conditions() const;

    // Which of these options filled each input of the conditions.
    void AddSources(InputSources &sources) const;

private:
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
    CLI::Option *vrefMinOption_ = nullptr;
    CLI::Option *vrefToleranceOption_ = nullptr;
    CLI::Option *ipinMinOption_ = nullptr;
};

} // namespace resivo
