#include "inputs/InputSources.h"

#include "inputs/InputError.h"
#include "inputs/MessageText.h"

#include <algorithm>
#include <optional>

namespace resivo {

namespace {

using Texts = std::vector<GivenText>;

// "'2u'" as typed, "its default 0" where the option was not given.
std::string ShownText(const GivenText &given) {
    return given.given == Given::Default ? "its default " + Escaped(given.text)
                                         : Quoted(given.text);
}

// "--ipin-min..--ipin-max ('2u'..'3u')", or "--window ('3.4..3.6')" for a range of one option.
std::string RangeOf(const Texts &range) {
    std::string options;
    std::string texts;
    for (const GivenText &given : range) {
        const std::string_view separator = options.empty() ? "" : "..";
        options += std::string(separator) + Ref(given.key);
        texts += std::string(separator) + ShownText(given);
    }
    return options + " (" + texts + ")";
}

// The range a typical value must lie in.
std::optional<DesignInput> RangeInputOf(DesignInput typical) {
    switch (typical) {
    case DesignInput::Reference:
        return DesignInput::ReferenceRange;
    case DesignInput::PinCurrent:
        return DesignInput::PinCurrentRange;
    case DesignInput::Target:
        return DesignInput::Window;
    default:
        return std::nullopt;
    }
}

// Whether a key is one of the plain divider's input voltage, which fills the reference's input.
bool InputVoltageKey(InputKey key) {
    return key == InputKey::Vin || key == InputKey::VinMin || key == InputKey::VinMax ||
           key == InputKey::VinTol;
}

// Refusals worded in the user's terms: the text given, then these words; with `inputVoltage`,
// only for an input the plain divider's input voltage filled.
struct Phrase {
    DesignInput input;
    InputFault fault;
    std::string_view words;
    bool inputVoltage = false;
};

constexpr Phrase Phrases[] = {
    {DesignInput::Reference, InputFault::Negative,
     " is below zero: a plain divider takes an input voltage of zero or more", true},
    {DesignInput::ReferenceRange, InputFault::Negative,
     " takes the lowest input voltage below zero", true},
    {DesignInput::Reference, InputFault::Negative,
     " is below zero: give the reference's magnitude, also for a negative regulator"},
    {DesignInput::ReferenceRange, InputFault::Negative, " takes the lowest reference below zero"},
    {DesignInput::SigmaK, InputFault::NotPositive, " is no spread: it must be above zero"},
    {DesignInput::ToleranceR1, InputFault::OutOfBounds,
     " is no tolerance: it must be at least 0% and below 100%"},
    {DesignInput::ToleranceR2, InputFault::OutOfBounds,
     " is no tolerance: it must be at least 0% and below 100%"},
    {DesignInput::R1, InputFault::NotPositive,
     " is no resistance for a divider: it must be above zero"},
    {DesignInput::R2, InputFault::NotPositive,
     " is no resistance for a divider: it must be above zero"},
    {DesignInput::R1, InputFault::Negative, " is no resistance: it must not be negative"},
    {DesignInput::R2, InputFault::Negative, " is no resistance: it must not be negative"},
    {DesignInput::MinYield, InputFault::OutOfBounds,
     " is no yield: it must lie between 0 and 1 (0% and 100%)"},
    {DesignInput::Top, InputFault::NotPositive, " keeps nothing: it must be at least 1"},
    {DesignInput::Draws, InputFault::NotPositive, " draws nothing: it must be at least 1"},
};

// The words after "option: ", or nothing where the engine's message after the text says it as
// well. A typical value outside its range and a range of two options that ends below its start
// are worded alike for every input.
std::optional<std::string> WordingOf(const DesignInputError &error, const Texts &own,
                                     const InputSources &all) {
    const std::string text = ShownText(own.front());
    if (error.Fault() == InputFault::Outside) {
        const std::optional<DesignInput> rangeInput = RangeInputOf(error.Input());
        if (const Texts *range = rangeInput ? all.Find(*rangeInput) : nullptr) {
            const std::string words = text + " lies outside " + RangeOf(*range);
            if (own.front().given == Given::Default) {
                return words + ": give " + Ref(own.front().key) + " inside it";
            }
            return words;
        }
    }
    if (error.Fault() == InputFault::Inverted && own.size() == 2) {
        return text + " lies above " + Ref(own[1].key) + " (" + Quoted(own[1].text) + ")";
    }
    for (const Phrase &phrase : Phrases) {
        if (phrase.input == error.Input() && phrase.fault == error.Fault() &&
            (!phrase.inputVoltage || InputVoltageKey(own.front().key))) {
            return text + std::string(phrase.words);
        }
    }
    return std::nullopt;
}

// "--vref-min, --vref-max: '0.7', '0.9': " and then the engine's message.
std::string Joined(const Texts &texts, bool quoted) {
    std::string joined;
    for (const GivenText &given : texts) {
        joined += joined.empty() ? "" : ", ";
        joined += quoted ? ShownText(given) : Ref(given.key);
    }
    return joined;
}

std::vector<InputKey> KeysOf(const Texts &texts) {
    std::vector<InputKey> keys;
    for (const GivenText &given : texts) {
        keys.push_back(given.key);
    }
    return keys;
}

} // namespace

void InputSources::Add(DesignInput input, std::vector<GivenText> texts) {
    sources_[input] = std::move(texts);
}

const std::vector<GivenText> *InputSources::Find(DesignInput input) const {
    const auto found = sources_.find(input);
    return found == sources_.end() || found->second.empty() ? nullptr : &found->second;
}

void InputSources::Refuse(const DesignInputError &error) const {
    const Texts *own = Find(error.Input());
    if (own == nullptr) {
        throw error; // an input no option filled: the engine's words are all there is
    }
    if (const std::optional<std::string> words = WordingOf(error, *own, *this)) {
        throw InputError({own->front().key}, *words);
    }
    throw InputError(RefusalKind::Data, KeysOf(*own), Joined(*own, false),
                     Joined(*own, true) + ": " + MessageOf(error));
}

void InputSources::Refuse(const CalculationError &error,
                          std::span<const DesignInput> inputs) const {
    std::string named;
    std::vector<InputKey> keys; // a derived range repeats its typical value's key
    for (const DesignInput input : inputs) {
        const Texts *texts = Find(input);
        for (const GivenText &given : texts ? *texts : Texts{}) {
            if (std::find(keys.begin(), keys.end(), given.key) != keys.end()) {
                continue;
            }
            keys.push_back(given.key);
            named += named.empty() ? "" : ", ";
            named += Ref(given.key) + " " + ShownText(given);
        }
    }
    if (named.empty()) {
        throw error;
    }
    throw InputError(RefusalKind::Data, std::move(keys), named, MessageOf(error));
}

} // namespace resivo
