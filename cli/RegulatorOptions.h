#pragma once

#include "design/RegulatorLibrary.h"

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// --regulator NAME, a preset of the library, and --regulators FILE, the user's own entries on
// top of the built-in ones and of the file in the user's configuration folder.
class RegulatorOptions {
public:
    RegulatorOptions() = default;
    RegulatorOptions(const RegulatorOptions &) = delete;
    RegulatorOptions &operator=(const RegulatorOptions &) = delete;

    // --regulators FILE always; --regulator NAME when `withName`, and --regulators then needs it.
    void AddTo(CLI::App &command, bool withName);

    // Whether --regulator was given.
    bool Chosen() const;
    const std::string &Name() const noexcept { return name_; }

    // The built-in library, the user's file when present, then each --regulators FILE. A file
    // that is no regulator file raises RegulatorFileError (bad data).
    RegulatorLibrary Library() const;

    // The regulator `name` names in `library`; an unknown one raises UsageError offering the
    // closest names.
    static const Regulator &Named(const RegulatorLibrary &library, const std::string &name,
                                  std::string_view option);

    // The entry --regulator names.
    Regulator Preset() const;

    // The files read besides the built-in library, as JSON's inputs show them.
    std::vector<std::string> FileTexts() const;

private:
    std::vector<std::filesystem::path> Files() const;

    std::string name_;
    std::vector<std::string> files_;
    CLI::Option *nameOption_ = nullptr;
};

} // namespace resivo
