#pragma once

#include "designer/DesignTexts.h"

#include <string>

namespace resivo {

// The regulators the window offers: the engine's built-in library, then the user's own file,
// read once per run, as resivo-cli reads them for --regulator.
class RegulatorPresets {
public:
    // Read on first use. A user file that cannot be read or understood leaves the built-in
    // library, and Problem() says what is wrong with the file.
    static const RegulatorPresets &Shared();

    const RegulatorLibrary &Library() const { return library_; }
    const std::string &Problem() const { return problem_; }
    // The preset a design names, or nullptr for none or a name the library no longer holds.
    const Regulator *Find(const std::string &name) const;

    // Fills what a preset gives: the topology, the reference by its ends and the pin current
    // with its range (a limit the data sheet leaves out is 0, as the engine takes it), in texts
    // the fields read back to exactly the preset's figures. Every other text stays.
    static void Fill(const Regulator &regulator, DesignTexts &texts);

private:
    RegulatorPresets();

    RegulatorLibrary library_;
    std::string problem_;
};

} // namespace resivo
