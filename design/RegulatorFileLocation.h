#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace resivo {

// How a desktop names its users' configuration folder.
enum class ConfigConvention : bool {
    Xdg,     // $XDG_CONFIG_HOME, else $HOME/.config
    Windows, // %APPDATA%
};

// An environment variable's value, or nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::filesystem::path>(std::string_view)>;

// Where the user's own regulators live: <configuration folder>/resivo/regulators.json, or
// nothing when the environment names no folder. A relative $XDG_CONFIG_HOME is ignored, as the
// XDG base directory rules say. Whether the file exists is the caller's to check.
std::optional<std::filesystem::path> UserRegulatorFile(ConfigConvention convention,
                                                       const EnvironmentLookup &environment);

// The same for this system's convention and the process's environment.
std::optional<std::filesystem::path> UserRegulatorFile();

} // namespace resivo
