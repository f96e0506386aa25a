#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace resivo::test {

// An RFC 4180 reader, strict where the writer must be: every record ends in CRLF, quoted fields
// may hold commas, quotes (doubled) and line breaks. Raises std::runtime_error on anything else.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // The rows as maps from the header's names.
    std::vector<std::map<std::string, std::string>> Records() const;
};

CsvTable ReadCsv(std::string_view text);

// A number of a CSV or JSON text, read back exactly; raises std::runtime_error when the whole
// text is not one.
double ExactNumber(const std::string &text);

} // namespace resivo::test
