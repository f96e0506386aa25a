#include "design/StockList.h"

#include "design/QuantityText.h"
#include "design/StandardSeries.h"
#include "design/detail/CsvRecords.h"
#include "design/detail/DecimalText.h"
#include "design/detail/FileBytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace resivo {

namespace {

using detail::CsvRecord;
using detail::CsvRecordReader;
using detail::CsvStatus;

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view PlusMinusSign = "\u00B1"; // ±

// Byte-order marks of the encodings a spreadsheet may save in besides UTF-8.
constexpr std::array<std::string_view, 3> OtherByteOrderMarks{
    std::string_view("\xFF\xFE", 2), std::string_view("\xFE\xFF", 2),
    std::string_view("\x00\x00\xFE\xFF", 4)};

// Where a line or record of the list starts.
struct Location {
    std::string_view source;
    std::size_t line; // 0: the whole list
};

[[noreturn]] void Refuse(StockFault fault, const Location &at, std::string_view text,
                         std::string_view detail) {
    throw StockListError(fault, at.source, at.line, text, detail);
}

// How much of a refused text a message echoes: a line of megabytes must not become a message of
// megabytes, and its start is enough to find it by.
constexpr std::size_t EchoedBytes = 80;

std::string Quoted(std::string_view text) {
    std::string_view shown = text;
    if (text.size() > EchoedBytes) {
        std::size_t end = EchoedBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
            --end; // not inside a character
        }
        shown = text.substr(0, end);
    }
    // appended piece by piece: GCC 12 takes a chain of + on a temporary for an overlapping copy
    std::string quoted;
    quoted.reserve(shown.size() + 5);
    quoted += '\'';
    quoted += shown;
    if (shown.size() < text.size()) {
        quoted += "…";
    }
    quoted += '\'';
    return quoted;
}

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

// Without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Digits with at most one point, at least one digit: "1", "0.5", ".5", "5.".
bool IsPlainDecimal(std::string_view text) {
    return std::ranges::any_of(text, IsDigit) && std::ranges::count(text, '.') <= 1 &&
           std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == '.'; });
}

// ---------------------------------------------------------------------------------------------
// One value and its tolerance

double ReadResistance(std::string_view text, const Location &at) {
    double ohms = 0.0;
    try {
        ohms = ParseValueText(text, Quantity::Resistance).value;
    } catch (const ValueTextError &error) {
        Refuse(StockFault::Value, at, error.RefusedText(),
               Quoted(error.RefusedText()) + " is not " + error.Expected());
    }
    if (ohms == 0.0) {
        Refuse(StockFault::OutOfRange, at, text,
               Quoted(text) + " is not a stock value: expected a resistance above zero; a 0 Ω "
                              "link is no divider part (leave it out or comment it out with #)");
    }
    if (ohms < LowestResistance || ohms > HighestResistance) {
        Refuse(StockFault::OutOfRange, at, text,
               Quoted(text) + " is not a stock value: expected a resistance from 1 mΩ to 1 TΩ");
    }
    return ohms;
}

double ReadTolerance(std::string_view text, const Location &at) {
    std::string_view number = text;
    if (number.starts_with(PlusMinusSign)) {
        number = Trimmed(number.substr(PlusMinusSign.size()));
    }
    if (!number.ends_with('%')) {
        Refuse(StockFault::Tolerance, at, text,
               Quoted(text) + (IsPlainDecimal(number)
                                   ? " is not a tolerance: expected a percentage with its sign, "
                                     "such as 1% or 0.5% (a bare number could be a percentage "
                                     "or a fraction)"
                                   : " is not a tolerance: expected a percentage with its sign, "
                                     "such as 1% or 0.5%"));
    }
    number = Trimmed(number.substr(0, number.size() - 1));
    if (!IsPlainDecimal(number)) {
        Refuse(StockFault::Tolerance, at, text,
               Quoted(text) + " is not a tolerance: expected a percentage with its sign, such as "
                              "1% or 0.5%");
    }
    const detail::DecimalReading reading = detail::ReadDecimal(number, -2, false);
    if (reading.status != detail::DecimalStatus::Ok || !(reading.value < 1.0)) {
        Refuse(StockFault::Tolerance, at, text,
               Quoted(text) + " is not a tolerance: expected a percentage of at least 0% and "
                              "below 100%");
    }
    return reading.value;
}

