#include "design/RegulatorFileError.h"

#include <utility>

namespace resivo {

RegulatorFileError::RegulatorFileError(std::string origin, const std::string &message)
    : Error(origin + ": " + message)
    , origin_(std::move(origin)) {}

} // namespace resivo
