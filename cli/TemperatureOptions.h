#pragma once

#include "design/Divider.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// --tcr for both resistors, or --tcr1 and --tcr2 for each, and --temperature: the drift that
// widens each resistor's band. They come together or not at all; without them the tolerances
// stay as they are.
class TemperatureOptions {
public:
    TemperatureOptions() = default;
    TemperatureOptions(const TemperatureOptions &) = delete;
    TemperatureOptions &operator=(const TemperatureOptions &) = delete;

    void AddTo(CLI::App &command);

private:
    std::string both_;
    std::string r1_;
    std::string r2_;
    std::string temperature_;
    CLI::Option *bothOption_ = nullptr;
    CLI::Option *r1Option_ = nullptr;
    CLI::Option *temperatureOption_ = nullptr;
};

} // namespace resivo
