#pragma once

// Private helper of the stock lists: the records of a CSV text as RFC 4180 writes them, as a
// spreadsheet exports them. Not part of the library's interface.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace resivo::detail {

struct CsvRecord {
    std::vector<std::string> fields; // unquoted; an unquoted field as written, spaces and all
    std::size_t line = 0;            // where the record starts, from 1
    std::string_view firstLine;      // the record's text up to the end of its first line
};

enum class CsvStatus : std::uint8_t {
    Record,         // `record` holds the next record
    End,            // no records left
    UnclosedQuote,  // a quoted field runs to the end of the text
    TextAfterQuote, // a closing quote is followed by more than spaces before the comma
};

// Reads record after record. Fields are separated by ","; records end at "\n" or "\r\n"
// outside quotes. A field that starts with a quote (after spaces or tabs, which are then left
// out) is quoted: it runs to the next lone quote, "" stands for one quote, and commas and line
// ends inside it are its own; spaces or tabs may follow the closing quote. A quote inside an
// unquoted field is an ordinary character. A line that is blank or whose first character
// other than spaces and tabs is "#" is no record and is skipped. On a fault, `record.line`
// and `record.firstLine` say where the record starts, and reading stops there.
class CsvRecordReader {
public:
    explicit CsvRecordReader(std::string_view text);

    CsvStatus Next(CsvRecord &record);

private:
    void SkipBlankAndCommentLines();
    void EndLine(); // past the "\n" at position_, counting it
    CsvStatus ReadQuoted(std::string &field);
    void ReadUnquoted(std::string &field);

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
};

} // namespace resivo::detail
