#include "records/LegFigures.h"

namespace resivo {

double ParallelResistance(double r1, double r2) {
    const double total = r1 + r2;
    return total > 0.0 ? r1 * r2 / total : 0.0;
}

double TotalResistance(double r1, double r2) {
    return r1 + r2;
}

} // namespace resivo
