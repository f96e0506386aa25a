#pragma once

#include <string_view>

namespace resivo::detail {

// The text of design/data/regulators.json, compiled in by the build (EmbedText.cmake), so the
// program needs no data file beside it.
std::string_view BuiltInRegulatorsText();

} // namespace resivo::detail
