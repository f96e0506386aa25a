#include "cli/ConditionOptions.h"

#include "cli/CliError.h"
#include "cli/InputSources.h"
#include "cli/OptionText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

namespace resivo {

namespace {

// Indexed by Topology.
const std::array<std::string, 2> TopologyNames{"feedback", "adjust"};

Topology TopologyNamed(const std::string &name) {
    const auto found = std::find(TopologyNames.begin(), TopologyNames.end(), name);
    return static_cast<Topology>(found - TopologyNames.begin());
}

} // namespace

void ConditionOptions::AddTo(CLI::App &command) {
    command.add_option("--vref", vref_, "Typical reference voltage (\"0.8\", \"1.25 V\")")
        ->type_name("V")
        ->required();
    vrefMinOption_ =
        command.add_option("--vref-min", vrefMin_, "Lowest reference voltage")->type_name("V");
    auto *vrefMax =
        command.add_option("--vref-max", vrefMax_, "Highest reference voltage")->type_name("V");
    vrefMinOption_->needs(vrefMax);
    vrefMax->needs(vrefMinOption_);
    vrefToleranceOption_ =
        command
            .add_option("--vref-tol", vrefTolerance_,
                        "Reference tolerance: the range is vref × (1 ∓ PCT) (\"1%\" or \"1\")")
            ->type_name("PCT")
            ->excludes(vrefMinOption_)
            ->excludes(vrefMax);
    command
        .add_option("--topology", topology_,
                    "feedback: reference from the sense node to ground; adjust: from the "
                    "output to the node (three-terminal regulators)")
        ->type_name("KIND")
        ->check(CLI::IsMember(TopologyNames))
        ->default_str(topology_);
    command.add_option("--ipin", ipin_, "Typical pin current (\"50n\", \"-1 µA\")")
        ->type_name("A")
        ->default_str(ipin_);
    ipinMinOption_ =
        command.add_option("--ipin-min", ipinMin_, "Lowest pin current")->type_name("A");
    auto *ipinMax =
        command.add_option("--ipin-max", ipinMax_, "Highest pin current")->type_name("A");
    ipinMinOption_->needs(ipinMax);
    ipinMax->needs(ipinMinOption_);
    command
        .add_option("--sigma", sigma_,
                    "How many standard deviations a tolerance or a range's half-width is")
        ->type_name("K")
        ->default_str(sigma_);
}

Interval ConditionOptions::ReferenceRange(double vref) const {
    if (vrefMinOption_->count() > 0) {
        return {OptionValue("--vref-min", vrefMin_, Quantity::Voltage),
                OptionValue("--vref-max", vrefMax_, Quantity::Voltage)};
    }
    if (vrefToleranceOption_->count() > 0) {
        const double tolerance = OptionPercent("--vref-tol", vrefTolerance_);
        const double low = vref * (1 - tolerance);
        const double high = vref * (1 + tolerance);
        return {std::min(low, high), std::max(low, high)};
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

DividerConditions ConditionOptions::Conditions() const {
    DividerConditions conditions;
    conditions.topology = TopologyNamed(topology_);
    conditions.vref = OptionValue("--vref", vref_, Quantity::Voltage);
    if (conditions.vref == 0) {
        throw OptionError("--vref", "'" + vref_ + "' is no reference: it must not be zero");
    }
    conditions.vrefRange = ReferenceRange(conditions.vref);
    conditions.ipin = OptionValue("--ipin", ipin_, Quantity::Current);
    conditions.ipinRange = PinCurrentRange(conditions.ipin);
    conditions.sigmaK = OptionNumber("--sigma", sigma_);
    return conditions;
}

void ConditionOptions::AddSources(InputSources &sources) const {
    sources.Add(DesignInput::Topology, {{"--topology", topology_}});
    sources.Add(DesignInput::Reference, {{"--vref", vref_}});
    if (vrefMinOption_->count() > 0) {
        sources.Add(DesignInput::ReferenceRange,
                    {{"--vref-min", vrefMin_}, {"--vref-max", vrefMax_}});
    } else if (vrefToleranceOption_->count() > 0) {
        sources.Add(DesignInput::ReferenceRange, {{"--vref-tol", vrefTolerance_}});
    } else {
        sources.Add(DesignInput::ReferenceRange, {{"--vref", vref_}});
    }
    sources.Add(DesignInput::PinCurrent, {{"--ipin", ipin_}});
    if (ipinMinOption_->count() > 0) {
        sources.Add(DesignInput::PinCurrentRange,
                    {{"--ipin-min", ipinMin_}, {"--ipin-max", ipinMax_}});
    } else {
        sources.Add(DesignInput::PinCurrentRange, {{"--ipin", ipin_}});
    }
    sources.Add(DesignInput::SigmaK, {{"--sigma", sigma_}});
}

} // namespace resivo
