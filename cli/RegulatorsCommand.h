#pragma once

#include "cli/FormatOption.h"
#include "cli/RegulatorOptions.h"
#include "records/OutputStream.h"

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace resivo {

// `regulators [NAME...]`: the regulator library (built in, the user's file, --regulators
// files) with each entry's figures and where they come from.
class RegulatorsCommand {
public:
    explicit RegulatorsCommand(CLI::App &program);
    // The command's name and description alone, without its options: what the program's own
    // help lists of a command that is not run.
    static CLI::App *Declare(CLI::App &program);
    static constexpr std::string_view Name = "regulators";
    RegulatorsCommand(const RegulatorsCommand &) = delete;
    RegulatorsCommand &operator=(const RegulatorsCommand &) = delete;

    bool Chosen() const;
    void Run(OutputStream &out) const;

private:
    CLI::App *command_;
    std::vector<std::string> names_;
    RegulatorOptions regulators_;
    FormatOption format_;
};

} // namespace resivo
