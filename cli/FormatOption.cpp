#include "cli/FormatOption.h"

#include "cli/Terminal.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

// Indexed by OutputFormat.
constexpr std::array<std::string_view, 5> Descriptions{"table (default on a terminal)",
                                                       "csv (default otherwise)", "json", "ndjson",
                                                       "lines (the main window's listing)"};

std::string HelpOf(std::span<const OutputFormat> formats) {
    std::string help;
    for (std::size_t index = 0; index < formats.size(); ++index) {
        if (index > 0) {
            help += index + 1 == formats.size() ? " or " : ", ";
        }
        help += Descriptions[static_cast<std::size_t>(formats[index])];
    }
    return help;
}

// A table for a reader at a terminal, CSV for a pipe or a file.
OutputFormat DefaultFormat() {
    return IsTerminal(StandardStream::Output) ? OutputFormat::Table : OutputFormat::Csv;
}

} // namespace

void FormatOption::AddTo(CLI::App &command, std::span<const OutputFormat> formats) {
    option_ = command.add_option("--format", text_, HelpOf(formats))
                  ->type_name("FORMAT")
                  ->check(CLI::IsMember(FormatNames(formats)));
}

OutputFormat FormatOption::Chosen() const {
    return option_->count() > 0 ? *FormatNamed(text_) : DefaultFormat();
}

} // namespace resivo
