#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// --tol for both resistors, or --tol1 and --tol2 for each.
class ToleranceOptions {
public:
    ToleranceOptions() = default;
    ToleranceOptions(const ToleranceOptions &) = delete;
    ToleranceOptions &operator=(const ToleranceOptions &) = delete;

    void AddTo(CLI::App &command, const std::string &defaultText);

private:
    std::string both_;
    std::string r1_;
    std::string r2_;
    CLI::Option *bothOption_ = nullptr;
    CLI::Option *r1Option_ = nullptr;
};

} // namespace resivo
