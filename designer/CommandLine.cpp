#include "designer/CommandLine.h"

#include "designer/DesignReading.h"
#include "designer/RegulatorPresets.h"

#include <array>

namespace resivo {

namespace {

// The inputs a regulator preset fills, a range's two ends together: an option replaces the one
// figure it names, and a range's ends come as a pair.
constexpr std::array<std::array<InputKey, 2>, 6> PresetFigures{{
    {InputKey::Topology, InputKey::Topology},
    {InputKey::Vref, InputKey::Vref},
    {InputKey::VrefMin, InputKey::VrefMax},
    {InputKey::VrefTol, InputKey::VrefTol},
    {InputKey::Ipin, InputKey::Ipin},
    {InputKey::IpinMin, InputKey::IpinMax},
}};

// The preset by its name, and only the figures an edit has changed since the preset filled
// them: resivo-cli lets an option replace the one figure it names and keeps the rest. Where the
// pin current's range is left empty, the typical value alone is said, or the preset would keep
// its range.
void NamePreset(const DesignTexts &texts, const Regulator &preset, InputTexts &given) {
    DesignTexts filled = texts;
    RegulatorPresets::Fill(preset, filled);
    const InputTexts presets = GivenTexts(filled);
    const auto unchanged = [&](InputKey key) {
        return given.Given(key) && presets.Given(key) && given.Text(key) == presets.Text(key);
    };
    for (const auto &figure : PresetFigures) {
        if (unchanged(figure[0]) && unchanged(figure[1])) {
            given.Forget(figure[0]);
            given.Forget(figure[1]);
        }
    }
    if (texts.pinCurrentMin.find_first_not_of(' ') == std::string::npos &&
        texts.pinCurrentMax.find_first_not_of(' ') == std::string::npos) {
        given.Give(InputKey::IpinMin, texts.pinCurrent);
        given.Give(InputKey::IpinMax, texts.pinCurrent);
    }
    given.Give(InputKey::Regulator, preset.name);
}

std::string ShellQuoted(const std::string &argument) {
    const bool plain =
        !argument.empty() &&
        argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "0123456789.,_+-=/:%") == std::string::npos;
    if (plain) {
        return argument;
    }
    std::string quoted = "'";
    for (const char character : argument) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

} // namespace

// The very texts the window's reading takes, so the command reads the design as the window does.
std::vector<std::string> CommandLine::Arguments(const DesignTexts &texts) {
    InputTexts given = GivenTexts(texts);
    const Regulator *preset = RegulatorPresets::Shared().Find(texts.regulator);
    if (preset != nullptr && texts.topology != Topology::Divider) {
        NamePreset(texts, *preset, given);
    }
    std::vector<std::string> arguments{"search"};
    const std::vector<std::string> options = given.Arguments();
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

std::string CommandLine::Text(const DesignTexts &texts) {
    std::string text = "resivo-cli";
    for (const std::string &argument : Arguments(texts)) {
        text += ' ';
        text += ShellQuoted(argument);
    }
    return text;
}

} // namespace resivo
