#include "cli/ConditionOptions.h"

#include "cli/CliError.h"
#include "cli/InputSources.h"
#include "inputs/MessageText.h"
#include "cli/OptionText.h"
#include "design/DesignError.h"
#include "inputs/ChoiceNames.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

namespace {

// Where one input and its range come from: the typical value's option, and the range's (its two
// ends, or a tolerance around the typical value, or the typical value alone).
struct RangedSource {
    DesignInput typical;
    DesignInput range;
    std::vector<GivenText> typicalText;
    const CLI::Option *minOption;
    std::vector<GivenText> ends;
    const CLI::Option *toleranceOption; // none for a range of two ends alone
    std::vector<GivenText> tolerance;
};

void AddRangedSources(InputSources &sources, const RangedSource &source) {
    sources.Add(source.typical, source.typicalText);
    if (source.minOption->count() > 0) {
        sources.Add(source.range, source.ends);
    } else if (source.toleranceOption != nullptr && source.toleranceOption->count() > 0) {
        sources.Add(source.range, source.tolerance);
    } else {
        sources.Add(source.range, source.typicalText);
    }
}

// A default stands in for a text the user did not type.
Given GivenOf(const CLI::Option *option) {
    return option->count() > 0 ? Given::Typed : Given::Default;
}

} // namespace

void ConditionOptions::AddTo(CLI::App &command) {
    vrefOption_ = command
                      .add_option("--vref", vref_,
                                  "Typical reference voltage (\"0.8\", \"1.25 V\"); required "
                                  "without --regulator or --topology divider")
                      ->type_name("V");
    vrefMinOption_ =
        command.add_option("--vref-min", vrefMin_, "Lowest reference voltage")->type_name("V");
    auto *vrefMax =
        command.add_option("--vref-max", vrefMax_, "Highest reference voltage")->type_name("V");
    vrefMinOption_->needs(vrefMax);
    vrefMax->needs(vrefMinOption_);
    vrefMaxOption_ = vrefMax;
    vrefToleranceOption_ =
        command
            .add_option("--vref-tol", vrefTolerance_,
                        "Reference tolerance: the range is vref × (1 ± PCT) (\"1%\" or \"1\")")
            ->type_name("PCT")
            ->excludes(vrefMinOption_)
            ->excludes(vrefMax);
    command
        .add_option("--topology", topology_,
                    "feedback: reference from the sense node to ground; adjust: from the "
                    "output to the node (three-terminal regulators); divider: no regulator, "
                    "--vin across R1 + R2 and the output at their junction, less the drop of "
                    "--iload (ADC inputs, enable and under-voltage thresholds)")
        ->type_name("KIND")
        ->check(CLI::IsMember(NameList(NamesOf<Topology>())))
        ->default_str(topology_);
    ipinOption_ = command.add_option("--ipin", ipin_, "Typical pin current (\"50n\", \"-1 µA\")")
                      ->type_name("A")
                      ->default_str(ipin_);
    ipinMinOption_ =
        command.add_option("--ipin-min", ipinMin_, "Lowest pin current")->type_name("A");
    auto *ipinMax =
        command.add_option("--ipin-max", ipinMax_, "Highest pin current")->type_name("A");
    ipinMinOption_->needs(ipinMax);
    ipinMax->needs(ipinMinOption_);
    ipinMaxOption_ = ipinMax;
    AddPlainTo(command);
    sigmaOption_ =
        command
            .add_option("--sigma", sigma_,
                        "How many standard deviations a tolerance or a range's half-width is")
            ->type_name("K")
            ->default_str(sigma_);
    // A preset's figures give way only to options the user gave, so their pointers are kept.
    topologyOption_ = command.get_option("--topology");
    regulator_.AddTo(command, true);
}

// The plain divider's own options, in the reference's and the pin current's image.
void ConditionOptions::AddPlainTo(CLI::App &command) {
    vinOption_ = command
                     .add_option("--vin", vin_,
                                 "With --topology divider: typical input voltage across R1 + R2 "
                                 "(\"12\", \"3.3 V\"); required there")
                     ->type_name("V");
    vinMinOption_ =
        command.add_option("--vin-min", vinMin_, "Lowest input voltage")->type_name("V");
    vinMaxOption_ =
        command.add_option("--vin-max", vinMax_, "Highest input voltage")->type_name("V");
    vinMinOption_->needs(vinMaxOption_);
    vinMaxOption_->needs(vinMinOption_);
    vinToleranceOption_ = command
                              .add_option("--vin-tol", vinTolerance_,
                                          "Input voltage tolerance: the range is vin × (1 ± PCT)")
                              ->type_name("PCT")
                              ->excludes(vinMinOption_)
                              ->excludes(vinMaxOption_);
    iloadOption_ = command
                       .add_option("--iload", iload_,
                                   "With --topology divider: typical current the load draws "
                                   "from the junction (\"1u\"; below zero it feeds the "
                                   "junction)")
                       ->type_name("A")
                       ->default_str(iload_);
    iloadMinOption_ =
        command.add_option("--iload-min", iloadMin_, "Lowest load current")->type_name("A");
    iloadMaxOption_ =
        command.add_option("--iload-max", iloadMax_, "Highest load current")->type_name("A");
    iloadMinOption_->needs(iloadMaxOption_);
    iloadMaxOption_->needs(iloadMinOption_);
}

