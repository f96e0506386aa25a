#include "design/Regulator.h"

#include "design/DesignError.h"
#include "design/Divider.h"

namespace resivo {

namespace {

// A preset is a regulator: its figures are a reference and a pin current, which a plain divider
// has none of, so neither its entry nor an override may make it one.
void RefuseDivider(Topology topology) {
    if (topology == Topology::Divider) {
        throw DesignInputError(DesignInput::Topology, InputFault::Conflict,
                               "a regulator's preset has a reference: it is no plain divider");
    }
}

} // namespace

DividerConditions ConditionsOf(const Regulator &regulator, double sigmaK) {
    RefuseDivider(regulator.topology);
    DividerConditions conditions;
    conditions.topology = regulator.topology;
    conditions.vref = regulator.vref.typical;
    conditions.vrefRange = {regulator.vref.min.value_or(regulator.vref.typical),
                            regulator.vref.max.value_or(regulator.vref.typical)};
    conditions.ipin = regulator.ipin.typical;
    conditions.ipinRange = {regulator.ipin.min.value_or(0.0), regulator.ipin.max.value_or(0.0)};
    conditions.sigmaK = sigmaK;
    return conditions;
}

DividerConditions ConditionsOf(const Regulator &regulator, const ConditionOverrides &overrides,
                               double sigmaK) {
    DividerConditions conditions = ConditionsOf(regulator, sigmaK);
    RefuseDivider(overrides.topology.value_or(conditions.topology));
    conditions.topology = overrides.topology.value_or(conditions.topology);
    conditions.vref = overrides.vref.value_or(conditions.vref);
    if (overrides.vrefRange) {
        conditions.vrefRange = *overrides.vrefRange;
    } else if (overrides.vrefTolerance) {
        conditions.vrefRange = ToleranceRange(conditions.vref, *overrides.vrefTolerance);
    }
    conditions.ipin = overrides.ipin.value_or(conditions.ipin);
    conditions.ipinRange = overrides.ipinRange.value_or(conditions.ipinRange);
    return conditions;
}

} // namespace resivo
