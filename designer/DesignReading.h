#pragma once

#include "designer/DesignTexts.h"

#include <optional>
#include <string>
#include <vector>

namespace resivo {

// A field whose text or choice makes no design, and the words that say why: the engine's own,
// shaped as resivo-cli shapes them for the option the field stands for.
struct FieldError {
    Field field;
    std::string message;
};

// The engine's inputs read from the texts, with what a record file's inputs name beside them.
struct DesignPlan {
    DesignSearchInputs search;
    std::array<ESeries, 2> series{ESeries::E96, ESeries::E96};
    std::array<Interval, 2> ranges{};
    std::string regulator; // the preset the conditions were filled from; empty: none
};

struct DesignReading {
    std::optional<DesignPlan> plan; // set when no field is refused
    std::vector<FieldError> errors; // every refused field, in panel order
};

// Reads every text with the engine's readers, and validates the whole search as the engine
// does; a refusal marks the fields it came from.
DesignReading ReadDesign(const DesignTexts &texts);

// The fields an input of the engine is filled from, for a refusal the engine raises later.
std::vector<Field> FieldsOf(DesignInput input, const DesignTexts &texts);

// A percentage as the fields take it: "1%" or "1" is 0.01. Raises Error naming the text.
double ReadPercent(const std::string &text);

} // namespace resivo
