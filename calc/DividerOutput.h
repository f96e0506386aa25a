#pragma once

#include "calc/CheckedMath.h"

namespace resivo {

// The divider's output, written once for every caller: the main window's calculation, its
// search's table of gains, and the design engine's pairs and Monte Carlo draws. It is a template
// over the arithmetic, so that one text serves both a checked step and a plain loop: with
// CheckedArithmetic every step raises CalculationError on a result that is not finite; with
// PlainArithmetic nothing is checked and the caller tests the result (a loop of many outputs
// once at its end). Both take the same operations in the same order, so they give the same
// double whenever it is finite.

struct CheckedArithmetic {
    static double Add(double a, double b) { return CheckedAdd(a, b); }
    static double Multiply(double a, double b) { return CheckedMultiply(a, b); }
    static double Divide(double a, double b) { return CheckedDivide(a, b); }
};

struct PlainArithmetic {
    static double Add(double a, double b) { return a + b; }
    static double Multiply(double a, double b) { return a * b; }
    static double Divide(double a, double b) { return a / b; }
};

// gain ÷ reference + 1, the factor the reference is multiplied by: the leg that carries the
// gain (R1 with the reference across R2) over the leg the reference sits across.
template <typename Arithmetic>
inline double DividerGain(double gain, double reference) {
    return Arithmetic::Add(Arithmetic::Divide(gain, reference), 1.0);
}

// (gain ÷ reference + 1) × vref.
template <typename Arithmetic>
inline double DividerOutput(double gain, double reference, double vref) {
    return Arithmetic::Multiply(DividerGain<Arithmetic>(gain, reference), vref);
}

// (gain ÷ reference + 1) × vref + ipin × gain, with the pin current through the gain leg. With
// no pin current it is the very double of the form above: adding 0 changes nothing.
template <typename Arithmetic>
inline double DividerOutput(double gain, double reference, double vref, double ipin) {
    return Arithmetic::Add(DividerOutput<Arithmetic>(gain, reference, vref),
                           Arithmetic::Multiply(ipin, gain));
}

} // namespace resivo
