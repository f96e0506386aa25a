#include "cli/MonteCarloOptions.h"

#include "cli/InputSources.h"
#include "cli/OptionText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

namespace resivo {

namespace {

// Indexed by Distribution.
const std::array<std::string, 2> DistributionNames{"uniform", "normal"};

} // namespace

CLI::Option *MonteCarloOptions::AddTo(CLI::App &command, const std::string &drawsDescription,
                                      Draws draws) {
    drawsOption_ = command.add_option("--mc", draws_, drawsDescription)->type_name("N");
    if (draws == Draws::ByDefault) {
        drawsOption_->default_str(draws_);
    }
    command.add_option("--seed", seed_, "Seed of the Monte Carlo draws")
        ->type_name("S")
        ->default_str(seed_);
    command
        .add_option("--distribution", distribution_,
                    "uniform over each band and range, or normal with the band's ends at "
                    "∓ sigma standard deviations")
        ->type_name("KIND")
        ->check(CLI::IsMember(DistributionNames))
        ->default_str(distribution_);
    return drawsOption_;
}

bool MonteCarloOptions::Requested() const {
    return drawsOption_->count() > 0;
}

MonteCarloSettings MonteCarloOptions::Settings() const {
    MonteCarloSettings settings;
    settings.draws = OptionCount("--mc", draws_);
    settings.seed = OptionCount("--seed", seed_);
    const auto found = std::find(DistributionNames.begin(), DistributionNames.end(), distribution_);
    settings.distribution = static_cast<Distribution>(found - DistributionNames.begin());
    return settings;
}

void MonteCarloOptions::AddSources(InputSources &sources) const {
    sources.Add(DesignInput::Draws, {{"--mc", draws_}});
    sources.Add(DesignInput::Distribution, {{"--distribution", distribution_}});
}

} // namespace resivo
