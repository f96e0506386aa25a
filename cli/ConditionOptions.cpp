#include "cli/ConditionOptions.h"

#include "inputs/ChoiceNames.h"
#include "inputs/InputKey.h"

#include <CLI/CLI.hpp>

#include <array>

namespace resivo {

void ConditionOptions::AddTo(CLI::App &command) {
    command
        .add_option("--vref", "Typical reference voltage (\"0.8\", \"1.25 V\"); required "
                              "without --regulator or --topology divider")
        ->type_name("V");
    auto *vrefMin = command.add_option("--vref-min", "Lowest reference voltage")->type_name("V");
    auto *vrefMax = command.add_option("--vref-max", "Highest reference voltage")->type_name("V");
    command
        .add_option("--vref-tol",
                    "Reference tolerance: the range is vref × (1 ± PCT) (\"1%\" or \"1\")")
        ->type_name("PCT")
        ->excludes(vrefMin)
        ->excludes(vrefMax);
    command
        .add_option("--topology",
                    "feedback: reference from the sense node to ground; adjust: from the "
                    "output to the node (three-terminal regulators); divider: no regulator, "
                    "--vin across R1 + R2 and the output at their junction, less the drop of "
                    "--iload (ADC inputs, enable and under-voltage thresholds)")
        ->type_name("KIND")
        ->check(CLI::IsMember(NameList(NamesOf<Topology>())))
        ->default_str(std::string(DefaultTextOf(InputKey::Topology)));
    command.add_option("--ipin", "Typical pin current (\"50n\", \"-1 µA\")")
        ->type_name("A")
        ->default_str(std::string(DefaultTextOf(InputKey::Ipin)));
    command.add_option("--ipin-min", "Lowest pin current")->type_name("A");
    command.add_option("--ipin-max", "Highest pin current")->type_name("A");
    AddPlainTo(command);
    command
        .add_option("--sigma",
                    "How many standard deviations a tolerance or a range's half-width is")
        ->type_name("K")
        ->default_str(std::string(DefaultTextOf(InputKey::Sigma)));
    regulator_.AddTo(command, true);
}

// The plain divider's own options, in the reference's and the pin current's image.
void ConditionOptions::AddPlainTo(CLI::App &command) {
    command
        .add_option("--vin", "With --topology divider: typical input voltage across R1 + R2 "
                             "(\"12\", \"3.3 V\"); required there")
        ->type_name("V");
    auto *vinMin = command.add_option("--vin-min", "Lowest input voltage")->type_name("V");
    auto *vinMax = command.add_option("--vin-max", "Highest input voltage")->type_name("V");
    command.add_option("--vin-tol", "Input voltage tolerance: the range is vin × (1 ± PCT)")
        ->type_name("PCT")
        ->excludes(vinMin)
        ->excludes(vinMax);
    command
        .add_option("--iload", "With --topology divider: typical current the load draws "
                               "from the junction (\"1u\"; below zero it feeds the "
                               "junction)")
        ->type_name("A")
        ->default_str(std::string(DefaultTextOf(InputKey::Iload)));
    command.add_option("--iload-min", "Lowest load current")->type_name("A");
    command.add_option("--iload-max", "Highest load current")->type_name("A");
}

ReadingContext ConditionOptions::Context() const {
    ReadingContext context;
    context.preset = [this](const std::string &) {
        return regulator_.Preset();
    };
    return context;
}

} // namespace resivo
