#pragma once

#include "designer/DesignTexts.h"
#include "inputs/DesignReading.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace resivo {

// A field whose text or choice makes no design, and the words that say why: the one reading's,
// resivo-cli's sentence with the inputs it names called by their fields' labels.
struct FieldError {
    Field field;
    std::string message;
};

// The engine's inputs read from the texts, with what a record file's inputs name beside them.
struct DesignPlan {
    DesignSearchInputs search;
    std::array<CandidateSource, 2> legs{CandidateSource{ESeries::E96, {0, 0}},
                                        CandidateSource{ESeries::E96, {0, 0}}};
    std::string regulator; // the preset the conditions were filled from; empty: none
};

struct DesignReading {
    std::optional<DesignPlan> plan; // set when no field is refused
    std::vector<FieldError> errors; // every refused field, in panel order
};

// Gives the stock list of a file as ReadStockFile does, raising StockListError as it does; the
// window's keeps the lists it has read.
using StockReader = std::function<StockList(const std::string &path)>;

// A field's label as the window shows it, for a refusal that names another input.
using FieldLabels = std::function<std::string(Field field)>;

// The texts and choices of the fields as the one reading takes them, by key: what resivo-cli
// would be given for the same design.
InputTexts GivenTexts(const DesignTexts &texts);

// Reads the fields with the one reading of inputs, which validates the whole search as the
// engine does; every refusal marks the fields it came from at once. A leg's stock list is read
// with `stock`; another input a refusal names is called by its field's label from `labels`
// (resivo-cli's option without them).
DesignReading ReadDesign(const DesignTexts &texts, const StockReader &stock = {},
                         const FieldLabels &labels = {});

// The fields a refusal of the one reading concerns, each with its words as the window shows
// them beside the field.
std::vector<FieldError> FieldErrorsOf(const InputError &error, const FieldLabels &labels);

// The fields an input of the engine is filled from, for a refusal the engine raises later.
std::vector<Field> FieldsOf(DesignInput input, const DesignTexts &texts);

// The tolerances a record of the search was found with: each leg's own, or, from a stock list,
// its value's own; what the selected design's analysis and Monte Carlo run take.
ResistorTolerances PairTolerances(const DesignSearchInputs &search, const DesignRecord &record);

// A record's legs with each part's tolerance as the search took it (the leg's own, or its
// value's own from a stock list): what the selected design's Monte Carlo run draws.
struct MadeLegs {
    MadeLeg r1;
    MadeLeg r2;
};
MadeLegs MadeLegsOf(const DesignSearchInputs &search, const DesignRecord &record);

// A percentage as the fields take it: "1%" or "1" is 0.01. Raises Error naming the text.
double ReadPercent(const std::string &text);

} // namespace resivo
