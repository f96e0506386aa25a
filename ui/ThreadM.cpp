#include "ui/ThreadM.h"

#include "calc/ResistorCombinationList.h"
#include "ui/ResultLine.h"
#include "ui/Unit1.h"

#include <cstdint>
#include <string>

namespace resivo {

ThreadM::ThreadM(TForm1 &form)
    : form_(form) {
    // Qt gives the thread its object name for debuggers and tools when it starts.
    setObjectName(QStringLiteral("PrintR"));
    start();
}

// The base class waits for the thread; it must have ended before this part of the object goes.
ThreadM::~ThreadM() {
    TerminateAndWaitDroppingUpdates();
}

void ThreadM::Execute() {
    Synchronize([this] { form_.ListingStarted(); });
    for (std::uint32_t position = 0;; ++position) {
        if (Terminated()) {
            break;
        }
        // Read afresh before every line: a press on the button empties the list to end us.
        if (position >= CombinationList.count.load(std::memory_order_acquire)) {
            break;
        }
        const std::string line = ResultLine(CombinationList.records[position]);
        Synchronize([this, &line] { form_.AppendListingLine(line); });
    }
    Synchronize([this] { form_.ListingEnded(); });
}

} // namespace resivo
