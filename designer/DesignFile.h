#pragma once

#include "designer/DesignReading.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <stdexcept>

namespace resivo {

// A design file that cannot be written, read or understood; the message names the file and
// what is wrong with it.
class DesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A design on disk: {"version": 1, "inputs": {...}}, the inputs in the shape of resivo-cli's
// JSON "inputs", so the inputs of a resivo-cli result open as a design too.
class DesignFile {
public:
    static constexpr int Version = 1;

    // The inputs exactly as resivo-cli's JSON writes them for the same search.
    static nlohmann::ordered_json Inputs(const DesignPlan &plan);
    // The file's whole document: the inputs and, beside resivo-cli's, every input the window
    // holds that the command line leaves out for the criterion chosen.
    static nlohmann::ordered_json Document(const DesignPlan &plan);
    // The texts the fields show for a document's inputs; raises DesignFileError.
    static DesignTexts TextsOf(const nlohmann::json &document, const QString &fileName);

    // Written whole or not at all. Raises DesignFileError.
    static void Save(const QString &fileName, const DesignPlan &plan);
    static DesignTexts Open(const QString &fileName);
};

} // namespace resivo
