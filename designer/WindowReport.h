#pragma once

#include "designer/DesignReport.h"

namespace resivo {

class InputsPanel;
class SelectedPanel;

// The report of the design the window has selected, as the window shows it: the figures of
// the selected panel, the fields as typed, the copied command, the schematic and the plots.
ReportContents ReportContentsOf(const InputsPanel &inputs, const SelectedPanel &selected,
                                const QString &command);

} // namespace resivo