StockValue ReadValue(std::string_view valueText, std::string_view toleranceText,
                     const Location &at) {
    StockValue value{ReadResistance(valueText, at), std::nullopt, at.line, std::string(valueText)};
    if (!toleranceText.empty()) {
        value.tolerance = ReadTolerance(toleranceText, at);
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// The two forms

// The first field of the first line that is neither blank nor a comment is "value", even when
// a later field of that line is faulty (ReadCsv refuses it then).
bool IsCsv(std::string_view text) {
    CsvRecordReader reader(text);
    CsvRecord record;
    return reader.Next(record) != CsvStatus::End &&
           EqualsIgnoringCase(Trimmed(record.fields.front()), "value");
}

// A header that would be one with commas: an export separated by semicolons or tabs.
bool LooksLikeOtherSeparatedHeader(std::string_view line) {
    constexpr std::string_view Name = "value";
    return line.size() > Name.size() && EqualsIgnoringCase(line.substr(0, Name.size()), Name) &&
           (line[Name.size()] == ';' || line[Name.size()] == '\t');
}

void ReadLine(std::string_view line, const Location &at, bool first,
              std::vector<StockValue> &values) {
    if (first && LooksLikeOtherSeparatedHeader(line)) {
        Refuse(StockFault::Layout, at, line,
               Quoted(line) + " is not a CSV header: expected its fields separated by commas");
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        values.push_back(ReadValue(line, {}, at));
        return;
    }
    const std::string_view tolerance = Trimmed(line.substr(comma + 1));
    if (tolerance.find(',') != std::string_view::npos) {
        Refuse(StockFault::Layout, at, line,
               Quoted(line) + " is not a stock line: expected a value and an optional tolerance "
                              "after a comma, such as 4K7 or 4K7, 1% (a table needs a header "
                              "whose first column is value)");
    }
    if (tolerance.empty()) {
        Refuse(StockFault::Layout, at, line,
               Quoted(line) + " is not a stock line: expected a tolerance after the comma, such "
                              "as 4K7, 1%");
    }
    values.push_back(ReadValue(Trimmed(line.substr(0, comma)), tolerance, at));
}

void ReadLines(std::string_view text, std::string_view source, std::vector<StockValue> &values) {
    std::size_t lineNumber = 0;
    bool first = true;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        ReadLine(line, {source, lineNumber}, first, values);
        first = false;
    }
}

[[noreturn]] void RefuseRecord(CsvStatus status, const CsvRecord &record, std::string_view source) {
    const std::string_view detail =
        status == CsvStatus::UnclosedQuote
            ? " is not a CSV record: expected a closing quote for its quoted field (a quote "
              "inside quotes is written twice)"
            : " is not a CSV record: expected a comma or the end of the line after a closing "
              "quote";
    Refuse(StockFault::Layout, {source, record.line}, record.firstLine,
           Quoted(record.firstLine) + std::string(detail));
}

// The column of the tolerances, if any; the values are in the first.
std::optional<std::size_t> ToleranceColumn(const CsvRecord &header, std::string_view source) {
    std::optional<std::size_t> column;
    for (std::size_t index = 1; index < header.fields.size(); ++index) {
        if (!EqualsIgnoringCase(Trimmed(header.fields[index]), "tolerance")) {
            continue;
        }
        if (column) {
            Refuse(StockFault::Layout, {source, header.line}, header.firstLine,
                   Quoted(header.firstLine) +
                       " is not a CSV header: expected at most one column named tolerance");
        }
        column = index;
    }
    return column;
}

bool IsBlankRecord(const CsvRecord &record) {
    return std::ranges::all_of(record.fields,
                               [](const std::string &field) { return Trimmed(field).empty(); });
}

void ReadCsv(std::string_view text, std::string_view source, std::vector<StockValue> &values) {
    CsvRecordReader reader(text);
    CsvRecord record;
    if (const CsvStatus header = reader.Next(record); header != CsvStatus::Record) {
        RefuseRecord(header, record, source);
    }
    const std::optional<std::size_t> toleranceColumn = ToleranceColumn(record, source);
    while (true) {
        const CsvStatus status = reader.Next(record);
        if (status == CsvStatus::End) {
            return;
        }
        if (status != CsvStatus::Record) {
            RefuseRecord(status, record, source);
        }
        if (IsBlankRecord(record)) {
            continue;
        }
        std::string_view tolerance;
        if (toleranceColumn && *toleranceColumn < record.fields.size()) {
            tolerance = Trimmed(record.fields[*toleranceColumn]);
        }
        values.push_back(
            ReadValue(Trimmed(record.fields.front()), tolerance, {source, record.line}));
    }
}

// ---------------------------------------------------------------------------------------------
// The list as a whole

// The lines that hold anything but spaces: blank lines cost the reading nothing, so a list
// spaced out for reading is not refused for them.
std::size_t FilledLines(std::string_view text) {
    std::size_t lines = 0;
    bool filled = false;
    for (const char c : text) {
        if (c == '\n') {
            lines += filled ? 1 : 0;
            filled = false;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            filled = true;
        }
    }
    return lines + (filled ? 1 : 0);
}

void CheckSize(std::string_view text, std::string_view source) {
    const Location whole{source, 0};
    if (text.size() > StockListMaxBytes) {
        Refuse(StockFault::TooLarge, whole, {},
               "holds more than " + std::to_string(StockListMaxBytes) +
                   " bytes: expected a stock list of at most 16 MiB");
    }
    if (FilledLines(text) > StockListMaxLines) {
        Refuse(StockFault::TooLarge, whole, {},
               "has more than " + std::to_string(StockListMaxLines) +
                   " lines: expected a stock list of at most " + std::to_string(StockListMaxLines) +
                   " lines");
    }
    for (const std::string_view mark : OtherByteOrderMarks) {
        if (text.starts_with(mark)) {
            Refuse(StockFault::Encoding, whole, {},
                   "is UTF-16 or UTF-32 text: expected UTF-8 (save it as UTF-8 or CSV UTF-8)");
        }
    }
}

// Folds `value` into `kept`, a value of the same resistance named earlier: the tighter tolerance
// wins, one with a tolerance wins over one without, and the first line without one is kept
// aside while a line with one is kept.
void Fold(StockValue &kept, StockValue value) {
    const bool better = value.tolerance && (!kept.tolerance || *value.tolerance < *kept.tolerance);
    std::optional<StockMention> without = kept.withoutTolerance;
    if (!kept.tolerance && !without) {
        without = StockMention{kept.line, kept.text};
    } else if (!value.tolerance && !without) {
        without = StockMention{value.line, value.text};
    }
    if (better) {
        kept = std::move(value);
    }
    kept.withoutTolerance = kept.tolerance ? without : std::nullopt;
}

// One value of each resistance, ascending: of equal ones the one with the tightest tolerance,
// one with a tolerance before one without, the first on a tie.
std::vector<StockValue> Merged(std::vector<StockValue> values) {
    std::ranges::stable_sort(values, {}, &StockValue::ohms);
    std::vector<StockValue> merged;
    for (StockValue &value : values) {
        if (!merged.empty() && merged.back().ohms == value.ohms) {
            Fold(merged.back(), std::move(value));
            continue;
        }
        merged.push_back(std::move(value));
    }
    return merged;
}

// A value with the default tolerance on its lines that give none: the line without one wins
// when the default is tighter, or as tight and named first.
void TakeDefault(StockValue &value, double tolerance) {
    if (!value.tolerance) {
        value.tolerance = tolerance;
        return;
    }
    if (const std::optional<StockMention> without = std::exchange(value.withoutTolerance, {})) {
        if (tolerance < *value.tolerance ||
            (tolerance == *value.tolerance && without->line < value.line)) {
            value.tolerance = tolerance;
            value.line = without->line;
            value.text = without->text;
        }
    }
}

std::string PathText(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string ReadBytes(const std::filesystem::path &path, std::string_view source,
                      bool regularOnly) {
    detail::FileBytes read = detail::ReadFileBytes(path, StockListMaxBytes, regularOnly);
    if (read.fault == detail::FileFault::TooLarge) {
        CheckSize(read.bytes, source); // refuses before the rest is read
    }
    if (read.fault != detail::FileFault::None) {
        Refuse(StockFault::Unreadable, {source, 0}, {}, detail::FileFaultText(read));
    }
    return std::move(read.bytes);
}

[[noreturn]] void RefuseMissingTolerance(const StockList &list, const StockValue &value) {
    Refuse(StockFault::MissingTolerance, {list.source, value.line}, value.text,
           Quoted(value.text) +
               (list.form == StockForm::Csv
                    ? " has no tolerance: expected one in a tolerance column, or a default "
                      "tolerance for the list"
                    : " has no tolerance: expected one after a comma, such as 4K7, 1%, or a "
                      "default tolerance for the list"));
}

// The value without a tolerance that the list names first, if any.
const StockValue *FirstWithoutTolerance(const StockList &list) {
    const StockValue *first = nullptr;
    for (const StockValue &value : list.values) {
        if (!value.tolerance && (first == nullptr || value.line < first->line)) {
            first = &value;
        }
    }
    return first;
}

// The refusals of SeriesValues, in its words: a range cuts a list as it cuts a series.
void ValidateRange(Interval range) {
    if (!std::isfinite(range.min) || !std::isfinite(range.max)) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::NotFinite,
                               "a resistance range needs finite ends");
    }
    if (range.min > range.max) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::Inverted,
                               "a resistance range must not end below its start");
    }
    if (range.min < LowestResistance || range.max > HighestResistance) {
        throw DesignInputError(DesignInput::ResistanceRange, InputFault::OutOfBounds,
                               "a resistance range must lie between 1 mΩ and 1 TΩ");
    }
}

} // namespace

