#pragma once

#include "records/RecordWriter.h"

#include <span>
#include <string>
#include <vector>

namespace resivo {

// One record as a JSON object, keys in column order: the JSON and NDJSON writers' records.
// Each key is escaped once, with what comes before it, so a record costs its values alone.
// Numbers in base units as the shortest text that reads back to the same double; an empty cell
// is null.
class JsonRecord {
public:
    explicit JsonRecord(const std::vector<Column> &columns);

    void Append(std::string &out, std::span<const Cell> cells) const;

private:
    std::vector<std::string> keys_; // "{\"r1\":", ",\"r2\":", …
};

} // namespace resivo
