#pragma once

#include "designer/DesignTexts.h"

#include <string>
#include <vector>

namespace resivo {

// The resivo-cli command that searches what the designer searches, from the texts as typed, so
// that the command reads every value as the window does.
class CommandLine {
public:
    // "search", "--vout", "3.3", …: the arguments after the program's name.
    static std::vector<std::string> Arguments(const DesignTexts &texts);
    // The whole command for a POSIX shell, each argument quoted where it needs it.
    static std::string Text(const DesignTexts &texts);
};

} // namespace resivo
