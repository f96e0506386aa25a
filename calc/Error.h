#pragma once

#include <exception>
#include <string>

namespace resivo {

// Common base of every error the calculation raises, so that the user interface can show any
// of them the same way: by its message alone.
class Error : public std::exception {
public:
    explicit Error(std::string message);

    // A C string ends at the first NUL, which a user's text may hold: pass a message on by
    // Text() or MessageOf, never through what().
    const char *what() const noexcept override;
    const std::string &Text() const noexcept { return message_; }

private:
    std::string message_;
};

// The whole message of any exception: an Error's text, else what().
std::string MessageOf(const std::exception &error);

} // namespace resivo
