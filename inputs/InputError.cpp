/*
 * Builds refusals whose wording can change with the front end. Ref puts an input key into text as
 * a delimited reference, and Worded later replaces each reference through a KeyNamer. The
 * constructor words the text once with OptionNamer for the base Error, while Message words the
 * stored subject and reason again for another namer. An error can also carry a different
 * exception, which Raise throws in its place.
 */
#include "inputs/InputError.h"

#include <utility>

namespace resivo {

namespace {

// Control characters, which a refusal never holds raw: every text of the user's is escaped
// (MessageText's Quoted) before it goes into one.
constexpr char RefStart = '\x1e';
constexpr char RefEnd = '\x1f';
constexpr char DetailMark = '\x1d';

// Two keys give two references joined by ", "; no keys give an empty subject, which makes Joined
// return the reason alone.
std::string SubjectOf(const std::vector<InputKey> &keys) {
    std::string subject;
    for (const InputKey key : keys) {
        subject += subject.empty() ? "" : ", ";
        subject += Ref(key);
    }
    return subject;
}

// A wrong use, and a refusal whose reason names its own source (a stock list's file and line),
// have no subject.
std::string Joined(RefusalKind kind, std::string_view subject, std::string_view reason,
                   const KeyNamer &namer) {
    if (kind == RefusalKind::Usage || subject.empty()) {
        return Worded(reason, namer);
    }
    return Worded(subject, namer) + ": " + Worded(reason, namer);
}

} // namespace

std::string Ref(InputKey key, std::string_view detail) {
    std::string ref(1, RefStart);
    ref += NameOf(key);
    if (!detail.empty()) {
        ref += DetailMark;
        ref += detail;
    }
    ref += RefEnd;
    return ref;
}

std::string OptionNamer(InputKey key, std::string_view detail) {
    return detail.empty() ? OptionOf(key) : OptionOf(key) + " " + std::string(detail);
}

// With OptionNamer, a reference holding a key's name and the detail "x" becomes that key's option,
// a space and "x". Text outside references is copied unchanged.
std::string Worded(std::string_view words, const KeyNamer &namer) {
    std::string worded;
    worded.reserve(words.size());
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t start = words.find(RefStart, at);
        // A missing start also sets end to npos, so one test covers both plain text and an
        // unterminated reference.
        const std::size_t end = start == std::string_view::npos ? start : words.find(RefEnd, start);
        if (end == std::string_view::npos) {
            worded += words.substr(at);
            break;
        }
        worded += words.substr(at, start - at);
        const std::string_view ref = words.substr(start + 1, end - start - 1);
        const std::size_t mark = ref.find(DetailMark);
        const std::optional<InputKey> key = KeyNamed(ref.substr(0, mark));
        if (key) {
            worded += namer(*key, mark == std::string_view::npos ? std::string_view()
                                                                 : ref.substr(mark + 1));
        } else {
            // A name that KeyNamed doesn't know stays in the text, delimiters included.
            worded += words.substr(start, end - start + 1);
        }
        at = end + 1;
    }
    return worded;
}

// keys is copied, not moved, because SubjectOf reads it in the same argument list, whose
// evaluation order is unspecified.
InputError::InputError(std::vector<InputKey> keys, std::string reason, RangeEnd end)
    : InputError(RefusalKind::Data, keys, SubjectOf(keys), std::move(reason), end) {}

// The base is initialised first, so Joined reads subject and reason before they are moved into the
// members.
InputError::InputError(RefusalKind kind, std::vector<InputKey> keys, std::string subject,
                       std::string reason, RangeEnd end)
    : Error(Joined(kind, subject, reason, OptionNamer))
    , kind_(kind)
    , keys_(std::move(keys))
    , subject_(std::move(subject))
    , reason_(std::move(reason))
    , end_(end) {}

InputError InputError::Usage(std::vector<InputKey> keys, std::string reason) {
    return InputError(RefusalKind::Usage, std::move(keys), {}, std::move(reason));
}

std::string InputError::Message(const KeyNamer &namer) const {
    return Joined(kind_, subject_, reason_, namer);
}

} // namespace resivo

namespace resivo {

// The copy keeps this error's keys and wording; only its cause differs.
InputError InputError::StandingFor(std::exception_ptr cause) const {
    InputError standing = *this;
    standing.cause_ = std::move(cause);
    return standing;
}

// Rethrowing keeps the cause's own type, so handlers for InputError may not match it.
void InputError::Raise() const {
    if (cause_) {
        std::rethrow_exception(cause_);
    }
    throw *this;
}

} // namespace resivo
