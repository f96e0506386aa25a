#pragma once

#include "design/DesignTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// Where a search's legs take their values from besides a series, and how each is made of them:
// --values FILE for both legs or --r1-values / --r2-values for one, --r1-parts / --r2-parts and
// --combine.
class LegOptions {
public:
    LegOptions() = default;
    LegOptions(const LegOptions &) = delete;
    LegOptions &operator=(const LegOptions &) = delete;

    // The series options are excluded where a file gives the same leg's values.
    void AddTo(CLI::App &command, CLI::Option *series, CLI::Option *r1Series,
               CLI::Option *r2Series);

    // The file that gives the leg's values (R1 when `r1`), or nothing for a series.
    std::optional<std::string> FileOf(bool r1) const;

    // A leg's values and each one's tolerance, as its file gives them.
    struct Stock {
        std::vector<double> values;
        std::vector<double> tolerances;
    };

    // Reads the leg's file, cuts it to `range` when one was given, and gives each value without
    // its own tolerance `tolerance`, the --tol or --tol1/--tol2 typed. Raises StockListError for
    // a file that cannot be read or holds a bad line or no value, a value without a tolerance
    // when none was typed, and OptionError naming `rangeOption` when the range leaves no value.
    Stock Read(bool r1, const std::optional<Interval> &range, const std::string &rangeOption,
               std::optional<double> tolerance) const;

    LegMaking Making(bool r1) const;

    // As the parser refuses an option that needs another: --combine joins nothing unless a leg
    // may have two parts.
    void RefuseUnused() const;

private:
    std::string both_;
    std::string r1_;
    std::string r2_;
    unsigned r1Parts_ = 1;
    unsigned r2Parts_ = 1;
    std::string combine_ = "both";
    CLI::Option *bothOption_ = nullptr;
    CLI::Option *r1Option_ = nullptr;
    CLI::Option *r2Option_ = nullptr;
    CLI::Option *combineOption_ = nullptr;
};

} // namespace resivo
