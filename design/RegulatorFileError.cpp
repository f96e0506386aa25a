#include "design/RegulatorFileError.h"

#include <utility>

namespace resivo {

RegulatorFileError::RegulatorFileError(std::string origin, const std::string &message,
                                       bool unreadable)
    : Error(origin + ": " + message)
    , origin_(std::move(origin))
    , unreadable_(unreadable) {}

} // namespace resivo
