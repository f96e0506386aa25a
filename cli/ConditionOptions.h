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

    RegulatorOptions regulator_;
};

} // namespace resivo
