#pragma once

// The general divider design engine: every standard series over any range, value texts and
// marking codes both ways, both topologies with pin currents, worst-case, RSS and Monte Carlo
// analysis, and the ranked or streamed search. Plain C++; builds on the divider calculation.

// The arithmetic faults the engine raises are the calculation's own; nothing else of the main
// window's calculation is part of the engine's surface.
#include "calc/CalculationError.h"
#include "design/DesignError.h"
#include "design/DesignSearch.h"
#include "design/DesignTypes.h"
#include "design/Divider.h"
#include "design/MarkingCode.h"
#include "design/MonteCarlo.h"
#include "design/QuantityText.h"
#include "design/RegulatorLibrary.h"
#include "design/StandardSeries.h"
#include "design/StockList.h"
