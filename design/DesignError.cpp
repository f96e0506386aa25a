#include "design/DesignError.h"

#include <utility>

namespace resivo {

namespace {

std::string RefusalMessage(std::string_view refusedText, std::string_view expected) {
    std::string message;
    message.reserve(refusedText.size() + expected.size() + 16);
    message += '\'';
    message += refusedText;
    message += "' is not ";
    message += expected;
    return message;
}

} // namespace

ValueTextError::ValueTextError(std::string_view refusedText, std::string_view expected)
    : Error(RefusalMessage(refusedText, expected))
    , refusedText_(refusedText)
    , expected_(expected) {}

DesignInputError::DesignInputError(DesignInput input, InputFault fault, std::string message)
    : Error(std::move(message))
    , input_(input)
    , fault_(fault) {}

} // namespace resivo
