#pragma once

#include <QColor>

namespace resivo {

// The window's fixed colours, by the names the rest of the code uses for them.
struct Colors {
    static QColor FaceColor() { return {236, 233, 216}; } // forms, panels, group boxes
    static QColor WarnColor() { return {255, 224, 224}; } // empty field or failed check
    static QColor White() { return {255, 255, 255}; }     // filled field or passed check
    static QColor Silver() { return {192, 192, 192}; }    // range fields without a range
    static QColor HintPanel() { return {0, 160, 160}; }   // the "double-click to return" panel
    static QColor PromptText() { return {255, 0, 0}; }    // the precision prompts
};

} // namespace resivo
