#include "records/StringOutput.h"

#include <utility>

namespace resivo {

void StringOutput::Write(std::string_view text) {
    text_ += text;
}

std::string StringOutput::Take() noexcept {
    return std::exchange(text_, {});
}

} // namespace resivo
