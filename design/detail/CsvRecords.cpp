#include "design/detail/CsvRecords.h"

#include <algorithm>

namespace resivo::detail {

namespace {

constexpr char Quote = '"';

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

} // namespace

CsvRecordReader::CsvRecordReader(std::string_view text)
    : text_(text) {}

void CsvRecordReader::EndLine() {
    ++position_;
    ++line_;
}

void CsvRecordReader::SkipBlankAndCommentLines() {
    while (position_ < text_.size()) {
        std::size_t first = position_;
        while (first < text_.size() && IsBlank(text_[first])) {
            ++first;
        }
        const std::string_view rest = text_.substr(first);
        const bool blank = rest.empty() || rest.front() == '\n' || rest.starts_with("\r\n");
        if (!blank && rest.front() != '#') {
            return;
        }
        const std::size_t end = text_.find('\n', first);
        if (end == std::string_view::npos) {
            position_ = text_.size();
            return;
        }
        position_ = end;
        EndLine();
    }
}

CsvStatus CsvRecordReader::ReadQuoted(std::string &field) {
    ++position_; // the opening quote
    while (true) {
        const std::size_t quote = text_.find(Quote, position_);
        if (quote == std::string_view::npos) {
            return CsvStatus::UnclosedQuote;
        }
        const std::string_view part = text_.substr(position_, quote - position_);
        line_ += static_cast<std::size_t>(std::ranges::count(part, '\n'));
        field += part;
        position_ = quote + 1;
        if (position_ < text_.size() && text_[position_] == Quote) {
            field += Quote; // "" inside quotes
            ++position_;
            continue;
        }
        break;
    }
    while (position_ < text_.size() && IsBlank(text_[position_])) {
        ++position_;
    }
    if (text_.substr(position_).starts_with("\r\n")) {
        ++position_;
    }
    if (position_ < text_.size() && text_[position_] != ',' && text_[position_] != '\n') {
        return CsvStatus::TextAfterQuote;
    }
    return CsvStatus::Record;
}

void CsvRecordReader::ReadUnquoted(std::string &field) {
    std::size_t end = text_.find_first_of(",\n", position_);
    if (end == std::string_view::npos) {
        end = text_.size();
    }
    std::string_view part = text_.substr(position_, end - position_);
    if (end < text_.size() && text_[end] == '\n' && part.ends_with('\r')) {
        part.remove_suffix(1);
    }
    field = part;
    position_ = end;
}

CsvStatus CsvRecordReader::Next(CsvRecord &record) {
    SkipBlankAndCommentLines();
    if (position_ >= text_.size()) {
        return CsvStatus::End;
    }
    record.fields.clear();
    record.line = line_;
    std::string_view firstLine = text_.substr(position_, text_.find('\n', position_) - position_);
    if (firstLine.ends_with('\r')) {
        firstLine.remove_suffix(1);
    }
    record.firstLine = firstLine;

    while (true) {
        std::string &field = record.fields.emplace_back();
        std::size_t first = position_;
        while (first < text_.size() && IsBlank(text_[first])) {
            ++first;
        }
        if (first < text_.size() && text_[first] == Quote) {
            position_ = first;
            const CsvStatus status = ReadQuoted(field);
            if (status != CsvStatus::Record) {
                return status;
            }
        } else {
            ReadUnquoted(field);
        }
        if (position_ >= text_.size()) {
            return CsvStatus::Record;
        }
        if (text_[position_] == '\n') {
            EndLine();
            return CsvStatus::Record;
        }
        ++position_; // the comma
    }
}

} // namespace resivo::detail
