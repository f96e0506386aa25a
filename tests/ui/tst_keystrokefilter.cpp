#include "ui/KeystrokeFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace resivo {
namespace {

enum class Rule { Resistance, Voltage, OutputForward, OutputSearch };

constexpr char16_t Swallowed = KeystrokeFilter::Swallowed;
constexpr char16_t Backspace = KeystrokeFilter::Backspace;
constexpr char16_t CtrlC = 3;
constexpr char16_t CtrlV = 22;
constexpr char16_t CtrlX = 24;

char16_t Apply(Rule rule, char16_t typed, std::string_view text, std::size_t selStart) {
    switch (rule) {
    case Rule::Resistance:
        return KeystrokeFilter::ResistanceRule(typed, text, selStart);
    case Rule::Voltage:
        return KeystrokeFilter::VoltageRule(typed, text, selStart);
    case Rule::OutputForward:
        return KeystrokeFilter::OutputRule(typed, text, selStart, false);
    case Rule::OutputSearch:
        return KeystrokeFilter::OutputRule(typed, text, selStart, true);
    }
    return Swallowed;
}

struct FilterCase {
    const char *name;
    Rule rule;
    std::string text;
    std::size_t selStart;
    char16_t typed;
    char16_t expected;
};

void PrintTo(const FilterCase &c, std::ostream *os) {
    *os << c.name;
}

class KeystrokeFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(KeystrokeFilterTest, DecidesOnTheTypedCharacter) {
    const FilterCase &c = GetParam();
    EXPECT_EQ(static_cast<int>(Apply(c.rule, c.typed, c.text, c.selStart)),
              static_cast<int>(c.expected));
}

const FilterCase FilterCases[] = {
    // Empty resistor field.
    {"EmptyRPoint", Rule::Resistance, "", 0, u'.', Swallowed},
    {"EmptyRUpperK", Rule::Resistance, "", 0, u'K', Swallowed},
    {"EmptyRLowerK", Rule::Resistance, "", 0, u'k', Swallowed},
    {"EmptyRDigit", Rule::Resistance, "", 0, u'4', u'4'},
    {"EmptyRBackspace", Rule::Resistance, "", 0, Backspace, Backspace},
    // '47', caret at the end: the suffix may follow, a lower-case one turns upper-case.
    {"R47EndLowerK", Rule::Resistance, "47", 2, u'k', u'K'},
    {"R47EndUpperK", Rule::Resistance, "47", 2, u'K', u'K'},
    {"R47EndPoint", Rule::Resistance, "47", 2, u'.', u'.'},
    // '47', caret inside or at the start: no suffix there.
    {"R47MiddleK", Rule::Resistance, "47", 1, u'K', Swallowed},
    {"R47MiddleLowerK", Rule::Resistance, "47", 1, u'k', Swallowed},
    {"R47MiddlePoint", Rule::Resistance, "47", 1, u'.', u'.'},
    {"R47StartPoint", Rule::Resistance, "47", 0, u'.', Swallowed},
    {"R47StartDigit", Rule::Resistance, "47", 0, u'5', u'5'},
    // '47K', caret behind the suffix: only Backspace.
    {"R47KEndDigit", Rule::Resistance, "47K", 3, u'5', Swallowed},
    {"R47KEndPoint", Rule::Resistance, "47K", 3, u'.', Swallowed},
    {"R47KEndK", Rule::Resistance, "47K", 3, u'K', Swallowed},
    {"R47KEndLowerK", Rule::Resistance, "47K", 3, u'k', Swallowed},
    {"R47KEndBackspace", Rule::Resistance, "47K", 3, Backspace, Backspace},
    {"R47KBeyondEndDigit", Rule::Resistance, "47K", 7, u'5', Swallowed},
    // '47K', caret before the suffix: digits and one point, no second suffix.
    {"R47KBeforeKDigit", Rule::Resistance, "47K", 2, u'5', u'5'},
    {"R47KBeforeKPoint", Rule::Resistance, "47K", 2, u'.', u'.'},
    {"R47KBeforeKK", Rule::Resistance, "47K", 2, u'K', Swallowed},
    {"R47KBeforeKLowerK", Rule::Resistance, "47K", 2, u'k', Swallowed},
    {"R47KBeforeKBackspace", Rule::Resistance, "47K", 2, Backspace, Backspace},
    {"R47KStartPoint", Rule::Resistance, "47K", 0, u'.', Swallowed},
    {"R4.7KBeforeKPoint", Rule::Resistance, "4.7K", 3, u'.', Swallowed},
    // '4.7' wholly selected: the selection starts at 0 and its point still counts.
    {"R4.7AllPoint", Rule::Resistance, "4.7", 0, u'.', Swallowed},
    {"R4.7AllK", Rule::Resistance, "4.7", 0, u'K', Swallowed},
    {"R4.7AllDigit", Rule::Resistance, "4.7", 0, u'2', u'2'},
    // '4.7', caret at the end.
    {"R4.7EndPoint", Rule::Resistance, "4.7", 3, u'.', Swallowed},
    {"R4.7EndLowerK", Rule::Resistance, "4.7", 3, u'k', u'K'},
    // Only an upper-case "K" counts as the suffix; a pasted one may stand anywhere.
    {"RPastedLowerKThenK", Rule::Resistance, "4k7", 3, u'K', u'K'},
    {"RPastedLeadingKDigitInside", Rule::Resistance, "K47", 1, u'5', u'5'},
    {"RPastedLeadingKDigitAtEnd", Rule::Resistance, "K47", 3, u'5', Swallowed},
    // Everything else, including signs, exponents and the clipboard shortcuts.
    {"RLetterE", Rule::Resistance, "47", 2, u'e', Swallowed},
    {"RMinus", Rule::Resistance, "47", 2, u'-', Swallowed},
    {"RPlus", Rule::Resistance, "47", 2, u'+', Swallowed},
    {"RSpace", Rule::Resistance, "47", 2, u' ', Swallowed},
    {"RComma", Rule::Resistance, "47", 2, u',', Swallowed},
    {"RLetterM", Rule::Resistance, "47", 2, u'M', Swallowed},
    {"RCtrlC", Rule::Resistance, "47", 2, CtrlC, Swallowed},
    {"RCtrlV", Rule::Resistance, "47", 2, CtrlV, Swallowed},
    {"RCtrlX", Rule::Resistance, "47", 2, CtrlX, Swallowed},
    {"RTab", Rule::Resistance, "47", 2, u'\t', Swallowed},
    {"RReturn", Rule::Resistance, "47", 2, u'\r', Swallowed},
    {"RNul", Rule::Resistance, "47", 2, u'\0', Swallowed},
    // Characters whose low byte is an accepted ASCII character must not pass as one.
    {"RLowByteDigit", Rule::Resistance, "47", 2, u'\u0134', Swallowed},
    {"RLowBytePoint", Rule::Resistance, "47", 2, u'\u012E', Swallowed},
    {"RLowByteK", Rule::Resistance, "47", 2, u'\u014B', Swallowed},
    {"RFullwidthDigit", Rule::Resistance, "47", 2, u'\uFF15', Swallowed},
    {"RCjk", Rule::Resistance, "47", 2, u'\u5343', Swallowed},

    // Reference-voltage field.
    {"V1EndPoint", Rule::Voltage, "1", 1, u'.', u'.'},
    {"V1StartPoint", Rule::Voltage, "1", 0, u'.', Swallowed},
    {"V1EndK", Rule::Voltage, "1", 1, u'K', Swallowed},
    {"V1StartK", Rule::Voltage, "1", 0, u'K', Swallowed},
    {"V1EndLowerK", Rule::Voltage, "1", 1, u'k', Swallowed},
    {"V1EndMinus", Rule::Voltage, "1", 1, u'-', Swallowed},
    {"V1StartMinus", Rule::Voltage, "1", 0, u'-', Swallowed},
    {"V1EndSpace", Rule::Voltage, "1", 1, u' ', Swallowed},
    {"V1StartSpace", Rule::Voltage, "1", 0, u' ', Swallowed},
    {"V1EndExponent", Rule::Voltage, "1", 1, u'e', Swallowed},
    {"V1EndUpperExponent", Rule::Voltage, "1", 1, u'E', Swallowed},
    {"V1EndPlus", Rule::Voltage, "1", 1, u'+', Swallowed},
    {"V1EndComma", Rule::Voltage, "1", 1, u',', Swallowed},
    {"V1StartDigit", Rule::Voltage, "1", 0, u'0', u'0'},
    {"V1EndDigit", Rule::Voltage, "1", 1, u'9', u'9'},
    {"VEmptyPoint", Rule::Voltage, "", 0, u'.', Swallowed},
    {"VEmptyBackspace", Rule::Voltage, "", 0, Backspace, Backspace},
    {"V1.5EndPoint", Rule::Voltage, "1.5", 3, u'.', Swallowed},
    {"V1.5PointSelectedPoint", Rule::Voltage, "1.5", 1, u'.', Swallowed},
    {"V1.5EndBackspace", Rule::Voltage, "1.5", 3, Backspace, Backspace},
    {"VCtrlV", Rule::Voltage, "1", 1, CtrlV, Swallowed},
    {"VCtrlC", Rule::Voltage, "1", 1, CtrlC, Swallowed},
    {"VLowByteDigit", Rule::Voltage, "1", 1, u'\u0135', Swallowed},
    {"VLowBytePoint", Rule::Voltage, "1", 1, u'\u012E', Swallowed},

    // Output fields in ForwardMode take no typing at all, Backspace included.
    {"OutFwdDigit", Rule::OutputForward, "", 0, u'5', Swallowed},
    {"OutFwdPoint", Rule::OutputForward, "3.3000", 1, u'.', Swallowed},
    {"OutFwdBackspace", Rule::OutputForward, "3.3000", 6, Backspace, Swallowed},
    {"OutFwdLetter", Rule::OutputForward, "", 0, u'q', Swallowed},
    // In SearchMode they are inputs.
    {"OutSearchDigit", Rule::OutputSearch, "", 0, u'5', u'5'},
    {"OutSearchPoint", Rule::OutputSearch, "1", 1, u'.', u'.'},
    {"OutSearchStartPoint", Rule::OutputSearch, "1", 0, u'.', Swallowed},
    {"OutSearchSecondPoint", Rule::OutputSearch, "1.5", 3, u'.', Swallowed},
    {"OutSearchK", Rule::OutputSearch, "1", 1, u'K', Swallowed},
    {"OutSearchBackspace", Rule::OutputSearch, "3.3000", 6, Backspace, Backspace},
    {"OutSearchLetter", Rule::OutputSearch, "", 0, u'q', Swallowed},
};

INSTANTIATE_TEST_SUITE_P(Table, KeystrokeFilterTest, testing::ValuesIn(FilterCases),
                         [](const testing::TestParamInfo<FilterCase> &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(KeystrokeFilterLongText, CaretInsideALongPastedTextWithSuffixIsBeforeTheSuffix) {
    // 300 characters: the suffix's 8-bit count wraps to 44, far before the caret.
    const std::string text = std::string(299, '1') + "K";
    EXPECT_EQ(KeystrokeFilter::ResistanceRule(u'5', text, 100), u'5');
    EXPECT_EQ(KeystrokeFilter::ResistanceRule(u'5', text, 300), Swallowed);
    EXPECT_EQ(KeystrokeFilter::ResistanceRule(Backspace, text, 300), Backspace);
}

TEST(KeystrokeFilterOutputSearch, BehavesExactlyLikeTheVoltageRule) {
    const std::string_view texts[] = {"", "1", "1.", "1.5", "12", "3K", ".5"};
    for (std::string_view text : texts) {
        for (std::size_t selStart = 0; selStart <= text.size() + 1; ++selStart) {
            for (char16_t typed = 0; typed < 0x180; ++typed) {
                EXPECT_EQ(KeystrokeFilter::OutputRule(typed, text, selStart, true),
                          KeystrokeFilter::VoltageRule(typed, text, selStart))
                    << "text '" << text << "' caret " << selStart << " char "
                    << static_cast<int>(typed);
            }
        }
    }
}

// Plays keystrokes on a text the way a line edit does: the character replaces the selection,
// Backspace removes the selection or the character before the caret.
class LineEditModel {
public:
    void Select(std::size_t start, std::size_t length) {
        start_ = std::min(start, text_.size());
        length_ = std::min(length, text_.size() - start_);
    }
    void Type(char16_t filtered) {
        if (filtered == Swallowed) {
            return;
        }
        if (filtered == Backspace) {
            if (length_ == 0 && start_ > 0) {
                --start_;
                length_ = 1;
            }
            text_.erase(start_, length_);
        } else {
            text_.replace(start_, length_, 1, static_cast<char>(filtered));
            ++start_;
        }
        length_ = 0;
    }
    const std::string &Text() const { return text_; }
    std::size_t SelStart() const { return start_; }

private:
    std::string text_;
    std::size_t start_ = 0;
    std::size_t length_ = 0;
};

struct TypingCase {
    const char *name;
    Rule rule;
    std::string_view allowed;
    bool kiloAllowed;
};

class KeystrokeFilterTyping : public testing::TestWithParam<TypingCase> {};

// Whatever is typed wherever, the text stays a number of the field's kind.
TEST_P(KeystrokeFilterTyping, TypedTextsStayNumbers) {
    const TypingCase &c = GetParam();
    const std::u16string keys = u"0123456789..kKKe-+ ,x\b\b\b\x16";
    std::mt19937 random(20071226);
    for (int round = 0; round < 200; ++round) {
        LineEditModel field;
        for (int stroke = 0; stroke < 40; ++stroke) {
            const std::size_t size = field.Text().size();
            field.Select(random() % (size + 2), random() % 3 == 0 ? random() % (size + 1) : 0);
            const char16_t typed = keys[random() % keys.size()];
            field.Type(Apply(c.rule, typed, field.Text(), field.SelStart()));

            const std::string &text = field.Text();
            ASSERT_EQ(text.find_first_not_of(c.allowed), std::string::npos) << text;
            ASSERT_LE(std::count(text.begin(), text.end(), '.'), 1) << text;
            const auto kilos = std::count(text.begin(), text.end(), 'K');
            ASSERT_LE(kilos, c.kiloAllowed ? 1 : 0) << text;
            if (kilos == 1) {
                ASSERT_EQ(text.back(), 'K') << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeystrokeFilterTyping,
    testing::Values(TypingCase{"Resistance", Rule::Resistance, "0123456789.K", true},
                    TypingCase{"Voltage", Rule::Voltage, "0123456789.", false},
                    TypingCase{"OutputSearch", Rule::OutputSearch, "0123456789.", false}),
    [](const testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
