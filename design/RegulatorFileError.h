#pragma once

#include "calc/Error.h"

#include <string>

namespace resivo {

// A regulator file that cannot be read, is no JSON, or holds an entry that is no regulator. The
// message leads with the file and the entry ("regulators.json: entry 3 ('LM317X'): vref.min:
// 1.3 lies above vref.typ (1.25)"), so the user knows what to mend.
class RegulatorFileError : public Error {
public:
    RegulatorFileError(std::string origin, const std::string &message);

    const std::string &Origin() const noexcept { return origin_; }

private:
    std::string origin_;
};

} // namespace resivo
