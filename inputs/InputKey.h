#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace resivo {

// Every input a design is read from, by the name resivo-cli gives it: the key a front end's
// texts are handed over by and a refusal names its source by, so that each front end words the
// refusal in its own terms (resivo-cli by the option, a window by the field's label).
enum class InputKey : std::uint8_t {
    R1, // one pair's resistances, positional on the command line
    R2,
    Vout,
    Window,
    VoutTol,
    Topology,
    Vref,
    VrefMin,
    VrefMax,
    VrefTol,
    Ipin,
    IpinMin,
    IpinMax,
    Vin,
    VinMin,
    VinMax,
    VinTol,
    Iload,
    IloadMin,
    IloadMax,
    Sigma,
    Regulator,
    Regulators,
    Series,
    R1Series,
    R2Series,
    Range,
    R1Range,
    R2Range,
    Values,
    R1Values,
    R2Values,
    R1Parts,
    R2Parts,
    Combine,
    OneWayPerValue, // a flag: given is on
    Tol,
    Tol1,
    Tol2,
    Tcr,
    Tcr1,
    Tcr2,
    Temperature,
    Criterion,
    MinYield,
    Mc,
    Seed,
    Distribution,
    Threads,
    Histogram,
    Current,
    Total,
    MinCurrentRatio,
    TargetCurrent,
    Sort,
    Top,
};
inline constexpr std::size_t InputKeyCount = static_cast<std::size_t>(InputKey::Top) + 1;

// The key's name: an option's without its dashes ("vref-min"), a positional argument's as the
// command line names it ("R1").
std::string_view NameOf(InputKey key);

// How resivo-cli names the key: "--vref-min", or "R1" for a positional argument.
std::string OptionOf(InputKey key);

// The key of a name as NameOf gives it.
std::optional<InputKey> KeyNamed(std::string_view name);

// The text an input has when none is given, as the command line's help shows it; empty where
// the input has none or its default is worked out from others.
std::string_view DefaultTextOf(InputKey key);

// Whether the key is an option without a value of its own (--one-way-per-value), on when given.
bool IsFlag(InputKey key);

} // namespace resivo
