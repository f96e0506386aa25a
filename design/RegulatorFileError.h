#pragma once

#include "calc/Error.h"

#include <string>

namespace resivo {

// A regulator file that cannot be read, is no JSON, or holds an entry that is no regulator. The
// message leads with the file and the entry ("regulators.json: entry 3 ('LM317X'): vref.min:
// 1.3 lies above vref.typ (1.25)"), so the user knows what to mend.
class RegulatorFileError : public Error {
public:
    // `unreadable` for a file that is missing or cannot be read, as against one whose content is
    // at fault: a program reports them with different statuses.
    RegulatorFileError(std::string origin, const std::string &message, bool unreadable = false);

    const std::string &Origin() const noexcept { return origin_; }
    bool Unreadable() const noexcept { return unreadable_; }

private:
    std::string origin_;
    bool unreadable_ = false;
};

} // namespace resivo
