#include "cli/LegOptions.h"

#include "inputs/ChoiceNames.h"
#include "inputs/InputKey.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace resivo {

void LegOptions::AddTo(CLI::App &command, CLI::Option *series, CLI::Option *r1Series,
                       CLI::Option *r2Series) {
    bothOption_ = command
                      .add_option("--values", both_,
                                  "Values of both resistors from a stock list instead of a "
                                  "series: one value a line (\"4K7\" or \"4K7, 1%\"; \"#\" "
                                  "comments) or a CSV with a \"value\" column (and "
                                  "\"tolerance\"); a range option given still cuts it")
                      ->type_name("FILE");
    r1Option_ =
        command.add_option("--r1-values", r1_, "Values of R1 from a stock list")->type_name("FILE");
    r2Option_ =
        command.add_option("--r2-values", r2_, "Values of R2 from a stock list")->type_name("FILE");
    bothOption_->excludes(series)->excludes(r1Series)->excludes(r2Series);
    bothOption_->excludes(r1Option_)->excludes(r2Option_);
    r1Option_->excludes(r1Series);
    r2Option_->excludes(r2Series);

    const auto parts = CLI::IsMember({1U, 2U});
    command
        .add_option("--r1-parts", r1Parts_,
                    "Resistors R1 may be made of: 1, or 2 (also 1) of its values in series or "
                    "in parallel")
        ->type_name("N")
        ->check(parts)
        ->default_str(std::string(DefaultTextOf(InputKey::R1Parts)));
    command.add_option("--r2-parts", r2Parts_, "Resistors R2 may be made of: 1 or 2")
        ->type_name("N")
        ->check(parts)
        ->default_str(std::string(DefaultTextOf(InputKey::R2Parts)));
    command
        .add_option("--combine", combine_,
                    "How a leg of two parts is joined: series, parallel or both")
        ->type_name("HOW")
        ->check(CLI::IsMember(NameList(NamesOf<Combination>())))
        ->default_str(std::string(DefaultTextOf(InputKey::Combine)));
    // a value after it ("=false") would read as the flag given, so none is taken
    command.add_flag(OptionOf(InputKey::OneWayPerValue))
        ->disable_flag_override()
        ->description("Of the designs whose legs have the same nominal resistances, keep one: "
                      "the fewest resistors, then the parts of the lowest E-series (E3 first), "
                      "then the first in pair order; before the ranking and --top, so the top "
                      "holds distinct values");
}

} // namespace resivo
