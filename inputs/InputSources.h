#pragma once

#include "calc/CalculationError.h"
#include "design/DesignError.h"
#include "inputs/InputKey.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace resivo {

// Whether the user gave a text or the input's default stands in for it: a refusal never quotes
// the default as if the user had typed it.
enum class Given : bool { Typed, Default };

// An input's key and the text given there.
struct GivenText {
    InputKey key;
    std::string text;
    Given given = Given::Typed;
};

// Which keys filled each of the engine's inputs, and the texts given there: what turns a
// refusal of the engine into one that names the input and the text.
class InputSources {
public:
    // An input from one key, or from several (the lowest and highest pin current), lowest first.
    void Add(DesignInput input, std::vector<GivenText> texts);

    // Runs `call`; a DesignInputError it raises becomes an InputError in the user's terms, a
    // CalculationError one that names the keys of `arithmeticInputs`.
    template <typename Call>
    auto Refusing(std::span<const DesignInput> arithmeticInputs, Call &&call) const {
        try {
            return call();
        } catch (const DesignInputError &error) {
            Refuse(error);
        } catch (const CalculationError &error) {
            Refuse(error, arithmeticInputs);
        }
    }

    [[noreturn]] void Refuse(const DesignInputError &error) const;
    [[noreturn]] void Refuse(const CalculationError &error,
                             std::span<const DesignInput> inputs) const;

    // The texts of the input, or nothing when no key filled it.
    const std::vector<GivenText> *Find(DesignInput input) const;

private:
    std::map<DesignInput, std::vector<GivenText>> sources_;
};

} // namespace resivo
