#pragma once

#include "cli/RegulatorOptions.h"
#include "design/DesignTypes.h"
#include "inputs/DesignReading.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// The regulator's options shared by forward and search: the reference with its range or
// tolerance, the topology, the pin current with its range, and sigma; or a preset of the
// regulator library, each of these options given as well replacing the one input it names.
// With --topology divider the input voltage and the load current (--vin …, --iload …) take
// the reference's and the pin current's places, and the options of a regulator are refused.
class ConditionOptions {
public:
    ConditionOptions() = default;
    ConditionOptions(const ConditionOptions &) = delete;
    ConditionOptions &operator=(const ConditionOptions &) = delete;

    void AddTo(CLI::App &command);

    // What reading the conditions takes from these options: the preset --regulator names, from
    // the library with the user's files. Raises UsageError for an unknown name and
    // RegulatorFileError for a bad file.
    ReadingContext Context() const;

private:
    void AddPlainTo(CLI::App &command);

    std::string vref_;
    std::string vrefMin_;
    std::string vrefMax_;
    std::string vrefTolerance_;
    std::string topology_;
    std::string ipin_;
    std::string ipinMin_;
    std::string ipinMax_;
    std::string sigma_;
    std::string vin_;
    std::string vinMin_;
    std::string vinMax_;
    std::string vinTolerance_;
    std::string iload_;
    std::string iloadMin_;
    std::string iloadMax_;
    RegulatorOptions regulator_;
    CLI::Option *vrefOption_ = nullptr;
    CLI::Option *topologyOption_ = nullptr;
    CLI::Option *ipinOption_ = nullptr;
    CLI::Option *vrefMinOption_ = nullptr;
    CLI::Option *vrefToleranceOption_ = nullptr;
    CLI::Option *ipinMinOption_ = nullptr;
    CLI::Option *sigmaOption_ = nullptr;
    CLI::Option *vrefMaxOption_ = nullptr;
    CLI::Option *ipinMaxOption_ = nullptr;
    CLI::Option *vinOption_ = nullptr;
    CLI::Option *vinMinOption_ = nullptr;
    CLI::Option *vinMaxOption_ = nullptr;
    CLI::Option *vinToleranceOption_ = nullptr;
    CLI::Option *iloadOption_ = nullptr;
    CLI::Option *iloadMinOption_ = nullptr;
    CLI::Option *iloadMaxOption_ = nullptr;
};

} // namespace resivo
