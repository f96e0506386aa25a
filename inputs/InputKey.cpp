/*
 * Answers the questions about a key's name, default and kind from one constexpr table with a row
 * per key. Lookups by key index the table directly with the enumerator's value, while the lookup
 * by name scans the rows. The direct indexing holds only while the rows stand in the enum's order,
 * which a static_assert checks at compile time, so a new key needs its row at the same place.
 */
#include "inputs/InputKey.h"

#include <string>

namespace resivo {

namespace {

struct KeyRow {
    InputKey key;
    std::string_view name;
    std::string_view defaultText = {};
    // Changes only how OptionOf spells the key. Rows are initialised by position, so a flag's row
    // has to write out this field and the default text before it.
    bool positional = false;
    bool flag = false;
};

// In the order of InputKey.
constexpr std::array<KeyRow, InputKeyCount> Keys{{
    {InputKey::R1, "R1", {}, true},
    {InputKey::R2, "R2", {}, true},
    {InputKey::Vout, "vout"},
    {InputKey::Window, "window"},
    {InputKey::VoutTol, "vout-tol"},
    {InputKey::Topology, "topology", "feedback"},
    {InputKey::Vref, "vref"},
    {InputKey::VrefMin, "vref-min"},
    {InputKey::VrefMax, "vref-max"},
    {InputKey::VrefTol, "vref-tol"},
    {InputKey::Ipin, "ipin", "0"},
    {InputKey::IpinMin, "ipin-min"},
    {InputKey::IpinMax, "ipin-max"},
    {InputKey::Vin, "vin"},
    {InputKey::VinMin, "vin-min"},
    {InputKey::VinMax, "vin-max"},
    {InputKey::VinTol, "vin-tol"},
    {InputKey::Iload, "iload", "0"},
    {InputKey::IloadMin, "iload-min"},
    {InputKey::IloadMax, "iload-max"},
    {InputKey::Sigma, "sigma", "3"},
    {InputKey::Regulator, "regulator"},
    {InputKey::Regulators, "regulators"},
    {InputKey::Series, "series", "E96"},
    {InputKey::R1Series, "r1-series"},
    {InputKey::R2Series, "r2-series"},
    {InputKey::Range, "range", "1k..97.6k"},
    {InputKey::R1Range, "r1-range"},
    {InputKey::R2Range, "r2-range"},
    {InputKey::Values, "values"},
    {InputKey::R1Values, "r1-values"},
    {InputKey::R2Values, "r2-values"},
    {InputKey::R1Parts, "r1-parts", "1"},
    {InputKey::R2Parts, "r2-parts", "1"},
    {InputKey::Combine, "combine", "both"},
    {InputKey::OneWayPerValue, "one-way-per-value", {}, false, true},
    {InputKey::Tol, "tol"},
    {InputKey::Tol1, "tol1"},
    {InputKey::Tol2, "tol2"},
    {InputKey::Tcr, "tcr"},
    {InputKey::Tcr1, "tcr1"},
    {InputKey::Tcr2, "tcr2"},
    {InputKey::Temperature, "temperature"},
    {InputKey::Criterion, "criterion", "worst"},
    {InputKey::MinYield, "min-yield", "0.999"},
    {InputKey::Mc, "mc", "10000"},
    {InputKey::Seed, "seed", "1"},
    {InputKey::Distribution, "distribution", "uniform"},
    {InputKey::Threads, "threads", "0"},
    {InputKey::Histogram, "histogram"},
    {InputKey::Current, "current"},
    {InputKey::Total, "total"},
    {InputKey::MinCurrentRatio, "min-current-ratio"},
    {InputKey::TargetCurrent, "target-current"},
    {InputKey::Sort, "sort", "order"},
    {InputKey::Top, "top"},
}};

// Catches swapped rows and also a row left out: the array has InputKeyCount elements, so a missing
// row leaves the last one value-initialised with key 0, which is R1 and differs from its index.
constexpr bool InKeyOrder() {
    for (std::size_t index = 0; index < Keys.size(); ++index) {
        if (static_cast<std::size_t>(Keys[index].key) != index) {
            return false;
        }
    }
    return true;
}
static_assert(InKeyOrder(), "a key's row must stand at the key's place");

// Does no bounds check, so the key must be one of the enumerators; a larger number cast to
// InputKey would read past the table.
const KeyRow &RowOf(InputKey key) {
    return Keys[static_cast<std::size_t>(key)];
}

} // namespace

std::string_view NameOf(InputKey key) {
    return RowOf(key).name;
}

std::string OptionOf(InputKey key) {
    const KeyRow &row = RowOf(key);
    return row.positional ? std::string(row.name) : "--" + std::string(row.name);
}

// Compares the whole name, case included and without dashes: "r1-series" is found, while
// "--r1-series" and "r1" give nullopt.
std::optional<InputKey> KeyNamed(std::string_view name) {
    for (const KeyRow &row : Keys) {
        if (row.name == name) {
            return row.key;
        }
    }
    return std::nullopt;
}

std::string_view DefaultTextOf(InputKey key) {
    return RowOf(key).defaultText;
}

bool IsFlag(InputKey key) {
    return RowOf(key).flag;
}

} // namespace resivo
