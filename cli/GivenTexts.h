#pragma once

#include "inputs/InputTexts.h"

namespace CLI {
class App;
} // namespace CLI

namespace resivo {

// The texts of the command's options and arguments that the command line gave, by key: all
// that the reading of the inputs is told. An option's default is the reading's own.
InputTexts GivenTexts(const CLI::App &command);

} // namespace resivo
