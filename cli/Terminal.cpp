#include "cli/Terminal.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace resivo {

int DescriptorOf(StandardStream stream) {
    return stream == StandardStream::Output ? 1 : 2;
}

bool IsTerminal(StandardStream stream) {
#ifdef _WIN32
    return _isatty(DescriptorOf(stream)) != 0;
#else
    return isatty(DescriptorOf(stream)) != 0;
#endif
}

std::size_t TerminalColumns(StandardStream stream) {
    if (!IsTerminal(stream)) {
        return 0;
    }
#ifdef _WIN32
    const HANDLE console =
        GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(console, &info) == 0) {
        return 0;
    }
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
#else
    winsize size{};
    if (ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
#endif
}

void UseBinaryStandardOutput() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

} // namespace resivo
