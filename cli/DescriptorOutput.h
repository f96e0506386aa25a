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

    DescriptorOutput(int descriptor, Flushing flushing);

    void Write(std::string_view text) override;
    // Called after each record: a terminal sees each at once; a pipe gets full chunks, or what
    // there is after a while, so a slow search still shows its records.
    void RecordDone() override;
    void Flush() override;
    bool Failed() const noexcept override { return failure_ != 0; }
    bool ReaderGone() const noexcept;
    // Flushes and raises OutputError on a failed write, BrokenPipeError when the reader left.
    void Finish();

private:
    static constexpr std::size_t ChunkSize = 1 << 16;
    static constexpr unsigned RecordsBetweenClockLooks = 64;
    static constexpr std::chrono::milliseconds LongestHold{200};

    int descriptor_;
    Flushing flushing_;
    std::string buffer_;
    int failure_ = 0; // errno of the failed write
    unsigned recordsSinceClockLook_ = 0;
    std::chrono::steady_clock::time_point lastFlush_;
};

} // namespace resivo
