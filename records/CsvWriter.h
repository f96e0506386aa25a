#pragma once

#include "records/OutputStream.h"
#include "records/RecordWriter.h"

#include <string>

namespace resivo {

// RFC 4180: a header line of the column keys, CRLF line ends, numbers in base units as the
// shortest text that reads back to the same double, texts quoted where they hold a comma, a
// quote or a line break.
class CsvWriter : public RecordWriter {
public:
    CsvWriter(std::vector<Column> columns, OutputStream &out);

    void Begin() override;
    void Write(std::span<const Cell> cells) override;
    void End() override;

private:
    void AppendText(std::string_view text);
    void AppendNumber(double value);

    OutputStream &out_;
    std::string line_;
};

} // namespace resivo
