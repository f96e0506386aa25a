#include "records/NumberText.h"

#include <charconv>

namespace resivo {

void AppendShortest(std::string &out, double value) {
    char digits[32]; // the longest shortest form, "-2.2250738585072014e-308", has 24
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace resivo
