#pragma once

#include "calc/Error.h"

#include <string>
#include <string_view>

namespace resivo {

// A text that is no number. The message names the refused text exactly as it was given,
// spaces included, so the user sees which part of the field was not understood.
class ConversionError : public Error {
public:
    explicit ConversionError(std::string_view refusedText);

    const std::string &RefusedText() const noexcept { return refusedText_; }

private:
    std::string refusedText_;
};

} // namespace resivo
