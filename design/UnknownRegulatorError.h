#pragma once

#include "calc/Error.h"

#include <string>
#include <vector>

namespace resivo {

// A name that is no regulator of the library, with the library's closest names (nearest first;
// none when nothing is near), which the message offers.
class UnknownRegulatorError : public Error {
public:
    UnknownRegulatorError(std::string name, std::vector<std::string> closest);

    const std::string &Name() const noexcept { return name_; }
    const std::vector<std::string> &Closest() const noexcept { return closest_; }

private:
    std::string name_;
    std::vector<std::string> closest_;
};

} // namespace resivo
