#pragma once

namespace resivo {

// Swings the main window's top edge up and down along a sine around its start position.
class WindowBob {
public:
    // The Top for this tick; advances the phase, which nothing ever resets.
    int NextTop();

private:
    double BobPhase = 0.0; // radians
};

} // namespace resivo
