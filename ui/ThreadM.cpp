#include "ui/ThreadM.h"

#include "calc/ResistorCombinationList.h"
#include "ui/ResultLine.h"
#include "ui/Unit1.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace resivo {

ThreadM::ThreadM(TForm1 &form)
    : form_(form) {
    // Qt gives the thread its object name for debuggers and tools when it starts.
    setObjectName(QStringLiteral("PrintR"));
    Start();
}

// The base class waits for the thread; it must have ended before this part of the object goes.
ThreadM::~ThreadM() {
    TerminateAndWaitDroppingUpdates();
}

namespace {
// Enough to keep building through the memo's longest insertion, small enough to stay a few
// hundred kilobytes.
constexpr std::size_t MostLinesAhead = 2048;
} // namespace

// Records below a count once read stay as they are while we run: a new search waits for us.
bool ThreadM::BuildLineIfListed(std::uint32_t position, QString &line) {
    if (!Listed(position)) {
        return false;
    }
    // The line holds digits, letters and punctuation of ASCII only, so Latin-1 reads it right
    // and faster than UTF-8.
    const std::string text = ResultLine(CombinationList.records[position]);
    line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

bool ThreadM::Listed(std::uint32_t position) {
    return position < CombinationList.count.load(std::memory_order_acquire);
}

bool ThreadM::BuildNextLineAhead() {
    QString line;
    if (linesAhead_.size() >= MostLinesAhead || !BuildLineIfListed(nextToBuild_, line)) {
        return false;
    }
    linesAhead_.push_back(std::move(line));
    ++nextToBuild_;
    return true;
}

// Lines are built ahead while the user-interface thread is busy, but each is handed over on its
// own and only after the checks that come before every line; lines built for nothing are
// dropped with the worker.
void ThreadM::Execute() {
    Synchronize([this] { form_.ListingStarted(); });
    // Made once: the user-interface thread reads the step on every hand-over, and a step built
    // anew for each line would cross between the processors' caches twice more per line.
    QString line;
    const std::function<void()> appendLine = [this, &line] {
        form_.AppendListingLine(std::move(line));
    };
    const std::function<bool()> buildAhead = [this] {
        return BuildNextLineAhead();
    };
    for (std::uint32_t position = 0;; ++position) {
        if (Terminated()) {
            break;
        }
        // Read afresh before every line: a press on the button empties the list to end us.
        if (!Listed(position)) {
            break;
        }
        if (linesAhead_.empty() && !BuildNextLineAhead()) {
            break;
        }
        line = std::move(linesAhead_.front());
        linesAhead_.pop_front();
        Synchronize(appendLine, buildAhead);
    }
    Synchronize([this] { form_.ListingEnded(); });
}

} // namespace resivo
