#pragma once

#include "cli/ConditionOptions.h"
#include "cli/FormatOption.h"
#include "cli/LegOptions.h"
#include "cli/MonteCarloOptions.h"
#include "cli/TemperatureOptions.h"
#include "cli/ToleranceOptions.h"
#include "design/DesignTypes.h"
#include "design/StandardSeries.h"
#include "inputs/InputTexts.h"
#include "records/OutputFormat.h"
#include "records/OutputStream.h"
#include "records/RecordColumns.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// `search`: every pair of series values whose output range lies in the window, streamed in pair
// order or ranked; without a window every pair, ranked by error.
class SearchCommand {
public:
    explicit SearchCommand(CLI::App &program);
    // The command's name and description alone, without its options: what the program's own
    // help lists of a command that is not run.
    static CLI::App *Declare(CLI::App &program);
    static constexpr std::string_view Name = "search";
    SearchCommand(const SearchCommand &) = delete;
    SearchCommand &operator=(const SearchCommand &) = delete;

    bool Chosen() const;
    // Returns a remark for standard error when the search found nothing, which is no failure
    // but easy to take for one.
    std::optional<std::string> Run(OutputStream &out) const;

private:
    void RefuseListingOfAnotherCriterion(const InputTexts &texts) const;
    // Counts the records in `written` as they go out.
    static void WriteRecords(const DesignSearchInputs &search, RecordColumns<DesignRecord> &columns,
                             RecordWriter &writer, OutputStream &out, std::size_t &written);
    static std::string NothingFound(const DesignSearchInputs &search);

    CLI::App *command_;
    std::string vout_;
    std::string window_;
    std::string voutTolerance_;
    ConditionOptions conditions_;
    std::string series_;
    std::string r1Series_;
    std::string r2Series_;
    std::string range_;
    std::string r1Range_;
    std::string r2Range_;
    LegOptions legs_;
    ToleranceOptions tolerances_;
    TemperatureOptions temperature_;
    std::string criterion_;
    std::string minYield_;
    MonteCarloOptions monteCarlo_;
    std::string threads_;
    std::string current_;
    std::string total_;
    std::string minCurrentRatio_;
    std::string targetCurrent_;
    std::string ranking_;
    std::string top_;
    bool power_ = false;
    FormatOption format_;
    CLI::Option *windowOption_ = nullptr;
    CLI::Option *r1SeriesOption_ = nullptr;
    CLI::Option *r1RangeOption_ = nullptr;
    CLI::Option *powerOption_ = nullptr;
};

} // namespace resivo
