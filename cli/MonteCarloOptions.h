#pragma once

#include "design/DesignTypes.h"
#include "inputs/CountLimits.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// --mc N, --seed S and --distribution: the draws of a Monte Carlo run.
class MonteCarloOptions {
public:
    MonteCarloOptions() = default;
    MonteCarloOptions(const MonteCarloOptions &) = delete;
    MonteCarloOptions &operator=(const MonteCarloOptions &) = delete;

    enum class Draws : bool { OnRequest, ByDefault };

    // Returns --mc, so a command can make other options depend on it. With Draws::ByDefault
    // the help shows the default count. More draws than `mostDraws` allows are refused in its
    // words, and the help says so.
    CLI::Option *AddTo(CLI::App &command, const std::string &drawsDescription, Draws draws,
                       CountLimit mostDraws);

private:
    std::string draws_;
    std::string seed_;
    std::string distribution_;
    CountLimit mostDraws_{0, ""};
    CLI::Option *drawsOption_ = nullptr;
    CLI::Option *seedOption_ = nullptr;
    CLI::Option *distributionOption_ = nullptr;
};

} // namespace resivo
