#pragma once

#include "calc/Error.h"

#include <cstdint>
#include <string_view>

namespace resivo {

// An arithmetic step that would have produced an infinite or undefined double. Raising it
// instead keeps such values out of every field and record.
class CalculationError : public Error {
public:
    enum class Kind : std::uint8_t { DivisionByZero, InvalidOperation, Overflow };

    explicit CalculationError(Kind kind);

    Kind GetKind() const noexcept { return kind_; }

    static std::string_view MessageOf(Kind kind) noexcept;

private:
    Kind kind_;
};

} // namespace resivo
