#pragma once

#include <string_view>

namespace resivo {

// Where a record writer's text goes: standard output for the command line, a string for a
// window that exports to memory and saves the text in one step. A failed write is remembered
// rather than thrown, so a search feeding the writer can stop cleanly and the owner of the
// stream reports it once.
class OutputStream {
public:
    OutputStream() = default;
    virtual ~OutputStream();
    OutputStream(const OutputStream &) = delete;
    OutputStream &operator=(const OutputStream &) = delete;

    virtual void Write(std::string_view text) = 0;
    // Called after each complete record: a stream may pass what it holds on.
    virtual void RecordDone() {}
    // Called now and then while no record comes (a search's progress): a stream that holds
    // records for a while may pass them on when their time is up.
    virtual void FlushIfDue() {}
    // Passes on whatever is held.
    virtual void Flush() {}
    virtual bool Failed() const noexcept { return false; }
};

} // namespace resivo
