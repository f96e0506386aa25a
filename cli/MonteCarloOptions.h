#pragma once

#include "design/MonteCarlo.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

class InputSources;

// --mc N, --seed S and --distribution: the draws of a Monte Carlo run.
class MonteCarloOptions {
public:
    MonteCarloOptions() = default;
    MonteCarloOptions(const MonteCarloOptions &) = delete;
    MonteCarloOptions &operator=(const MonteCarloOptions &) = delete;

    enum class Draws : bool { OnRequest, ByDefault };

    // Returns --mc, so a command can make other options depend on it. With Draws::ByDefault
    // the help shows the default count.
    CLI::Option *AddTo(CLI::App &command, const std::string &drawsDescription, Draws draws);

    bool Requested() const;
    MonteCarloSettings Settings() const;

    void AddSources(InputSources &sources) const;

private:
    std::string draws_ = "10000";
    std::string seed_ = "1";
    std::string distribution_ = "uniform";
    CLI::Option *drawsOption_ = nullptr;
};

} // namespace resivo
