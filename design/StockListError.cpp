#include "design/StockListError.h"

namespace resivo {

namespace {

std::string LocatedMessage(std::string_view source, std::size_t line, std::string_view detail) {
    std::string message(source);
    if (line > 0) {
        message += ':';
        message += std::to_string(line);
    }
    message += ": ";
    message += detail;
    return message;
}

} // namespace

StockListError::StockListError(StockFault fault, std::string_view source, std::size_t line,
                               std::string_view refusedText, std::string_view detail)
    : Error(LocatedMessage(source, line, detail))
    , fault_(fault)
    , source_(source)
    , line_(line)
    , refusedText_(refusedText) {}

} // namespace resivo
