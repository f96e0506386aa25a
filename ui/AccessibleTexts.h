#pragma once

#include <span>

class QWidget;

namespace resivo {

// What a screen reader announces for one component, found by its object name.
struct AccessibleText {
    const char *objectName;
    const char *name;
    const char *description;
};

// Gives the named components of a window their accessible names and descriptions; nothing
// visible changes.
class AccessibleTexts {
public:
    static void Apply(QWidget &window, std::span<const AccessibleText> texts);
};

} // namespace resivo
