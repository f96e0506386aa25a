#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace resivo::detail {

// Why a file's bytes could not be had.
enum class FileFault {
    None,
    Missing,    // there is no such file
    Directory,  // a folder, not a file
    NotRegular, // a FIFO, socket or device, where regular files are asked for
    Unopenable, // it cannot be opened (permissions, …)
    ReadFailed, // the system failed a read before the end (an I/O error, /proc/self/mem)
    TooLarge,   // more than the cap; reading stops just beyond it
};

struct FileBytes {
    std::string bytes;
    FileFault fault = FileFault::None;
    int error = 0; // errno of a failed open or read
};

// Reads a whole file, but never more than `cap` bytes and one: a device that never ends
// (/dev/urandom) or a huge sparse file costs at most the cap. With `regularOnly` anything but a
// regular file is refused before it is opened, so a FIFO without a writer cannot block the
// caller; without it a pipe (`<(cat list)`, /dev/stdin) is read like a file.
FileBytes ReadFileBytes(const std::filesystem::path &path, std::size_t cap, bool regularOnly);

// The words for a fault other than TooLarge ("cannot be read: there is no such file").
std::string FileFaultText(const FileBytes &read);

} // namespace resivo::detail
