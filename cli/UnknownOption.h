#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace CLI {
class App;
} // namespace CLI

namespace resivo {

// The parser would report a missing required option before an unknown one ("--vre 0.8" as
// "--vref is required"), so the arguments are looked over first: the first long option that
// `command` does not know, named, with the known ones closest to it. Nothing when every long
// option is known. Arguments after "--" are no options.
std::optional<std::string> UnknownOptionMessage(const CLI::App &command,
                                                std::span<const std::string_view> arguments);

} // namespace resivo
