#pragma once

#include "records/OutputFormat.h"

#include <span>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// The --format option of a command that writes some of the formats: one place for its help,
// its choices and its default, so every command offers and explains them alike.
class FormatOption {
public:
    void AddTo(CLI::App &command, std::span<const OutputFormat> formats);

    // The format asked for, or the default for where standard output goes.
    OutputFormat Chosen() const;

private:
    std::string text_;
    CLI::Option *option_ = nullptr;
};

} // namespace resivo
