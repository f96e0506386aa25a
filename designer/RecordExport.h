#pragma once

#include "designer/DesignReading.h"

#include <string>
#include <vector>

namespace resivo {

// The records of a search written by the record writers resivo-cli writes with, so an export
// is byte for byte what resivo-cli writes for the same inputs.
class RecordExport {
public:
    static std::string Csv(const DesignPlan &plan, const std::vector<DesignRecord> &records);
    static std::string Json(const DesignPlan &plan, const std::vector<DesignRecord> &records);
};

} // namespace resivo
