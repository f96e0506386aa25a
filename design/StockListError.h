#pragma once

#include "calc/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace resivo {

// What is wrong with a stock list, so that a program can choose its status (an unreadable file
// is an I/O fault, the others are faults of the data) and a user interface its wording.
enum class StockFault : std::uint8_t {
    Unreadable,       // the file cannot be opened or read to its end
    TooLarge,         // more bytes or lines than a stock list may have
    Encoding,         // a text that is not UTF-8 (UTF-16 or UTF-32 by its byte-order mark)
    Empty,            // no values once comments and blank lines are left out
    Value,            // a text that is no resistance; the value texts' own words
    OutOfRange,       // zero, or a resistance outside 1 mΩ … 1 TΩ
    Tolerance,        // a tolerance that is no percentage of at least 0% and below 100%
    Layout,           // a line of the wrong shape: too many fields, an unclosed quote
    MissingTolerance, // a value without a tolerance where the list has no default
};

// A stock list that cannot be used as it is. The message is "SOURCE:LINE: 'text' …" for a
// fault of one line, or "SOURCE: …" for one of the whole list, and says what was expected
// there; nothing is guessed.
class StockListError : public Error {
public:
    // `line` is 0 for a fault of the whole list; `detail` is what follows "SOURCE:LINE: ".
    StockListError(StockFault fault, std::string_view source, std::size_t line,
                   std::string_view refusedText, std::string_view detail);

    StockFault Fault() const noexcept { return fault_; }
    const std::string &Source() const noexcept { return source_; }
    std::size_t Line() const noexcept { return line_; } // from 1; 0 for the whole list
    const std::string &RefusedText() const noexcept { return refusedText_; }

private:
    StockFault fault_;
    std::string source_;
    std::size_t line_;
    std::string refusedText_;
};

} // namespace resivo
