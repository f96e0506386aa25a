#pragma once

#include "cli/FormatOption.h"
#include "inputs/InputKey.h"
#include "records/OutputStream.h"

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// `series NAME`: each value of a series in a range with its RKM and SI texts and marking codes.
class SeriesCommand {
public:
    explicit SeriesCommand(CLI::App &program);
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