bool ConditionOptions::Plain() const {
    return ChoiceNamed<Topology>(topology_) == Topology::Divider;
}

// A regulator's figures have no place in a plain divider, nor the divider's in a regulator's
// design: an option of the other kind is a mistake the user is told of, not one left unused.
void ConditionOptions::RefuseOtherTopologysOptions(bool plain) const {
    const std::array<const CLI::Option *, 7> regulators{
        vrefOption_, vrefMinOption_, vrefMaxOption_, vrefToleranceOption_,
        ipinOption_, ipinMinOption_, ipinMaxOption_};
    const std::array<const CLI::Option *, 7> plainOnes{
        vinOption_,   vinMinOption_,   vinMaxOption_,  vinToleranceOption_,
        iloadOption_, iloadMinOption_, iloadMaxOption_};
    for (const CLI::Option *option : plain ? regulators : plainOnes) {
        if (option->count() > 0) {
            throw UsageError(plain ? option->get_name() +
                                         " is a regulator's: --topology divider takes --vin and "
                                         "--iload instead"
                                   : option->get_name() + " requires --topology divider");
        }
    }
    if (plain && regulator_.Chosen()) {
        throw UsageError("--regulator names a regulator, which has a reference: a plain divider "
                         "(--topology divider) takes --vin instead");
    }
}

DividerConditions ConditionOptions::PlainConditions() const {
    if (vinOption_->count() == 0) {
        throw UsageError("--topology divider requires --vin");
    }
    DividerConditions conditions;
    conditions.topology = Topology::Divider;
    conditions.vref = OptionValue("--vin", vin_, Quantity::Voltage);
    try {
        ValidateReference(conditions.vref);
    } catch (const DesignInputError &) {
        throw OptionError("--vin", Quoted(vin_) + " divides nothing: it must not be zero");
    }
    conditions.vrefRange = {conditions.vref, conditions.vref};
    if (vinMinOption_->count() > 0) {
        conditions.vrefRange = {OptionValue("--vin-min", vinMin_, Quantity::Voltage),
                                OptionValue("--vin-max", vinMax_, Quantity::Voltage)};
    } else if (vinToleranceOption_->count() > 0) {
        conditions.vrefRange =
            ToleranceRange(conditions.vref, OptionPercent("--vin-tol", vinTolerance_));
    }
    conditions.ipin = OptionValue("--iload", iload_, Quantity::Current);
    conditions.ipinRange = {conditions.ipin, conditions.ipin};
    if (iloadMinOption_->count() > 0) {
        conditions.ipinRange = {OptionValue("--iload-min", iloadMin_, Quantity::Current),
                                OptionValue("--iload-max", iloadMax_, Quantity::Current)};
    }
    conditions.sigmaK = OptionNumber("--sigma", sigma_);
    return conditions;
}

Interval ConditionOptions::ReferenceRange(double vref) const {
    if (vrefMinOption_->count() > 0) {
        return {OptionValue("--vref-min", vrefMin_, Quantity::Voltage),
                OptionValue("--vref-max", vrefMax_, Quantity::Voltage)};
    }
    if (vrefToleranceOption_->count() > 0) {
        return ToleranceRange(vref, OptionPercent("--vref-tol", vrefTolerance_));
    }
    return {vref, vref};
}

Interval ConditionOptions::PinCurrentRange(double ipin) const {
    if (ipinMinOption_->count() > 0) {
        return {OptionValue("--ipin-min", ipinMin_, Quantity::Current),
                OptionValue("--ipin-max", ipinMax_, Quantity::Current)};
    }
    return {ipin, ipin};
}

double ConditionOptions::Reference() const {
    const double vref = OptionValue("--vref", vref_, Quantity::Voltage);
    try {
        ValidateReference(vref);
    } catch (const DesignInputError &) {
        throw OptionError("--vref", Quoted(vref_) + " is no reference: it must not be zero");
    }
    return vref;
}

