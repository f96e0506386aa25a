#include "calc/Error.h"

#include <utility>

namespace resivo {

Error::Error(std::string message)
    : message_(std::move(message)) {}

const char *Error::what() const noexcept {
    return message_.c_str();
}

} // namespace resivo
