#include "cli/MonteCarloOptions.h"

#include "inputs/ChoiceNames.h"
#include "inputs/InputKey.h"

#include <CLI/CLI.hpp>

namespace resivo {

CLI::Option *MonteCarloOptions::AddTo(CLI::App &command, const std::string &drawsDescription,
                                      Draws draws, CountLimit mostDraws) {
    mostDraws_ = mostDraws;
    drawsOption_ =
        command
            .add_option("--mc", draws_,
                        drawsDescription + " (at most " + std::to_string(mostDraws.most) + ")")
            ->type_name("N");
    if (draws == Draws::ByDefault) {
        drawsOption_->default_str(std::string(DefaultTextOf(InputKey::Mc)));
    }
    seedOption_ = command.add_option("--seed", seed_, "Seed of the Monte Carlo draws")
                      ->type_name("S")
                      ->default_str(std::string(DefaultTextOf(InputKey::Seed)));
    distributionOption_ =
        command
            .add_option("--distribution", distribution_,
                        "uniform over each band and range, or normal: centred on the typical "
                        "value (a resistor's nominal), as the RSS is, each side with its own "
                        "spread, its limit at sigma standard deviations, and cut off there")
            ->type_name("KIND")
            ->check(CLI::IsMember(NameList(NamesOf<Distribution>())))
            ->default_str(std::string(DefaultTextOf(InputKey::Distribution)));
    return drawsOption_;
}

} // namespace resivo
