#include "calc/ConversionError.h"

namespace resivo {

namespace {

std::string NotAValidNumberMessage(std::string_view refusedText) {
    std::string message;
    message.reserve(refusedText.size() + 40);
    message += '\'';
    message += refusedText;
    message += "' is not a valid floating point value";
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view refusedText)
    : Error(NotAValidNumberMessage(refusedText))
    , refusedText_(refusedText) {}

} // namespace resivo
