#pragma once

#include <exception>
#include <string>

namespace resivo {

// Common base of every error the calculation raises, so that the user interface can show any
// of them the same way: by its message alone.
class Error : public std::exception {
public:
    explicit Error(std::string message);

    const char *what() const noexcept override;

private:
    std::string message_;
};

} // namespace resivo
