#pragma once

#include <string>
#include <string_view>

namespace resivo {

// A text of the user's as a message shows it: control characters escaped ("\n", "\t", "\r",
// "\x1b"; C1 controls "\u009b"; a byte that is no part of UTF-8 "\xff"), so a message stays one
// line and no escape sequence reaches the terminal. Everything else, a backslash too, is kept,
// so escaping an escaped text changes nothing.
std::string Escaped(std::string_view text);

// The text escaped and between single quotes: how every message names what the user typed.
std::string Quoted(std::string_view text);

} // namespace resivo
