#include "cli/TemperatureOptions.h"

#include "cli/CliError.h"
#include "cli/InputSources.h"
#include "inputs/MessageText.h"
#include "cli/OptionText.h"
#include "design/DesignError.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace resivo {

namespace {

constexpr std::string_view RangeSeparator = "..";

// "100" or "100ppm" (or "100 ppm"), as the engine reads a coefficient, refused in the option's
// words.
double OptionCoefficient(std::string_view option, std::string_view text) {
    try {
        return ReadPartsPerMillion(text);
    } catch (const ValueTextError &error) {
        throw OptionError(option, Quoted(error.RefusedText()) + " is not " + error.Expected());
    }
}

// "-40..85" in °C, plain numbers; the engine refuses an inverted or impossible range by name.
Interval OptionTemperatures(std::string_view option, std::string_view text) {
    const auto separator = text.find(RangeSeparator);
    if (separator == std::string_view::npos) {
        throw OptionError(option, Quoted(text) + " is not a range: expected MIN..MAX in °C");
    }
    return {OptionNumber(option, text.substr(0, separator)),
            OptionNumber(option, text.substr(separator + RangeSeparator.size()))};
}

} // namespace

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
    bothOption_->needs(temperatureOption_);
    r1Option_->needs(r2Option)->needs(temperatureOption_)->excludes(bothOption_);
    r2Option->needs(r1Option_)->excludes(bothOption_);
}

ResistorTolerances TemperatureOptions::WithDrift(ResistorTolerances tolerances) const {
    if (temperatureOption_->count() == 0) {
        return tolerances;
    }
    if (bothOption_->count() > 0) {
        tolerances.tcr1 = OptionCoefficient("--tcr", both_);
        tolerances.tcr2 = tolerances.tcr1;
    } else if (r1Option_->count() > 0) {
        tolerances.tcr1 = OptionCoefficient("--tcr1", r1_);
        tolerances.tcr2 = OptionCoefficient("--tcr2", r2_);
    } else {
        throw UsageError("--temperature widens the bands by the resistors' drift: give --tcr "
                         "PPM (or --tcr1 and --tcr2)");
    }
    tolerances.temperature = OptionTemperatures("--temperature", temperature_);
    return tolerances;
}

void TemperatureOptions::AddSources(InputSources &sources) const {
    if (bothOption_->count() > 0) {
        sources.Add(DesignInput::TcrR1, {{"--tcr", both_}});
        sources.Add(DesignInput::TcrR2, {{"--tcr", both_}});
    } else if (r1Option_->count() > 0) {
        sources.Add(DesignInput::TcrR1, {{"--tcr1", r1_}});
        sources.Add(DesignInput::TcrR2, {{"--tcr2", r2_}});
    }
    if (temperatureOption_->count() > 0) {
        sources.Add(DesignInput::TemperatureRange, {{"--temperature", temperature_}});
    }
}

} // namespace resivo
