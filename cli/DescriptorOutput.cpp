#include "cli/DescriptorOutput.h"

#include "cli/CliError.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace resivo {

namespace {

// Writes what it can; returns 0 or the errno of the failure.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
#ifdef _WIN32
        const int written = _write(descriptor, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
#endif
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno == 0 ? EIO : errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

std::chrono::steady_clock::time_point DescriptorOutput::CoarseNow() {
#ifdef CLOCK_MONOTONIC_COARSE
    // the clock the steady clock reads on Linux, at its tick
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
    }
#endif
    return std::chrono::steady_clock::now();
}

DescriptorOutput::DescriptorOutput(int descriptor, Flushing flushing, Clock clock)
    : descriptor_(descriptor)
    , flushing_(flushing)
    , clock_(clock)
    , lastFlush_(clock_()) {
#ifdef _WIN32
    // Text mode would turn each "\n" into "\r\n", also inside CSV's own "\r\n".
    _setmode(descriptor_, _O_BINARY);
#endif
    buffer_.reserve(ChunkSize + 4096);
}

void DescriptorOutput::Write(std::string_view text) {
    if (Failed()) {
        return;
    }
    buffer_ += text;
    if (buffer_.size() >= ChunkSize) {
        Flush();
    }
}

void DescriptorOutput::RecordDone() {
    if (flushing_ == Flushing::EveryRecord) {
        Flush();
        return;
    }
    // The clock at every record: a slow search's record, however few came before it, reaches
    // the reader as soon as it is known.
    FlushIfDue();
}

void DescriptorOutput::FlushIfDue() {
    // Nothing held leaves the time of the last flush alone, so that the next record after a
    // long gap still goes out at once.
    if (!buffer_.empty() && clock_() - lastFlush_ >= LongestHold) {
        Flush();
    }
}

void DescriptorOutput::Flush() {
    if (!Failed() && !buffer_.empty()) {
        failure_ = WriteAll(descriptor_, buffer_);
    }
    buffer_.clear();
    lastFlush_ = clock_();
}

bool DescriptorOutput::ReaderGone() const noexcept {
#ifdef _WIN32
    // The C runtime reports a pipe whose reader has closed as EINVAL.
    return failure_ == EPIPE || failure_ == EINVAL;
#else
    return failure_ == EPIPE;
#endif
}

void DescriptorOutput::Finish() {
    Flush();
    if (ReaderGone()) {
        throw BrokenPipeError();
    }
    if (Failed()) {
        throw OutputError(std::string("standard output: ") + std::strerror(failure_));
    }
}

} // namespace resivo
