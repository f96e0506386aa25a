#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace resivo {

// The help texts filled to a width: descriptions wrapped between words beside their option,
// prose lines of the footers wrapped, and example commands continued with " \" on the next
// line, so that no word is ever broken where the terminal would cut it.
class HelpFormatter : public CLI::Formatter {
public:
    // The width of the terminal on standard output, or 80 when it is none.
    static std::size_t WidthForStandardOutput();

    explicit HelpFormatter(std::size_t width);

    std::string make_option(const CLI::Option *option, bool isPositional) const override;
    std::string make_subcommand(const CLI::App *command) const override;
    std::string make_description(const CLI::App *app) const override;
    std::string make_footer(const CLI::App *app) const override;

private:
    std::string Entry(const std::string &name, const std::string &description) const;

    std::size_t width_;
};

} // namespace resivo
