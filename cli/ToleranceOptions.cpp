#include "cli/ToleranceOptions.h"

#include <CLI/CLI.hpp>

namespace resivo {

void ToleranceOptions::AddTo(CLI::App &command, const std::string &defaultText) {
    bothOption_ =
        command
            .add_option("--tol", both_,
                        "Tolerance of both resistors (\"1%\" or \"1\"); default: " + defaultText)
            ->type_name("PCT");
    r1Option_ = command.add_option("--tol1", r1_, "Tolerance of R1")->type_name("PCT");
    auto *r2Option = command.add_option("--tol2", r2_, "Tolerance of R2")->type_name("PCT");
    r1Option_->excludes(bothOption_);
    r2Option->excludes(bothOption_);
}

} // namespace resivo
