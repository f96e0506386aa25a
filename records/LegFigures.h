#pragma once

namespace resivo {

// R1 ∥ R2: the impedance the sense pin sees. 0 when either leg is 0 (a follower's R1); the
// reference leg is above zero in every divider, so the sum is.
double ParallelResistance(double r1, double r2);

// R1 + R2: what the divider draws its current through.
double TotalResistance(double r1, double r2);

} // namespace resivo
