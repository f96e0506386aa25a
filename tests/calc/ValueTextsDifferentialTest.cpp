// Compares the value texts with deliberately simple models on a few hundred thousand generated
// texts and values: the syntax checked by a plain walk and the value taken from strtod in the
// C locale; the four-decimal rounding done in 113-bit binary128 arithmetic, where x × 10000 and
// the added half are exact.

#include "calc/calc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace resivo {
namespace {

// ---- models ----------------------------------------------------------------------------------

struct Outcome {
    enum class Kind { Value, Refused, Overflow } kind = Kind::Value;
    double value = 0.0;
    std::string refused;

    bool operator==(const Outcome &other) const {
        return kind == other.kind && refused == other.refused &&
               std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other.value);
    }
};

Outcome ValueOutcome(double value) {
    return {Outcome::Kind::Value, value, {}};
}
Outcome RefusedOutcome(std::string text) {
    return {Outcome::Kind::Refused, 0.0, std::move(text)};
}
Outcome OverflowOutcome() {
    return {Outcome::Kind::Overflow, 0.0, {}};
}

std::string Describe(const Outcome &outcome) {
    switch (outcome.kind) {
    case Outcome::Kind::Value: {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", outcome.value);
        return text;
    }
    case Outcome::Kind::Refused:
        return "refused '" + outcome.refused + "'";
    case Outcome::Kind::Overflow:
        return "overflow";
    }
    return {};
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

Outcome ModelTextToNumber(const std::string &text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t mantissaChars = 0;
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigitChar(text[i])) {
        ++i, ++mantissaChars, ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i, ++mantissaChars;
        while (i < n && IsDigitChar(text[i])) {
            ++i, ++mantissaDigits;
        }
    }
    if (mantissaChars == 0) {
        return RefusedOutcome(text);
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        while (i < n && IsDigitChar(text[i])) {
            ++i;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return RefusedOutcome(text);
    }
    if (mantissaDigits == 0) {
        return ValueOutcome(negative ? -0.0 : 0.0);
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        return OverflowOutcome();
    }
    return ValueOutcome(value); // on underflow strtod gives the nearest double too
}

// Word for word: each prefix ending in a character other than "K" replaces the running value.
Outcome ModelParseResistance(const std::string &text) {
    if (text.empty() || text.front() == 'K') {
        return RefusedOutcome(text.substr(0, 1));
    }
    double running = 0.0;
    for (std::size_t walked = 1; walked <= text.size(); ++walked) {
        if (text[walked - 1] == 'K') {
            running *= 1000.0;
            if (std::isinf(running)) {
                return OverflowOutcome();
            }
            continue;
        }
        const Outcome prefix = ModelTextToNumber(text.substr(0, walked));
        if (prefix.kind != Outcome::Kind::Value) {
            return prefix;
        }
        running = prefix.value;
    }
    return ValueOutcome(running);
}

template <typename Convert>
Outcome Observe(Convert convert, const std::string &text) {
    try {
        return ValueOutcome(convert(text));
    } catch (const ConversionError &error) {
        return RefusedOutcome(error.RefusedText());
    } catch (const CalculationError &error) {
        return error.GetKind() == CalculationError::Kind::Overflow
                   ? OverflowOutcome()
                   : RefusedOutcome("unexpected calculation error");
    }
}

std::string DecimalDigits(unsigned __int128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::string ModelFormatVolts(double volts) {
    if (std::signbit(volts) && volts != 0.0) {
        std::string text = "-";
        return text += ModelFormatVolts(-volts);
    }
    const double magnitude = std::fabs(volts);
    if (magnitude >= 0x1p53) { // an integer: glibc prints its digits exactly
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
        return std::string(digits) + ".0000";
    }
    const __float128 shifted =
        static_cast<__float128>(magnitude) * 10000 + static_cast<__float128>(0.5);
    const auto tenThousandths = static_cast<unsigned __int128>(shifted);
    const std::string fraction = DecimalDigits(tenThousandths % 10000);
    return DecimalDigits(tenThousandths / 10000) + "." + std::string(4 - fraction.size(), '0') +
           fraction;
}

std::string ModelNumberToText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value == 0.0 ? 0.0 : value);
    return text;
}

// ---- generators ------------------------------------------------------------------------------

class Generator {
public:
    explicit Generator(std::uint64_t seed)
        : random_(seed) {}

    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

    std::string Digits(std::size_t maxCount) {
        std::string digits;
        const std::size_t count = Below(maxCount + 1);
        for (std::size_t i = 0; i < count; ++i) {
            digits += static_cast<char>('0' + Below(10));
        }
        return digits;
    }

    // Any of the characters that matter, and a few that do not.
    std::string Noise(std::size_t maxLength) {
        static constexpr std::string_view Alphabet = "0123456789..  +-eEKKk,x\t";
        std::string text;
        const std::size_t length = Below(maxLength + 1);
        for (std::size_t i = 0; i < length; ++i) {
            text += Alphabet[Below(Alphabet.size())];
        }
        return text;
    }

