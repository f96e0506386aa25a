#include "design/RegulatorFileLocation.h"

#include <cstdlib>
#include <string>

namespace resivo {

namespace {

constexpr std::string_view FolderName = "resivo";
constexpr std::string_view FileName = "regulators.json";

std::optional<std::filesystem::path> ConfigFolder(ConfigConvention convention,
                                                  const EnvironmentLookup &environment) {
    if (convention == ConfigConvention::Windows) {
        return environment("APPDATA");
    }
    if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && xdg->is_absolute()) {
        return xdg;
    }
    if (const auto home = environment("HOME")) {
        return *home / ".config";
    }
    return std::nullopt;
}

// Windows keeps the environment in UTF-16; reading it narrow would lose a user name outside
// the code page.
std::optional<std::filesystem::path> ProcessVariable(std::string_view name) {
#ifdef _WIN32
    const std::wstring wide(name.begin(), name.end()); // the names asked for are ASCII
    const wchar_t *value = _wgetenv(wide.c_str());
#else
    const char *value = std::getenv(std::string(name).c_str());
#endif
    if (value == nullptr || *value == 0) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

std::optional<std::filesystem::path> UserRegulatorFile(ConfigConvention convention,
                                                       const EnvironmentLookup &environment) {
    const std::optional<std::filesystem::path> folder = ConfigFolder(convention, environment);
    if (!folder) {
        return std::nullopt;
    }
    return *folder / FolderName / FileName;
}

std::optional<std::filesystem::path> UserRegulatorFile() {
#ifdef _WIN32
    constexpr ConfigConvention convention = ConfigConvention::Windows;
#else
    constexpr ConfigConvention convention = ConfigConvention::Xdg;
#endif
    return UserRegulatorFile(convention, ProcessVariable);
}

} // namespace resivo
