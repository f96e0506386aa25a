#pragma once

#include "calc/Error.h"
#include "inputs/InputKey.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace resivo {

// What a refusal of the inputs is to the user: a text that makes no value or no design (bad
// data), or inputs that ask for something that cannot be done as given (a wrong use).
enum class RefusalKind : bool { Data, Usage };

// Which end of a range of two values a refusal concerns, for a front end that shows each end
// in a field of its own.
enum class RangeEnd : std::uint8_t { Whole, Low, High };

// An input named inside a refusal's words ("give {--tol} PCT"): each front end names it in its
// own terms. `detail` follows the option's name on the command line alone ("PCT").
std::string Ref(InputKey key, std::string_view detail = {});

// How a front end names an input: resivo-cli by its option, a window by its field's label.
using KeyNamer = std::function<std::string(InputKey key, std::string_view detail)>;

// resivo-cli's naming: "--tol PCT".
std::string OptionNamer(InputKey key, std::string_view detail);

// Words with their Refs named by `namer`.
std::string Worded(std::string_view words, const KeyNamer &namer);

// A refusal of the inputs, keyed by the inputs it comes from so that a front end can point at
// them, and worded with Refs so that it names them in the front end's terms. A refusal of bad
// data reads "subject: reason", the subject naming the inputs (and sometimes their texts); a
// wrong use has no subject. what() is the wording resivo-cli prints.
class InputError : public Error {
public:
    InputError(std::vector<InputKey> keys, std::string reason, RangeEnd end = RangeEnd::Whole);
    InputError(RefusalKind kind, std::vector<InputKey> keys, std::string subject,
               std::string reason, RangeEnd end = RangeEnd::Whole);

    // A wrong use of the inputs: `reason` alone, naming what it concerns with Refs.
    static InputError Usage(std::vector<InputKey> keys, std::string reason);

    RefusalKind Kind() const noexcept { return kind_; }
    const std::vector<InputKey> &Keys() const noexcept { return keys_; }
    RangeEnd End() const noexcept { return end_; }
    // The words after the subject, in the front end's terms.
    std::string Reason(const KeyNamer &namer) const { return Worded(reason_, namer); }
    // The whole refusal in the front end's terms.
    std::string Message(const KeyNamer &namer) const;

    // The same refusal standing for `cause`, an error of a kind of its own (a stock list's, say)
    // that resivo-cli reports as it is, with its own exit status.
    InputError StandingFor(std::exception_ptr cause) const;
    // Throws the cause where there is one, else this refusal.
    [[noreturn]] void Raise() const;

private:
    RefusalKind kind_;
    std::vector<InputKey> keys_;
    std::string subject_;
    std::string reason_;
    RangeEnd end_;
    std::exception_ptr cause_;
};

} // namespace resivo
