#pragma once

#include "cli/FormatOption.h"
#include "inputs/InputKey.h"
#include "records/OutputStream.h"

#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// `series NAME`: each value of a series in a range with its RKM and SI texts and marking codes.
class SeriesCommand {
public:
    explicit SeriesCommand(CLI::App &program);
    // The command's name and description alone, without its options: what the program's own
    // help lists of a command that is not run.
    static CLI::App *Declare(CLI::App &program);
    static constexpr std::string_view Name = "series";
    SeriesCommand(const SeriesCommand &) = delete;
    SeriesCommand &operator=(const SeriesCommand &) = delete;

    bool Chosen() const;
    void Run(OutputStream &out) const;

private:
    CLI::App *command_;
    std::string name_;
    std::string range_{DefaultTextOf(InputKey::Range)};
    FormatOption format_;
};

} // namespace resivo
