#include "cli/ConditionOptions.h"

#include "inputs/ChoiceNames.h"
#include "inputs/InputKey.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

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
        ->default_str(std::string(DefaultTextOf(InputKey::Topology)));
    ipinOption_ = command.add_option("--ipin", ipin_, "Typical pin current (\"50n\", \"-1 µA\")")
                      ->type_name("A")
                      ->default_str(std::string(DefaultTextOf(InputKey::Ipin)));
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
            ->default_str(std::string(DefaultTextOf(InputKey::Sigma)));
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
                       ->default_str(std::string(DefaultTextOf(InputKey::Iload)));
    iloadMinOption_ =
        command.add_option("--iload-min", iloadMin_, "Lowest load current")->type_name("A");
    iloadMaxOption_ =
        command.add_option("--iload-max", iloadMax_, "Highest load current")->type_name("A");
    iloadMinOption_->needs(iloadMaxOption_);
    iloadMaxOption_->needs(iloadMinOption_);
}

ReadingContext ConditionOptions::Context() const {
    ReadingContext context;
    context.preset = [this](const std::string &) {
        return regulator_.Preset();
    };
    return context;
}

} // namespace resivo
