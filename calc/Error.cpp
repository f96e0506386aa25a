#include "calc/Error.h"

#include <utility>

namespace resivo {

Error::Error(std::string message)
    : message_(std::move(message)) {}

const char *Error::what() const noexcept {
    return message_.c_str();
}

std::string MessageOf(const std::exception &error) {
    if (const auto *own = dynamic_cast<const Error *>(&error)) {
        return own->Text();
    }
    return error.what();
}

} // namespace resivo
