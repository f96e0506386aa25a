#pragma once

// The whole divider calculation: value texts, series and bands, the forward calculation and
// the combination search with its result list.

#include "calc/CalculationError.h"
#include "calc/CheckedMath.h"
#include "calc/CombinationSearch.h"
#include "calc/ConversionError.h"
#include "calc/Error.h"
#include "calc/OutputVoltage.h"
#include "calc/ResistorCombination.h"
#include "calc/ResistorCombinationList.h"
#include "calc/Series.h"
#include "calc/ValueTexts.h"
