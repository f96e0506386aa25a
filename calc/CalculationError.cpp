#include "calc/CalculationError.h"

#include <array>
#include <string>

namespace resivo {

namespace {

// Indexed by CalculationError::Kind.
constexpr std::array<std::string_view, 3> KindMessages{
    "Floating point division by zero",
    "Invalid floating point operation",
    "Floating point overflow",
};

} // namespace

CalculationError::CalculationError(Kind kind)
    : Error(std::string(MessageOf(kind)))
    , kind_(kind) {}

std::string_view CalculationError::MessageOf(Kind kind) noexcept {
    return KindMessages[static_cast<std::size_t>(kind)];
}

} // namespace resivo