// Only the options the user gave replace the preset's figures; the defaults of --topology and
// --ipin do not.
DividerConditions ConditionOptions::PresetConditions(const Regulator &preset) const {
    ConditionOverrides overrides;
    if (topologyOption_->count() > 0) {
        overrides.topology = *ChoiceNamed<Topology>(topology_);
    }
    if (vrefOption_->count() > 0) {
        overrides.vref = Reference();
    }
    if (vrefMinOption_->count() > 0) {
        overrides.vrefRange = ReferenceRange(0);
    } else if (vrefToleranceOption_->count() > 0) {
        overrides.vrefTolerance = OptionPercent("--vref-tol", vrefTolerance_);
    }
    if (ipinOption_->count() > 0) {
        overrides.ipin = OptionValue("--ipin", ipin_, Quantity::Current);
    }
    if (ipinMinOption_->count() > 0) {
        overrides.ipinRange = PinCurrentRange(0);
    }
    return ConditionsOf(preset, overrides, OptionNumber("--sigma", sigma_));
}

DividerConditions ConditionOptions::Conditions() const {
    const bool plain = Plain();
    RefuseOtherTopologysOptions(plain);
    if (plain) {
        return PlainConditions();
    }
    if (regulator_.Chosen()) {
        return PresetConditions(regulator_.Preset());
    }
    if (vrefOption_->count() == 0) {
        throw UsageError("--vref is required (or --regulator NAME)");
    }
    DividerConditions conditions;
    conditions.topology = *ChoiceNamed<Topology>(topology_);
    conditions.vref = Reference();
    conditions.vrefRange = ReferenceRange(conditions.vref);
    conditions.ipin = OptionValue("--ipin", ipin_, Quantity::Current);
    conditions.ipinRange = PinCurrentRange(conditions.ipin);
    conditions.sigmaK = OptionNumber("--sigma", sigma_);
    return conditions;
}

void ConditionOptions::AddPlainSources(InputSources &sources) const {
    AddRangedSources(sources, {DesignInput::Reference,
                               DesignInput::ReferenceRange,
                               {{"--vin", vin_}},
                               vinMinOption_,
                               {{"--vin-min", vinMin_}, {"--vin-max", vinMax_}},
                               vinToleranceOption_,
                               {{"--vin-tol", vinTolerance_}}});
    AddRangedSources(sources, {DesignInput::PinCurrent,
                               DesignInput::PinCurrentRange,
                               {{"--iload", iload_, GivenOf(iloadOption_)}},
                               iloadMinOption_,
                               {{"--iload-min", iloadMin_}, {"--iload-max", iloadMax_}},
                               nullptr,
                               {}});
}

void ConditionOptions::AddSources(InputSources &sources) const {
    sources.Add(DesignInput::Topology, {{"--topology", topology_}});
    sources.Add(DesignInput::SigmaK, {{"--sigma", sigma_, GivenOf(sigmaOption_)}});
    if (Plain()) {
        AddPlainSources(sources);
        return;
    }
    AddRangedSources(sources, {DesignInput::Reference,
                               DesignInput::ReferenceRange,
                               {{"--vref", vref_}},
                               vrefMinOption_,
                               {{"--vref-min", vrefMin_}, {"--vref-max", vrefMax_}},
                               vrefToleranceOption_,
                               {{"--vref-tol", vrefTolerance_}}});
    AddRangedSources(sources, {DesignInput::PinCurrent,
                               DesignInput::PinCurrentRange,
                               {{"--ipin", ipin_, GivenOf(ipinOption_)}},
                               ipinMinOption_,
                               {{"--ipin-min", ipinMin_}, {"--ipin-max", ipinMax_}},
                               nullptr,
                               {}});
    if (regulator_.Chosen()) {
        AddPresetSources(sources);
    }
}

// What the preset filled, and no option replaced, the user knows by the preset's name.
void ConditionOptions::AddPresetSources(InputSources &sources) const {
    const std::vector<GivenText> preset{{"--regulator", regulator_.Name()}};
    if (topologyOption_->count() == 0) {
        sources.Add(DesignInput::Topology, preset);
    }
    if (vrefOption_->count() == 0) {
        sources.Add(DesignInput::Reference, preset);
    }
    if (vrefMinOption_->count() == 0 && vrefToleranceOption_->count() == 0) {
        sources.Add(DesignInput::ReferenceRange, preset);
    }
    if (ipinOption_->count() == 0) {
        sources.Add(DesignInput::PinCurrent, preset);
    }
    if (ipinMinOption_->count() == 0) {
        sources.Add(DesignInput::PinCurrentRange, preset);
    }
}

} // namespace resivo
