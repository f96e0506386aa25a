#pragma once

#include "inputs/DesignReading.h"
#include "inputs/InputTexts.h"

#include <span>

namespace CLI {
class App;
} // namespace CLI

namespace resivo {

// The texts of the command's options and arguments that the command line gave, by key: all
// that the reading of the inputs is told. An option's default is the reading's own.
InputTexts GivenTexts(const CLI::App &command);

// Tells the parser which of the command's options need another, as the reading has them, so that
// it refuses them before any text is read and the help says so.
void DeclareNeeds(CLI::App &command, std::span<const NeededInput> needs);

} // namespace resivo
