#pragma once

#include <QString>

class QWidget;

namespace resivo {

// A plot saved as it is shown: PNG at the screen's pixel ratio, or SVG drawn from the same
// painting, by the name's suffix. False when the file could not be written whole, and then
// the file is as it was.
class PlotFile {
public:
    static bool Save(QWidget &plot, const QString &fileName);
};

} // namespace resivo
