#include "cli/GivenTexts.h"

#include <CLI/CLI.hpp>

#include <string>

namespace resivo {

InputTexts GivenTexts(const CLI::App &command) {
    InputTexts texts;
    for (const CLI::Option *option : command.get_options()) {
        std::string name = option->get_name();
        if (name.starts_with("--")) {
            name.erase(0, 2);
        }
        const std::optional<InputKey> key = KeyNamed(name);
        // The last of an option given twice, as the parser keeps it.
        if (key && option->count() > 0 && !option->results().empty()) {
            texts.Give(*key, option->results().back());
        }
    }
    return texts;
}

void DeclareNeeds(CLI::App &command, std::span<const NeededInput> needs) {
    for (const auto &[given, needed] : needs) {
        CLI::Option *option = command.get_option_no_throw(OptionOf(given));
        CLI::Option *other = command.get_option_no_throw(OptionOf(needed));
        if (option != nullptr && other != nullptr) {
            option->needs(other);
        }
    }
}

} // namespace resivo
