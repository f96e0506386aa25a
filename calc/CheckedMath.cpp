#include "calc/CheckedMath.h"

#include "calc/CalculationError.h"

namespace resivo {

void RaiseForNonFinite(double result) {
    throw CalculationError(std::isnan(result) ? CalculationError::Kind::InvalidOperation
                                              : CalculationError::Kind::Overflow);
}

void RaiseForNonFiniteQuotient(double quotient, double divisor) {
    if (!std::isnan(quotient) && divisor == 0.0) {
        throw CalculationError(CalculationError::Kind::DivisionByZero);
    }
    RaiseForNonFinite(quotient);
}

} // namespace resivo
