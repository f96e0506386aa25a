#pragma once

#include "design/design.h"

#include <array>
#include <cstdint>
#include <string>

namespace resivo {

// Every input field of the designer. The order is the inputs panel's, top to bottom.
enum class Field : std::uint8_t {
    Regulator,
    Topology,
    Target,
    WindowMode,
    WindowTolerance,
    WindowMin,
    WindowMax,
    ReferenceMode,
    Reference,
    ReferenceTolerance,
    ReferenceMin,
    ReferenceMax,
    PinCurrent,
    PinCurrentMin,
    PinCurrentMax,
    R1Source,
    R1Series,
    R1ValuesFile,
    R1Min,
    R1Max,
    R1Tolerance,
    R1Tcr,
    R1Parts,
    R2Source,
    R2Series,
    R2ValuesFile,
    R2Min,
    R2Max,
    R2Tolerance,
    R2Tcr,
    R2Parts,
    Combine,
    OneWayPerValue,
    TemperatureMin,
    TemperatureMax,
    Criterion,
    MinYield,
    Draws,
    Distribution,
    Seed,
    Sigma,
    CurrentMin,
    CurrentMax,
    TotalMin,
    TotalMax,
    MinCurrentRatio,
    Ranking,
    TargetCurrent,
    Top,
};
inline constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::Top) + 1;

// Each leg's fields: series, lowest, highest, tolerance, temperature coefficient.
inline constexpr std::array<std::array<Field, 5>, 2> LegFields{{
    {Field::R1Series, Field::R1Min, Field::R1Max, Field::R1Tolerance, Field::R1Tcr},
    {Field::R2Series, Field::R2Min, Field::R2Max, Field::R2Tolerance, Field::R2Tcr},
}};

// Each leg's count of parts: one of its values, or up to two of them joined.
inline constexpr std::array<Field, 2> LegPartsFields{Field::R1Parts, Field::R2Parts};

// Each leg's choice of where its values come from, and the stock list's file.
inline constexpr std::array<std::array<Field, 2>, 2> LegSourceFields{{
    {Field::R1Source, Field::R1ValuesFile},
    {Field::R2Source, Field::R2ValuesFile},
}};

// Where a leg's values come from: a series, or a stock list of the values the user has.
enum class LegSource : std::uint8_t { Series, Stock };

// How a range is given: around its typical value, or by its ends. The output window may also
// be left out (None): every pair is then accepted and ranked, as resivo-cli search without
// --window and --vout-tol.
enum class RangeMode : std::uint8_t { Tolerance, MinMax, None };

// One leg's candidates: a series between two values, and the parts' tolerance (empty: the
// series' usual one); or a stock list's file, cut to the two values when they are given (both
// empty: the whole list), the tolerance then going to the values without their own.
struct LegTexts {
    ESeries series = ESeries::E96;
    std::string min = "1k";
    std::string max = "1M";
    std::string tolerance = "1%";
    LegSource source = LegSource::Series;
    std::string valuesFile{};
    unsigned parts = 1; // 1, or 2: one of the values or two of them joined as `combine` says

    bool operator==(const LegTexts &) const = default;
};

// The design as the user typed it: texts where the user types, choices where the user picks.
// Nothing is read here; DesignReading turns it into the engine's inputs.
struct DesignTexts {
    // The regulator preset the inputs were filled from, by its library name; empty: none. The
    // fields hold the figures, so an edit after the choice wins; the name only tells the command
    // line and the design file which preset the figures started from.
    std::string regulator;
    Topology topology = Topology::Feedback;
    std::string target = "3.3";
    RangeMode windowMode = RangeMode::Tolerance;
    std::string windowTolerance = "3%";
    std::string windowMin = "3.2";
    std::string windowMax = "3.4";
    RangeMode referenceMode = RangeMode::Tolerance;
    std::string reference = "0.8";
    std::string referenceTolerance = "1%";
    std::string referenceMin = "0.792";
    std::string referenceMax = "0.808";
    std::string pinCurrent = "0";
    std::string pinCurrentMin; // both empty: the typical value alone
    std::string pinCurrentMax;
    std::array<LegTexts, 2> legs{};
    Combination combine = Combination::Both; // how a leg of two parts is joined
    // of the designs of the same nominal R1 and R2, one only: on in the window, since a top of
    // legs of two parts otherwise fills with one value made several ways
    bool oneWayPerValue = true;
    std::array<std::string, 2> tcr{}; // each leg's temperature coefficient, ppm/°C; empty: none
    std::string temperatureMin;       // both empty: the tolerances' own 25 °C, no drift
    std::string temperatureMax;
    Criterion criterion = Criterion::WorstCase;
    std::string minYield = "0.999";
    std::string draws = "10000";
    Distribution distribution = Distribution::Uniform;
    std::string seed = "1";
    std::string sigma = "3";
    std::string currentMin; // both empty: no limit
    std::string currentMax;
    std::string totalMin;
    std::string totalMax;
    std::string minCurrentRatio; // empty: no limit
    Ranking ranking = Ranking::Error;
    std::string targetCurrent; // empty: none
    std::string top = "50";    // empty: every accepted pair; without a window TopWithoutWindow

    bool operator==(const DesignTexts &) const = default;
};

} // namespace resivo
