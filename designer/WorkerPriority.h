#pragma once

namespace resivo {

// Lowers the calling thread's scheduling priority below the window's, for a thread that
// computes on the window's behalf. On Linux the threads it starts inherit the priority, so
// the engine's search threads give way to the window's thread whenever it has work, and the
// window keeps turning while every core searches. Elsewhere it does nothing.
void LowerThisThreadsPriority();

} // namespace resivo
