#include "CsvReader.h"

#include <charconv>
#include <stdexcept>

namespace resivo::test {

namespace {

std::vector<std::vector<std::string>> ReadRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"') {
            ++at;
            while (true) {
                if (at >= text.size()) {
                    throw std::runtime_error("unterminated quoted field");
                }
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                if (text[at] == '"') {
                    throw std::runtime_error("quote inside an unquoted field");
                }
                field += text[at++];
            }
        }
        if (at < text.size() && text[at] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++at;
            continue;
        }
        if (text.substr(at, 2) != "\r\n") {
            throw std::runtime_error("a record does not end in CRLF");
        }
        at += 2;
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
    }
    return records;
}

} // namespace

std::vector<std::map<std::string, std::string>> CsvTable::Records() const {
    std::vector<std::map<std::string, std::string>> records;
    for (const auto &row : rows) {
        std::map<std::string, std::string> record;
        for (std::size_t index = 0; index < header.size(); ++index) {
            record[header[index]] = row.at(index);
        }
        records.push_back(std::move(record));
    }
    return records;
}

CsvTable ReadCsv(std::string_view text) {
    auto records = ReadRecords(text);
    if (records.empty()) {
        throw std::runtime_error("no header line");
    }
    CsvTable table;
    table.header = std::move(records.front());
    for (std::size_t index = 1; index < records.size(); ++index) {
        if (records[index].size() != table.header.size()) {
            throw std::runtime_error("a record has another number of fields than the header");
        }
        table.rows.push_back(std::move(records[index]));
    }
    return table;
}

double ExactNumber(const std::string &text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("'" + text + "' is not a number");
    }
    return value;
}

} // namespace resivo::test
