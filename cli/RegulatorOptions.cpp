#include "cli/RegulatorOptions.h"

#include "cli/CliError.h"

#include <CLI/CLI.hpp>

namespace resivo {

void RegulatorOptions::AddTo(CLI::App &command, bool withName) {
    if (withName) {
        nameOption_ =
            command
                .add_option("--regulator", name_,
                            "Take topology, reference and pin current from this regulator "
                            "(\"resivo-cli regulators\" lists them); an option given as well "
                            "replaces the one figure it names")
                ->type_name("NAME");
    }
    CLI::Option *files =
        command
            .add_option("--regulators", files_,
                        "A JSON file of regulators of your own, on top of the built-in ones and "
                        "of resivo/regulators.json in your configuration folder (repeatable)")
            ->type_name("FILE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    if (nameOption_ != nullptr) {
        files->needs(nameOption_);
    }
}

bool RegulatorOptions::Chosen() const {
    return nameOption_ != nullptr && nameOption_->count() > 0;
}

std::vector<std::filesystem::path> RegulatorOptions::Files() const {
    return {files_.begin(), files_.end()};
}

RegulatorLibrary RegulatorOptions::Library() const {
    return RegulatorLibrary::ForUser(Files());
}

const Regulator &RegulatorOptions::Named(const RegulatorLibrary &library, const std::string &name,
                                         std::string_view option) {
    try {
        return library.Named(name);
    } catch (const UnknownRegulatorError &error) {
        throw UsageError(std::string(option) + ": " + MessageOf(error) +
                         " (\"resivo-cli regulators\" lists the library)");
    }
}

Regulator RegulatorOptions::Preset() const {
    return Named(Library(), name_, "--regulator");
}

std::vector<std::string> RegulatorOptions::FileTexts() const {
    std::vector<std::string> files;
    if (const std::optional<std::filesystem::path> user = UserRegulatorFile()) {
        std::error_code error;
        if (std::filesystem::exists(*user, error)) {
            files.push_back(PathText(*user));
        }
    }
    for (const std::filesystem::path &file : Files()) {
        files.push_back(PathText(file));
    }
    return files;
}

} // namespace resivo