StockList ReadStockList(std::string_view text, std::string_view source) {
    CheckSize(text, source);
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    StockList list{std::string(source), IsCsv(text) ? StockForm::Csv : StockForm::Lines, {}};
    std::vector<StockValue> values;
    if (list.form == StockForm::Csv) {
        ReadCsv(text, source, values);
    } else {
        ReadLines(text, source, values);
    }
    if (values.empty()) {
        Refuse(StockFault::Empty, {source, 0}, {},
               list.form == StockForm::Csv
                   ? "holds no values: expected rows of values below the CSV header"
                   : "holds no values: expected one resistance a line, such as 4K7 or 4K7, 1% "
                     "(comments and blank lines do not count)");
    }
    list.values = Merged(std::move(values));
    return list;
}

StockList ReadStockFile(const std::filesystem::path &path, bool regularOnly) {
    const std::string source = PathText(path);
    return ReadStockList(ReadBytes(path, source, regularOnly), source);
}

StockList CutToRange(const StockList &list, Interval range) {
    ValidateRange(range);
    const auto begin = std::ranges::lower_bound(list.values, range.min, {}, &StockValue::ohms);
    const auto end =
        std::upper_bound(begin, list.values.end(), range.max,
                         [](double bound, const StockValue &value) { return bound < value.ohms; });
    return {list.source, list.form, {begin, end}};
}

StockList WithDefaultTolerance(StockList list, std::optional<double> tolerance, DesignInput input) {
    if (!tolerance) {
        if (const StockValue *missing = FirstWithoutTolerance(list)) {
            RefuseMissingTolerance(list, *missing);
        }
        return list;
    }
    if (!(*tolerance >= 0.0 && *tolerance < 1.0)) {
        throw DesignInputError(input, InputFault::OutOfBounds,
                               "the default tolerance of a stock list must be at least 0 and "
                               "below 1");
    }
    for (StockValue &value : list.values) {
        TakeDefault(value, *tolerance);
    }
    return list;
}

std::vector<double> ResistancesOf(const StockList &list) {
    std::vector<double> ohms;
    ohms.reserve(list.values.size());
    std::ranges::transform(list.values, std::back_inserter(ohms), &StockValue::ohms);
    return ohms;
}

std::vector<double> TolerancesOf(const StockList &list) {
    if (const StockValue *missing = FirstWithoutTolerance(list)) {
        RefuseMissingTolerance(list, *missing);
    }
    std::vector<double> tolerances;
    tolerances.reserve(list.values.size());
    for (const StockValue &value : list.values) {
        tolerances.push_back(*value.tolerance);
    }
    return tolerances;
}

} // namespace resivo
