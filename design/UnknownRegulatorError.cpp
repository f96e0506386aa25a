#include "design/UnknownRegulatorError.h"

#include <utility>

namespace resivo {

namespace {

std::string MessageOf(const std::string &name, const std::vector<std::string> &closest) {
    std::string message = "'" + name + "' is no regulator of the library";
    for (std::size_t index = 0; index < closest.size(); ++index) {
        message += index == 0 ? ": did you mean " : (index + 1 == closest.size() ? " or " : ", ");
        message += closest[index];
    }
    return message + (closest.empty() ? "" : "?");
}

} // namespace

UnknownRegulatorError::UnknownRegulatorError(std::string name, std::vector<std::string> closest)
    : Error(MessageOf(name, closest))
    , name_(std::move(name))
    , closest_(std::move(closest)) {}

} // namespace resivo
