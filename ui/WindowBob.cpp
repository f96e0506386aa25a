#include "ui/WindowBob.h"

#include <cmath>

namespace resivo {

namespace {

constexpr double CentreTop = 140.0; // the window's Top at start-up
constexpr double Amplitude = 50.0;
constexpr double PhaseStep = 0.1; // radians per tick

} // namespace

int WindowBob::NextTop() {
    // The value lies between 90 and 190, so the cast's truncation is its integer part.
    const int top = static_cast<int>(CentreTop + Amplitude * std::sin(BobPhase));
    BobPhase += PhaseStep;
    return top;
}

} // namespace resivo
