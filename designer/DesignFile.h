#pragma once

#include "designer/DesignReading.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <cstddef>
#include <stdexcept>

namespace resivo {

// A design file that cannot be written, read or understood; the message names the file and
// what is wrong with it.
class DesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A design on disk: {"version": 2, "texts": {...}}, each field's text or choice under its key
// of the field table, as typed, so a half-finished design reopens as it was left. Files of
// version 1, {"version": 1, "inputs": {...}}, and resivo-cli's JSON results open too: their
// inputs, in the shape of resivo-cli's JSON "inputs", become the texts that search them.
class DesignFile {
public:
    static constexpr int Version = 2;
    // The most a design file may hold: a design is a few kilobytes, and a wrong file (a device,
    // a huge log) is refused before it fills the memory.
    static constexpr std::size_t MaxBytes = 16u << 20; // 16 MiB

    // The inputs exactly as resivo-cli's JSON writes them for the same search.
    static nlohmann::ordered_json Inputs(const DesignPlan &plan);
    // The file's whole document.
    static nlohmann::ordered_json Document(const DesignTexts &texts);
    // The texts the fields show for a document of any version; raises DesignFileError.
    static DesignTexts TextsOf(const nlohmann::json &document, const QString &fileName);

    // Written whole or not at all. Raises DesignFileError.
    static void Save(const QString &fileName, const DesignTexts &texts);
    static DesignTexts Open(const QString &fileName);
};

} // namespace resivo
