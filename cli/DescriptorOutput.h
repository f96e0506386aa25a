#pragma once

#include "records/OutputStream.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace resivo {

// Standard output, written in large binary chunks straight to its descriptor. A failed write is
// remembered rather than thrown, so a search feeding it can stop cleanly; Finish() then reports
// it. A reader that went away (a closed pipe) is told apart from other failures.
class DescriptorOutput : public OutputStream {
public:
    enum class Flushing : bool { Chunks, EveryRecord };
    using Clock = std::chrono::steady_clock::time_point (*)();

    // The steady clock as the system keeps it at its tick (a few milliseconds), read in a few
    // nanoseconds where the precise one takes tens: it is read at every record, and a hold of
    // LongestHold needs no finer time.
    static std::chrono::steady_clock::time_point CoarseNow();

    // clock: the time the holding of records is measured by; a test passes its own.
    DescriptorOutput(int descriptor, Flushing flushing, Clock clock = &CoarseNow);

    void Write(std::string_view text) override;
    // Called after each record: a terminal sees each at once; a pipe gets full chunks, and
    // everything held as soon as a record comes LongestHold or more after the last flush, so
    // a slow search still shows each record when it is known.
    void RecordDone() override;
    // What is held once LongestHold has passed since the last flush: a record that came soon
    // after a flush reaches a pipe when the search next reports progress, not only with the
    // next record or at the end.
    void FlushIfDue() override;
    void Flush() override;
    bool Failed() const noexcept override { return failure_ != 0; }
    bool ReaderGone() const noexcept;
    // Flushes and raises OutputError on a failed write, BrokenPipeError when the reader left.
    void Finish();

private:
    static constexpr std::size_t ChunkSize = 1 << 16;
    static constexpr std::chrono::milliseconds LongestHold{200};

    int descriptor_;
    Flushing flushing_;
    Clock clock_;
    std::string buffer_;
    int failure_ = 0; // errno of the failed write
    std::chrono::steady_clock::time_point lastFlush_;
};

} // namespace resivo
