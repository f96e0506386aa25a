#include "cli/TemperatureOptions.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace resivo {

void TemperatureOptions::AddTo(CLI::App &command) {
    bothOption_ =
        command
            .add_option("--tcr", both_,
                        "Temperature coefficient of both resistors in ppm/°C (\"100\" or "
                        "\"100ppm\"), sign unknown: each band widens on both sides by PPM × the "
                        "range's largest distance from 25\u00a0°C (1%, 100 ppm/°C, -40..85 °C: "
                        "±1.65%), for worst case, RSS and Monte Carlo alike")
            ->type_name("PPM");
    r1Option_ = command.add_option("--tcr1", r1_, "Temperature coefficient of R1, ppm/°C")
                    ->type_name("PPM");
    auto *r2Option = command.add_option("--tcr2", r2_, "Temperature coefficient of R2, ppm/°C")
                         ->type_name("PPM");
    temperatureOption_ =
        command
            .add_option("--temperature", temperature_,
                        "Temperatures the design must hold over, in °C (\"-40..85\"); the "
                        "tolerances hold at 25\u00a0°C. Needs --tcr or --tcr1 and --tcr2")
            ->type_name("MIN..MAX");
    r1Option_->excludes(bothOption_);
    r2Option->excludes(bothOption_);
}

} // namespace resivo
