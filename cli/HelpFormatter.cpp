#include "cli/HelpFormatter.h"

#include "cli/Terminal.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

namespace resivo {

namespace {

constexpr std::size_t WidthOfAFile = 80;
constexpr std::size_t NarrowestWidth = 40;
constexpr std::size_t NameColumn = 30;  // where descriptions start beside their names
constexpr std::size_t NarrowColumn = 6; // where they start below, on a narrow terminal
constexpr std::size_t NarrowestDescription = 30;
constexpr std::size_t ContinuationIndent = 4; // of a wrapped command, below its start
constexpr std::string_view Continuation = " \\";

// Columns on the terminal: every character of these texts takes one.
std::size_t ColumnsOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U;
    }));
}

std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const auto end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The words of `text` in lines of at most `width` columns (a longer word on a line of its own),
// the first after `first` columns already taken, every other after `indent` spaces.
// `lineEnd` ends every line but the last (" \" for a command).
std::string Wrapped(std::string_view text, std::size_t first, std::size_t indent, std::size_t width,
                    std::string_view lineEnd = {}) {
    std::string wrapped;
    std::size_t used = first;
    bool lineEmpty = true;
    const std::size_t endColumns = ColumnsOf(lineEnd);
    for (const std::string_view word : WordsOf(text)) {
        const std::size_t needed = (lineEmpty ? 0 : 1) + ColumnsOf(word);
        if (!lineEmpty && used + needed + endColumns > width) {
            wrapped += lineEnd;
            wrapped += '\n';
            wrapped.append(indent, ' ');
            used = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            wrapped += ' ';
        }
        wrapped += word;
        used += (lineEmpty ? 0 : 1) + ColumnsOf(word);
        lineEmpty = false;
    }
    return wrapped;
}

std::size_t IndentOf(std::string_view line) {
    return std::min(line.find_first_not_of(' '), line.size());
}

// Each line of a text as wide as it fits: prose wrapped, an indented line (an example
// command) continued with " \" below itself.
std::string WrappedLines(const std::string &text, std::size_t width) {
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t indent = IndentOf(line);
        if (ColumnsOf(line) <= width) {
            result += line;
        } else if (indent == 0) {
            result += Wrapped(line, 0, 0, width);
        } else {
            result.append(indent, ' ');
            result += Wrapped(line, indent, indent + ContinuationIndent, width, Continuation);
        }
        result += '\n';
    }
    return result;
}

} // namespace

std::size_t HelpFormatter::WidthForStandardOutput() {
    const std::size_t columns = TerminalColumns(StandardStream::Output);
    return columns == 0 ? WidthOfAFile : std::max(columns, NarrowestWidth);
}

HelpFormatter::HelpFormatter(std::size_t width)
    : width_(width) {
    column_width(NameColumn);
}

std::string HelpFormatter::Entry(const std::string &name, const std::string &description) const {
    const bool beside = width_ >= NameColumn + NarrowestDescription;
    const std::size_t column = beside ? NameColumn : NarrowColumn;
    std::string entry = "  " + Wrapped(name, 2, 2 + ContinuationIndent, width_);
    if (description.empty()) {
        return entry + '\n';
    }
    // The last line of the name: the description starts beside it when there is room.
    const std::size_t lastLine = entry.rfind('\n') == std::string::npos ? 0 : entry.rfind('\n') + 1;
    const std::size_t used = ColumnsOf(std::string_view(entry).substr(lastLine));
    if (beside && used < column) {
        entry.append(column - used, ' ');
    } else {
        entry += '\n';
        entry.append(column, ' ');
    }
    return entry + Wrapped(description, column, column, width_) + '\n';
}

std::string HelpFormatter::make_option(const CLI::Option *option, bool isPositional) const {
    return Entry(make_option_name(option, isPositional) + make_option_opts(option),
                 make_option_desc(option));
}

std::string HelpFormatter::make_subcommand(const CLI::App *command) const {
    return Entry(command->get_display_name(true), command->get_description());
}

std::string HelpFormatter::make_description(const CLI::App *app) const {
    return WrappedLines(CLI::Formatter::make_description(app), width_);
}

std::string HelpFormatter::make_footer(const CLI::App *app) const {
    return WrappedLines(CLI::Formatter::make_footer(app), width_);
}

} // namespace resivo
