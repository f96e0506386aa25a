#pragma once

// The counts resivo-cli's options and the designer window's fields take, held once so that
// both refuse the same counts in the same words.

#include <cstddef>

namespace resivo {

// What a search without a window keeps unless a top is given: it ranks every pair.
inline constexpr std::size_t TopWithoutWindow = 10;

} // namespace resivo