    // Mostly well-formed numbers, exponents reaching past both ends of the double range, and
    // now and then a stray character.
    std::string NumberText(bool withKilo) {
        std::string text(Below(3), ' ');
        if (Chance(0.2)) {
            text += Chance(0.5) ? '-' : '+';
        }
        text += Digits(Chance(0.1) ? 30 : 6);
        if (Chance(0.6)) {
            text += '.' + Digits(Chance(0.1) ? 30 : 6);
        }
        if (Chance(0.35)) {
            text += Chance(0.5) ? 'e' : 'E';
            if (Chance(0.5)) {
                text += Chance(0.5) ? '-' : '+';
            }
            text += Chance(0.5) ? std::to_string(Below(420)) : Digits(2);
        }
        text += std::string(Below(2), ' ');
        if (withKilo) {
            text += std::string(Below(4), 'K');
        }
        if (Chance(0.15)) {
            text.insert(Below(text.size() + 1), 1, "0.eK -+,x"[Below(9)]);
        }
        return text;
    }

    // Digits around the largest double and around half the smallest subnormal.
    std::string BoundaryText() {
        static constexpr std::string_view Boundaries[] = {"1.797693134862315", "2.470328229206232",
                                                          "4.940656458412465", "2.225073858507201"};
        static constexpr std::string_view Exponents[] = {"e308", "e-324", "e-324", "e-308"};
        const std::size_t which = Below(4);
        return std::string(Boundaries[which]) + Digits(6) + std::string(Exponents[which]);
    }

    double AnyFinite() {
        double value = 0.0;
        do {
            value = std::bit_cast<double>(random_());
        } while (!std::isfinite(value));
        return value;
    }

    // Voltages as the tool meets them, ties and near-ties of the fourth decimal, exact ties,
    // and every magnitude a double can hold.
    double VoltageValue() {
        double value = 0.0;
        switch (Below(5)) {
        case 0:
            value = std::uniform_real_distribution<double>(0.0, 100.0)(random_);
            break;
        case 1:
            value = static_cast<double>(Below(4'000'000)) / 20000.0;
            for (std::size_t steps = Below(4); steps > 0; --steps) {
                value = std::nextafter(value, Chance(0.5) ? 0.0 : 1e9);
            }
            break;
        case 2:
            value = static_cast<double>(2 * Below(1U << 20) + 1) / 32.0;
            break;
        case 3:
            value = std::ldexp(std::uniform_real_distribution<double>(1.0, 2.0)(random_),
                               static_cast<int>(Below(120)) - 60);
            break;
        default:
            value = std::fabs(AnyFinite());
            break;
        }
        return Chance(0.1) ? -value : value;
    }

private:
    std::mt19937_64 random_;
};

// Runs the generated cases and reports the first few in which an operation and its model differ.
template <typename MakeInput, typename MismatchOf>
void CheckGeneratedCases(int cases, MakeInput makeInput, MismatchOf mismatchOf) {
    constexpr int MaxReportedMismatches = 10;
    int mismatches = 0;
    for (int i = 0; i < cases && mismatches < MaxReportedMismatches; ++i) {
        if (const std::string mismatch = mismatchOf(makeInput(i)); !mismatch.empty()) {
            ++mismatches;
            ADD_FAILURE() << mismatch;
        }
    }
}

// "" when both agree.
std::string Mismatch(const std::string &text, const Outcome &actual, const Outcome &expected) {
    if (actual == expected) {
        return {};
    }
    return "'" + text + "': " + Describe(actual) + ", model " + Describe(expected);
}

std::string Mismatch(double value, const std::string &actual, const std::string &expected) {
    if (actual == expected) {
        return {};
    }
    char hex[40];
    std::snprintf(hex, sizeof hex, "%a", value);
    return std::string(hex) + ": " + actual + ", model " + expected;
}

class ValueTextsDifferentialTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr); }

    Generator generate_{0x5265'7369'766f'3133};
};

TEST_F(ValueTextsDifferentialTest, TextToNumberAgreesWithTheModel) {
    CheckGeneratedCases(
        100'000,
        [this](int i) {
            return i % 4 == 0   ? generate_.Noise(10)
                   : i % 4 == 1 ? generate_.BoundaryText()
                                : generate_.NumberText(false);
        },
        [](const std::string &text) {
            return Mismatch(text, Observe(TextToNumber, text), ModelTextToNumber(text));
        });
}

TEST_F(ValueTextsDifferentialTest, ParseResistanceAgreesWithTheLiteralModel) {
    CheckGeneratedCases(
        80'000,
        [this](int i) { return i % 3 == 0 ? generate_.Noise(8) : generate_.NumberText(true); },
        [](const std::string &text) {
            return Mismatch(text, Observe(ParseResistance, text), ModelParseResistance(text));
        });
}

TEST_F(ValueTextsDifferentialTest, FormatVoltsAgreesWithTheModel) {
    CheckGeneratedCases(
        150'000, [this](int) { return generate_.VoltageValue(); },
        [](double value) { return Mismatch(value, FormatVolts(value), ModelFormatVolts(value)); });
}

TEST_F(ValueTextsDifferentialTest, NumberToTextAgreesWithPrintf) {
    CheckGeneratedCases(
        50'000,
        [this](int i) { return i % 2 == 0 ? generate_.AnyFinite() : generate_.VoltageValue(); },
        [](double value) {
            return Mismatch(value, NumberToText(value), ModelNumberToText(value));
        });
}

} // namespace
} // namespace resivo
