#pragma once

#include "design/DesignError.h"
#include "design/DesignTypes.h"
#include "design/StockListError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resivo {

// A line of a stock list naming a value: where, and as written there.
struct StockMention {
    std::size_t line;
    std::string text;
};

// One value a user has in stock.
struct StockValue {
    double ohms;                     // as ParseValueText reads the text: "4K7" is exactly 4700
    std::optional<double> tolerance; // a fraction, 0.01 for "1%"; none when the list gives none
    std::size_t line;                // where the list names it, from 1
    std::string text;                // the value as written there, without the spaces around it
    // The first line naming the same resistance without a tolerance, when the kept line has
    // one: that line takes a default tolerance too, so the default may still be the tighter.
    std::optional<StockMention> withoutTolerance = std::nullopt;
};

// How the list was written.
enum class StockForm : std::uint8_t {
    Lines, // one value a line, "4K7" or "4K7, 1%", with "#" comments
    Csv,   // a CSV table whose header's first column is "value"
};

// The values a user has, to search instead of a series.
struct StockList {
    std::string source; // the file's name, or what the caller called the text, for messages
    StockForm form = StockForm::Lines;
    std::vector<StockValue> values; // strictly ascending in ohms, every one within 1 mΩ … 1 TΩ
};

// What a stock list may hold at most: far more than anyone keeps in stock (every E192 value from
// 1 mΩ to 1 TΩ is 2,881), and little enough that a wrong file (a log, a catalogue) is refused
// at once instead of filling the memory.
inline constexpr std::size_t StockListMaxBytes = 16u << 20; // 16 MiB
// Lines of nothing but spaces do not count.
inline constexpr std::size_t StockListMaxLines = 100'000;

// Reads a stock list from its text, UTF-8 with or without a byte-order mark, lines ending in
// "\n" or "\r\n". `source` names it in messages ("values.txt", "<stdin>").
//
// The form is told by the first line that is neither blank nor a comment: when its first
// comma-separated field is "value" (any case, spaces around it and CSV quotes allowed), the text
// is a CSV table with that line as its header; otherwise it is a list of lines.
//
// Lines: each line holds a value in any form ParseValueText reads for a resistance ("4K7",
// "4.7k", "4700", "4.7 kΩ"), optionally a comma and a tolerance ("4K7, 1%"). "#" starts a
// comment to the end of the line; blank lines and comments are left out. Spaces and tabs around
// the value and the tolerance do not count.
//
// CSV (RFC 4180, as a spreadsheet exports it): the column "value" is the first; a column named
// "tolerance" (any case) is optional, at most one; other columns are left out, whatever they
// hold. Quoted fields may hold commas, quotes ("") and line breaks. A record whose fields are
// all empty (a blank row) is left out, and so is a line starting with "#"; a "#" elsewhere is
// text, since other columns may use it ("Part #"). An empty tolerance field, or none in a short
// record, is no tolerance.
//
// A tolerance is a percentage with its sign: "1%", "0.5 %", "±1%", at least 0% and below 100%,
// digits with an optional point, read as the double nearest to the exact fraction ("0.1%" is
// the double nearest to 0.001). A bare number is refused: "1" would be 1% as a tolerance option
// reads it but 100% as a fraction, and the list is not to be guessed at.
//
// Values that are the same resistance ("4K7", "4.7k", "4700") are one value: of those with a
// tolerance the tightest is kept (the first on a tie), and one with a tolerance is kept over
// one without; `line` and `text` are the kept one's, and `withoutTolerance` the first line
// without one, left for WithDefaultTolerance to weigh.
//
// Raises StockListError, "SOURCE:LINE: 'text' …" saying what was expected, for: a value
// ParseValueText refuses (with its words), zero or a value outside 1 mΩ … 1 TΩ, a tolerance as
// above, a line of more than a value and a tolerance, a CSV header with two tolerance columns,
// a CSV record with an unclosed quote or text after a closing quote (at the line the record
// starts on), no values at all, more than StockListMaxBytes or StockListMaxLines, and a UTF-16
// or UTF-32 byte-order mark.
StockList ReadStockList(std::string_view text, std::string_view source);

// ReadStockList on a file's bytes; the source is the path as given. Raises StockListError with
// StockFault::Unreadable when the file does not exist, is a directory or cannot be opened or
// read to its end, and StockFault::TooLarge beyond StockListMaxBytes before reading it all.
// With `regularOnly` a FIFO or device is Unreadable before it is opened, for a program whose
// thread must not block on one; without it a pipe is read like a file.
StockList ReadStockFile(const std::filesystem::path &path, bool regularOnly = false);

// The values with range.min ≤ ohms ≤ range.max, in order; a bound that is a value includes it
// (a bound read from the same text is the same double). The result may be empty, as
// SeriesValues may be; the search refuses empty candidates. Raises DesignInputError
// (DesignInput::ResistanceRange) for the bounds SeriesValues refuses: not finite, inverted, or
// outside 1 mΩ … 1 TΩ.
StockList CutToRange(const StockList &list, Interval range);

// The list with `tolerance` given to every value that has none of its own; values with their
// own keep it. A value named on several lines takes the default on each line that gives none
// and then keeps the tightest, the first line on a tie, as ReadStockList merges. Without a default,
// every value must have its own: the first without one that the list names raises StockListError
// (StockFault::MissingTolerance) at its line. A default that is not at least 0 and below 1 raises
// DesignInputError for `input` (the tolerance option it came from, DesignInput::ToleranceR1 or
// ToleranceR2).
StockList WithDefaultTolerance(StockList list, std::optional<double> tolerance, DesignInput input);

// The resistances in order: candidates for DesignSearchInputs.
std::vector<double> ResistancesOf(const StockList &list);

// The tolerances in the same order; raises StockListError as WithDefaultTolerance does without
// a default when a value has none.
std::vector<double> TolerancesOf(const StockList &list);

} // namespace resivo
