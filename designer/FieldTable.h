#pragma once

#include "designer/DesignTexts.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace resivo {

// What the user does in a field: types a value, picks one of a list, names a file (with a
// Browse… button beside it), or picks a regulator preset from an editable, searchable list.
enum class FieldKind : std::uint8_t { Text, Choice, File, Preset };

// The panel's groups, in the order they stand on screen.
enum class FieldGroup : std::uint8_t {
    Regulator,
    Topology,
    Target,
    Reference,
    PinCurrent,
    R1,
    R2,
    Temperature,
    Criterion,
    Limits,
    Ranking,
};

// A text the user reads, kept untranslated so that lupdate finds it where it is written; the
// panel translates it in its own context, FieldTextContext.
struct FieldWords {
    const char *text = nullptr;
    const char *disambiguation = nullptr;
};
inline constexpr const char *FieldTextContext = "resivo::InputsPanel";

// One entry of a choice: its words, its value (the enumeration's, as an int) and its name in a
// design file, which is resivo-cli's name for it where the command line has one.
struct ChoiceItem {
    FieldWords words; // no text: the name is shown as it is (a series, "E96")
    int value = 0;
    std::string_view key; // the design file's name; the command line's where it has one
};

// Where a field's text or choice is kept in DesignTexts.
struct TextAccess {
    const std::string &(*read)(const DesignTexts &) = nullptr;
    std::string &(*write)(DesignTexts &) = nullptr;
};
struct ChoiceAccess {
    int (*read)(const DesignTexts &) = nullptr;
    void (*write)(DesignTexts &, int) = nullptr;
};

// Which part of a resivo-cli option a field gives: all of it, or one end of "MIN..MAX", the
// lowest field giving MIN and the highest MAX ("--r1-range MIN..MAX").
enum class OptionPart : std::uint8_t { Whole, Min, Max };

// A field as the panel builds it, the design file keeps it and the copied command names it.
struct FieldRow {
    Field field{};
    FieldKind kind = FieldKind::Text;
    FieldGroup group = FieldGroup::Regulator;
    int leg = -1;       // 0 or 1: "%1" in the label and the tooltip is the leg's name, R1 or R2
    FieldWords label{}; // the caption beside the field, its accessible name, the status bar's
    // where the accessible and status bar's name differ from the caption: a caption its group
    // explains on screen ("Typical" under Reference) names the group too, since a screen
    // reader and the status bar give the name alone
    FieldWords name{};
    FieldWords tip{};          // the tooltip and accessible description
    FieldWords tipArgument{};  // what "%1" in the tooltip stands for, where not the leg's name
    std::size_t tipNumber = 0; // where not 0, the count "%1" in the tooltip stands for
    FieldWords placeholder{};  // shown while the field is empty
    FieldWords plainLabel{};   // the plain divider's wording, where it differs
    FieldWords plainTip{};
    std::string_view key{};            // the design file's key
    const char *option = nullptr;      // resivo-cli's option; none: a choice that picks options
    const char *plainOption = nullptr; // the plain divider's option, where it differs
    OptionPart part = OptionPart::Whole;
    std::span<const ChoiceItem> items{}; // a choice's entries, in the list's order
    TextAccess text{};                   // a text, a file or a preset's name
    ChoiceAccess choice{};               // a choice
};

// Every field once, in the order they stand on screen, top to bottom and group after group:
// the panel is built and tabbed through in this order.
std::span<const FieldRow> FieldRows();
const FieldRow &RowOf(Field field);

// A group's title, and the plain divider's where it differs (the reference's fields hold the
// input voltage, the pin current's the load current).
struct GroupRow {
    FieldGroup group{};
    FieldWords title{};
    FieldWords plainTitle{};
};
std::span<const GroupRow> GroupRows();

// The command line's option of a field for the topology chosen; null where it has none.
const char *OptionOf(Field field, Topology topology);

} // namespace resivo
