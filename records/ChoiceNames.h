#pragma once

#include "design/design.h"

#include <string_view>

namespace resivo {

// The names the engine's choices go by wherever a user reads or types them: the JSON "inputs"
// and the command line's options ("feedback", "normal", "worst", "error").
std::string_view NameOf(Topology topology);
std::string_view NameOf(Distribution distribution);
std::string_view NameOf(Criterion criterion);
std::string_view NameOf(Ranking ranking);

} // namespace resivo
