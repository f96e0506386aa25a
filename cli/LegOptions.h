#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// Where a search's legs take their values from besides a series, and how each is made of them:
// --values FILE for both legs or --r1-values / --r2-values for one, --r1-parts / --r2-parts and
// --combine, and --one-way-per-value.
class LegOptions {
public:
    LegOptions() = default;
    LegOptions(const LegOptions &) = delete;
    LegOptions &operator=(const LegOptions &) = delete;

    // The series options are excluded where a file gives the same leg's values.
    void AddTo(CLI::App &command, CLI::Option *series, CLI::Option *r1Series,
               CLI::Option *r2Series);

private:
    std::string both_;
    std::string r1_;
    std::string r2_;
    unsigned r1Parts_ = 1;
    unsigned r2Parts_ = 1;
    std::string combine_;
    CLI::Option *bothOption_ = nullptr;
    CLI::Option *r1Option_ = nullptr;
    CLI::Option *r2Option_ = nullptr;
};

} // namespace resivo
