#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace resivo {

// What a value text measures: it decides the unit a text may end with and, for resistances,
// the RKM letters.
enum class Quantity : std::uint8_t { Resistance, Voltage, Current, Power };

// The unit symbol written after a value: "Ω", "V", "A", "W".
std::string_view UnitOf(Quantity quantity);

// How a text was read.
enum class ValueTextKind : std::uint8_t {
    Rkm,        // IEC 60062 letter code: "4K7", "4R7", "R47", "2M2", "47K3", "1L5" (milliohms)
    Si,         // a number with an optional SI prefix and unit: "4.7k", "4.7 kΩ", "4700", "4.7e3"
    ThreeDigit, // marking code, two significant digits and a power of ten: "103", "470", "4R7"
    FourDigit,  // marking code, three significant digits and a power of ten: "1002", "49R9"
    Eia96,      // EIA-96: index 01 … 96 into E96 and a multiplier letter: "01C", "68X"
};
// A text that fits both readings, digits and a last letter that is an SI prefix as well ("10K",
// "1M"), is Si; Rkm needs R or L ("470R", "R47", "1L5") or digits behind the letter ("4K7").

// "rkm", "si", "three-digit", "four-digit", "eia-96".
std::string_view NameOf(ValueTextKind kind);

struct ParsedValue {
    double value; // in the base unit (ohm, volt, ampere, watt)
    ValueTextKind kind;
};

// A value as typed into an option: RKM (resistances only) or SI. A plain number is the value
// in the base unit ("103" is 103 Ω, "10R" is 10 Ω). Spaces around the text and between the
// number and its prefix or unit are allowed; the unit is optional ("4.7k", "4.7 kΩ", "4.7kohm"
// for resistances; "3.3", "3.3 V", "3.3V" for voltages; "50n", "50 nA" for currents). SI
// prefixes p n u µ m k K M G T, case-sensitive where it matters ("m" milli, "M" mega; "k" and
// "K" kilo). Only "." is a decimal point, in every locale. The value is the double nearest to
// the exact decimal the text names ("4.7k" is exactly 4700). Raises ValueTextError naming the
// text and what was expected; nothing is guessed. A value beyond the range of a double raises
// it too, and so does a nonzero one too small to tell from zero.
// Details: only the space character counts as a space. RKM letters are R K M G T L, and "k"
// for "K" ("4k7"); no unit follows an RKM code. The units are "Ω" (U+03A9), "Ω" (U+2126), "ohm"
// and "ohms" in any case for resistances, "V", "A" and "W" exactly; micro is "u", "µ" (U+00B5)
// or "μ" (U+03BC); no space between a prefix and its unit. Voltages and currents may carry a
// sign ("-5 V", "+1 µA"); resistances and powers refuse one. Zero is a value ("0", "0R").
ParsedValue ParseValueText(std::string_view text, Quantity quantity);
double ParseValue(std::string_view text, Quantity quantity);

// The text without the spaces around it; only the space character counts, as everywhere in
// value texts (a tab is no space there).
std::string_view TrimmedSpaces(std::string_view text);

// A plain number, as a count-free option takes it: a sign, digits with an optional point (at
// least one digit), optionally "e" or "E", a sign and digits; spaces around it, no prefix and no
// unit. Nothing for a text of another shape; the double nearest to the exact decimal otherwise.
// Raises ValueTextError (as ParseValue does for a voltage) for a number beyond the range of a
// double, or nonzero and too small to tell from zero ("1e400", "1e-400").
std::optional<double> ParsePlainNumber(std::string_view text);

// A plain number as ParsePlainNumber reads it, refused by name: raises ValueTextError saying
// "a number: expected digits with an optional point and exponent (...)" for a text of another
// shape and "a number a double can hold: ..." for one beyond the range of a double.
double ReadPlainNumber(std::string_view text);

// A percentage, with or without its sign: "1%" and "1" are both 0.01, spaces around the number
// and the sign allowed. The fraction is the double nearest to the exact decimal ("0.1%" is the
// double nearest to 0.001): the point moves in the text. Raises ValueTextError saying "a
// percentage: ..." for a text of another shape, a negative one, or one no double holds.
double ReadPercentage(std::string_view text);

// A temperature coefficient in parts per million per °C, "100", "100ppm" or "100 ppm", as a
// fraction per °C (100e-6). The point moves in the text, so the fraction is the double nearest
// to the exact decimal. Raises ValueTextError as ReadPlainNumber does, naming the number without
// its unit; the sign is left to ValidateTolerances, which refuses a negative coefficient.
double ReadPartsPerMillion(std::string_view text);

// A printed resistor marking, as read from a part: three or four plain digits are a marking code
// ("103" is 10 kΩ, "1002" too), two digits and a letter an EIA-96 code ("01C" is 10 kΩ, "10R"
// 1.24 Ω); with "R" as the point, three or four characters are a marking code of the same
// length ("4R7", "49R9"); anything else is read as ParseValueText reads a resistance. Raises
// ValueTextError as that does, also for an EIA-96 index outside 01 … 96 ("97C") and for a
// resistance other than 0 outside 1 mΩ … 1 TΩ, which no resistor is ("1e300"). Note that
// "10R", FormatRkm's text for 10 Ω, is the EIA-96 code of 1.24 Ω here.
ParsedValue DecodeResistorText(std::string_view text);

// IEC 60062 RKM text of a resistance with up to `significantDigits` digits, trailing zeros
// dropped: 4700 → "4K7", 10000 → "10K", 470 → "470R", 4.7 → "4R7", 0.47 → "R47", 47300 →
// "47K3", 2.2e6 → "2M2", 0.0015 → "1L5". From 0.01 Ω to 1 Ω the letter is R in front ("R047"),
// below 0.01 Ω it is L ("9L88", "L5"), from 1 TΩ on T ("2500T"). Raises CalculationError for
// a value that is not finite, DesignInputError for one that is not positive or for
// significantDigits outside 1 … 17 (as FormatSi does).
std::string FormatRkm(double ohms, int significantDigits = 3);

// SI text of a value with up to `significantDigits` digits, trailing zeros dropped, a space,
// the prefix and the unit: 4700 Ω → "4.7 kΩ", 1.07 Ω → "1.07 Ω", 0.0022 Ω → "2.2 mΩ",
// 3.3 V → "3.3 V", 5e-8 A → "50 nA". Zero is "0 Ω". The prefix makes the number 1 ≤ m < 1000
// (p n µ m, none, k M G T; "µ" is U+00B5); beyond pico and tera the number is scientific
// ("1.5e-13 A"). A negative value starts with "-". Rounded correctly on the exact value of the
// double; every text reads back through ParseValueText. Raises CalculationError for a value
// that is not finite.
std::string FormatSi(double value, Quantity quantity, int significantDigits = 4);

// The shortest decimal text that reads back to the same double, "." as the point, in no
// locale ("4700", "3.3067", "1e-07"): the form for CSV and JSON.
std::string ShortestText(double value);

} // namespace resivo
