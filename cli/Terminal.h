#pragma once

#include <cstddef>
#include <cstdint>

namespace resivo {

enum class StandardStream : std::uint8_t { Output, Error };

// True when the stream is a terminal (a console on Windows) rather than a file or a pipe: it
// picks the default format and whether a progress bar may be drawn.
bool IsTerminal(StandardStream stream);

// The columns of the terminal the stream writes to, or 0 when it is no terminal (or says no
// width).
std::size_t TerminalColumns(StandardStream stream);

// The file descriptor of the stream, for unbuffered writes.
int DescriptorOf(StandardStream stream);

// Puts standard output in binary mode where the system has a text mode (Windows), so that the
// help and the version, which go through std::cout, end their lines with "\n" as the data does
// (written in binary, see OutputStream) and as every other platform does.
void UseBinaryStandardOutput();

} // namespace resivo
