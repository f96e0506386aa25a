#include "design/detail/FileBytes.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace resivo::detail {

namespace {

// A path's own characters, which are wide on Windows.
std::FILE *Opened(const std::filesystem::path &path) {
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

FileFault StatusFault(const std::filesystem::path &path, bool regularOnly) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return FileFault::Missing;
    }
    if (std::filesystem::is_directory(status)) {
        return FileFault::Directory;
    }
    if (regularOnly && !std::filesystem::is_regular_file(status)) {
        return FileFault::NotRegular;
    }
    return FileFault::None;
}

} // namespace

FileBytes ReadFileBytes(const std::filesystem::path &path, std::size_t cap, bool regularOnly) {
    FileBytes read;
    read.fault = StatusFault(path, regularOnly);
    if (read.fault != FileFault::None) {
        return read;
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(Opened(path));
    if (!file) {
        read.fault = FileFault::Unopenable;
        read.error = errno;
        return read;
    }
    std::array<char, 1u << 16> buffer{};
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        read.bytes.append(buffer.data(), got);
        if (read.bytes.size() > cap) {
            read.fault = FileFault::TooLarge;
            return read;
        }
        if (got < buffer.size()) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        read.fault = FileFault::ReadFailed;
        read.error = errno;
    }
    return read;
}

std::string FileFaultText(const FileBytes &read) {
    const auto reason = [&] {
        return read.error != 0 ? ": " + std::generic_category().message(read.error) : "";
    };
    switch (read.fault) {
    case FileFault::Missing:
        return "cannot be read: there is no such file";
    case FileFault::Directory:
        return "cannot be read: it is a directory";
    case FileFault::NotRegular:
        return "cannot be read: it is no regular file (a FIFO, socket or device)";
    case FileFault::Unopenable:
        return "cannot be read: it cannot be opened" + reason();
    case FileFault::ReadFailed:
        return "cannot be read to its end" + reason();
    case FileFault::TooLarge:
    case FileFault::None:
        break;
    }
    return "cannot be read";
}

} // namespace resivo::detail
