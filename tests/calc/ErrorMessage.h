#pragma once

#include "calc/Error.h"

#include <string>

namespace resivo::test {

// The message of the resivo::Error a call raises, or "" when it raises none, so that tables can
// hold the expected message beside the input.
template <typename Call>
std::string ErrorMessageOf(Call &&call) {
    try {
        call();
    } catch (const Error &error) {
        return error.what();
    }
    return {};
}

} // namespace resivo::test
