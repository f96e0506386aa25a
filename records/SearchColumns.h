#pragma once

#include "design/design.h"
#include "records/RecordColumns.h"

namespace resivo {

// The columns of a search's records: the seven of every criterion, then the RSS range of the
// RSS criterion or the yield of the yield criterion.
RecordColumns<DesignRecord> SearchColumns(Criterion criterion);

} // namespace resivo
