#include "designer/RegulatorPresets.h"

#include "designer/ValueFormat.h"

namespace resivo {

RegulatorPresets::RegulatorPresets() {
    try {
        library_ = RegulatorLibrary::ForUser({});
    } catch (const RegulatorFileError &error) {
        library_ = RegulatorLibrary::BuiltIn();
        problem_ = MessageOf(error);
    }
}

const RegulatorPresets &RegulatorPresets::Shared() {
    static const RegulatorPresets presets;
    return presets;
}

const Regulator *RegulatorPresets::Find(const std::string &name) const {
    return name.empty() ? nullptr : library_.Find(name);
}

void RegulatorPresets::Fill(const Regulator &regulator, DesignTexts &texts) {
    const DividerConditions conditions = ConditionsOf(regulator);
    const auto volts = [](double value) {
        return ValueFormat::ExactSi(value, Quantity::Voltage);
    };
    const auto amperes = [](double value) {
        return ValueFormat::ExactSi(value, Quantity::Current);
    };
    texts.regulator = regulator.name;
    texts.topology = conditions.topology;
    texts.referenceMode = RangeMode::MinMax;
    texts.reference = volts(conditions.vref);
    texts.referenceMin = volts(conditions.vrefRange.min);
    texts.referenceMax = volts(conditions.vrefRange.max);
    texts.pinCurrent = amperes(conditions.ipin);
    texts.pinCurrentMin = amperes(conditions.ipinRange.min);
    texts.pinCurrentMax = amperes(conditions.ipinRange.max);
}

} // namespace resivo
