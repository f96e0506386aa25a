#include "cli/LegOptions.h"

#include "cli/CliError.h"
#include "inputs/MessageText.h"
#include "design/StockList.h"
#include "inputs/ChoiceNames.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace resivo {

namespace {

// What the stock list's own words leave to the command line: where the default comes from.
[[noreturn]] void RefuseWithOptions(const StockListError &error) {
    const std::string_view message = error.what();
    const std::size_t prefix = error.Source().size() + 2 +
                               (error.Line() > 0 ? std::to_string(error.Line()).size() + 1 : 0);
    throw StockListError(error.Fault(), error.Source(), error.Line(), error.RefusedText(),
                         std::string(message.substr(prefix)) +
                             ": give --tol PCT (or --tol1 and --tol2)");
}

} // namespace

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
        ->default_str("1");
    command.add_option("--r2-parts", r2Parts_, "Resistors R2 may be made of: 1 or 2")
        ->type_name("N")
        ->check(parts)
        ->default_str("1");
    combineOption_ = command
                         .add_option("--combine", combine_,
                                     "How a leg of two parts is joined: series, parallel or both")
                         ->type_name("HOW")
                         ->check(CLI::IsMember(NameList(NamesOf<Combination>())))
                         ->default_str(combine_);
}

std::optional<std::string> LegOptions::FileOf(bool r1) const {
    if (bothOption_->count() > 0) {
        return both_;
    }
    const CLI::Option *own = r1 ? r1Option_ : r2Option_;
    if (own->count() > 0) {
        return r1 ? r1_ : r2_;
    }
    return std::nullopt;
}

LegOptions::Stock LegOptions::Read(bool r1, const std::optional<Interval> &range,
                                   const std::string &rangeOption,
                                   std::optional<double> tolerance) const {
    const std::string file = *FileOf(r1);
    StockList list = ReadStockFile(file);
    if (range) {
        try {
            list = CutToRange(list, *range);
        } catch (const DesignInputError &error) {
            throw OptionError(rangeOption, error.what());
        }
        if (list.values.empty()) {
            throw OptionError(rangeOption, "no value of " + Quoted(file) + " lies in the range");
        }
    }
    try {
        list = WithDefaultTolerance(std::move(list), tolerance,
                                    r1 ? DesignInput::ToleranceR1 : DesignInput::ToleranceR2);
    } catch (const StockListError &error) {
        RefuseWithOptions(error);
    }
    return {ResistancesOf(list), TolerancesOf(list)};
}

void LegOptions::RefuseUnused() const {
    if (combineOption_->count() > 0 && r1Parts_ < 2 && r2Parts_ < 2) {
        throw UsageError("--combine requires --r1-parts 2 or --r2-parts 2");
    }
}

LegMaking LegOptions::Making(bool r1) const {
    LegMaking making;
    making.parts = r1 ? r1Parts_ : r2Parts_;
    making.combine = *ChoiceNamed<Combination>(combine_);
    return making;
}

} // namespace resivo
