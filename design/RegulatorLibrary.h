#pragma once

#include "design/Regulator.h"
#include "design/RegulatorFileError.h"
#include "design/RegulatorFileLocation.h"
#include "design/UnknownRegulatorError.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace resivo {

// The most a regulator file may hold, as a stock list: thousands of entries fit many times over,
// and a wrong file (a device, a log) is refused before it fills the memory.
inline constexpr std::size_t RegulatorFileMaxBytes = 16u << 20; // 16 MiB

// Regulators and references by name: the library built into the program, the user's own file
// and any further files, all in one JSON format (see design/data/regulators.json):
//
//   {"version": 1, "regulators": [{"name": "LM317", "topology": "adjust",
//     "vref": {"min": 1.2, "typ": 1.25, "max": 1.3},
//     "ipin": {"min": null, "typ": 50e-6, "max": 100e-6},
//     "source": {"title": …, "maker": …, "document": …, "revision": …, "table": …},
//     "note": …}]}
//
// Volts and amperes as JSON numbers; "version" and "note" may be left out; a pin-current limit
// the data sheet does not give is null; every other field is required and no other is allowed.
// Names are matched in any letter case. An entry of a later file replaces an earlier one of the
// same name (so a user can correct a built-in entry); one file may not name a regulator twice.
class RegulatorLibrary {
public:
    static constexpr std::string_view BuiltInOrigin = "built-in";

    // No regulators.
    RegulatorLibrary() = default;

    // The library built into the program.
    static const RegulatorLibrary &BuiltIn();

    // The built-in library, then the user's file (UserRegulatorFile) when it exists, then each
    // of `files` in order: what a program offers its user. Raises RegulatorFileError.
    static RegulatorLibrary ForUser(std::span<const std::filesystem::path> files);

    // Adds the regulators of a file's text, `origin` naming the file in refusals and in each
    // entry. Raises RegulatorFileError for the first fault and then adds nothing.
    void Add(std::string_view text, const std::string &origin);

    // Reads and adds a file; one that cannot be read or holds more than RegulatorFileMaxBytes
    // raises RegulatorFileError as well. With `regularOnly` a FIFO or device is refused before
    // it is opened (a file read unasked, where a FIFO without a writer would block); without
    // it a pipe named on the command line is read like a file.
    void AddFile(const std::filesystem::path &path, bool regularOnly = false);

    // In the library's order: the built-in entries as listed, then each file's new names.
    const std::vector<Regulator> &Entries() const noexcept { return entries_; }

    // The entry of that name in any letter case, or nullptr.
    const Regulator *Find(std::string_view name) const;

    // The entry of that name; an unknown name raises UnknownRegulatorError with ClosestNames.
    const Regulator &Named(std::string_view name) const;

    // Up to `count` names nearest to `name` by edit distance (ignoring letter case), nearest
    // first and alphabetical among equals; names too far to be a slip of the keys are left out.
    std::vector<std::string> ClosestNames(std::string_view name, std::size_t count = 3) const;

private:
    std::vector<Regulator> entries_;
    std::map<std::string, std::size_t, std::less<>> byName_; // folded name to its entry
};

// The text of a path as a user reads it (UTF-8 on every system), for messages and origins.
std::string PathText(const std::filesystem::path &path);

} // namespace resivo
