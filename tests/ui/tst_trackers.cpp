#include "ui/KeywordTracker.h"
#include "ui/QuitTracker.h"
#include "ui/WindowBob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace resivo {
namespace {

struct QuitCase {
    const char *name;
    std::u16string typed;
    std::vector<std::size_t> closingIndexes; // characters on which Step asks to close
    std::string_view textAfter;
};

void PrintTo(const QuitCase &c, std::ostream *os) {
    *os << c.name;
}

class QuitTrackerTest : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitTrackerTest, ClosesOnlyOnTheCompletingT) {
    const QuitCase &c = GetParam();
    QuitTracker tracker;
    std::vector<std::size_t> closing;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
        if (tracker.Step(c.typed[i])) {
            closing.push_back(i);
        }
    }
    EXPECT_EQ(closing, c.closingIndexes);
    EXPECT_EQ(tracker.Text(), c.textAfter);
}

const QuitCase QuitCases[] = {
    {"Lower", u"quit", {3}, "qui"},
    {"Upper", u"QUIT", {3}, "qui"},
    {"Mixed", u"qUiT", {3}, "qui"},
    {"SecondQRestarts", u"qquit", {4}, "qui"},
    {"QInsideRestarts", u"quqquit", {6}, "qui"},
    {"AfterOtherText", u"3.3quit", {6}, "qui"},
    {"RepeatedTClosesAgain", u"quitt", {3, 4}, "qui"},
    {"Quiet", u"quiet", {}, ""},
    {"BackspaceBreaks", u"qu\bit", {}, ""},
    {"DigitBreaks", u"q1uit", {}, ""},
    {"SpaceBreaks", u"qui t", {}, ""},
    {"NoQ", u"uit", {}, ""},
    {"Partial", u"qu", {}, "qu"},
    {"PartialThree", u"xqui", {}, "qui"},
    {"OtherLetterEmpties", u"quix", {}, ""},
    {"Empty", u"", {}, ""},
    // Characters whose low byte is a letter of the word are other characters.
    {"LowByteLookalikes", u"\u0171\u0175\u0169\u0174", {}, ""},
    {"LowByteT", u"qui\u0174", {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, QuitTrackerTest, testing::ValuesIn(QuitCases),
                         [](const testing::TestParamInfo<QuitCase> &info) {
                             return std::string(info.param.name);
                         });

struct KeywordCase {
    const char *name;
    std::u16string typed;
    std::string_view wordAfter;
    int completeWords; // characters after which the tracker holds a whole key word
};

void PrintTo(const KeywordCase &c, std::ostream *os) {
    *os << c.name;
}

class KeywordTrackerTest : public testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordTrackerTest, FollowsTheWords) {
    const KeywordCase &c = GetParam();
    constexpr std::array<std::string_view, 3> wholeWords = {"version", "auther", "joke"};
    KeywordTracker tracker;
    int completeWords = 0;
    for (char16_t typed : c.typed) {
        tracker.Step(typed);
        if (std::find(wholeWords.begin(), wholeWords.end(), tracker.Word()) != wholeWords.end()) {
            ++completeWords;
        }
    }
    EXPECT_EQ(tracker.Word(), c.wordAfter);
    EXPECT_EQ(completeWords, c.completeWords);
}

const KeywordCase KeywordCases[] = {
    {"Version", u"version", "version", 1},
    {"Auther", u"auther", "auther", 1},
    {"Joke", u"joke", "joke", 1},
    {"Fresh", u"", "", 0},
    // Only lower case continues or starts a word.
    {"CapitalVersion", u"Version", "", 0},
    {"UpperVersion", u"VERSION", "", 0},
    {"CapitalJoke", u"Joke", "", 0},
    {"Author", u"author", "", 0},
    // A "k" that continues nothing keeps the tracker, also on a complete word.
    {"VKersion", u"vkersion", "version", 1},
    {"Jokek", u"jokek", "joke", 2},
    {"Jokekk", u"jokekk", "joke", 3},
    {"VersionK", u"versionk", "version", 2},
    {"AutherK", u"autherk", "auther", 2},
    {"KOnEmpty", u"kjoke", "joke", 1},
    {"KInsideAuther", u"aukther", "auther", 1},
    {"UpperKEmpties", u"vKersion", "", 0},
    // "v", "a" and "j" start afresh anywhere.
    {"VRestarts", u"vervversion", "version", 1},
    {"ARestartsVersion", u"veraauther", "auther", 1},
    {"JRestartsVersion", u"versijoke", "joke", 1},
    {"VInsideJoke", u"jovjoke", "joke", 1},
    {"AInsideAuther", u"autauther", "auther", 1},
    {"JAfterJo", u"jojoke", "joke", 1},
    // Every other character empties it.
    {"BackspaceEmpties", u"vers\bion", "", 0},
    {"DigitEmpties", u"jo1ke", "", 0},
    {"SpaceEmpties", u"auth er", "", 0},
    {"LetterAfterWordEmpties", u"versionx", "", 1},
    {"EAfterJoke", u"jokee", "", 1},
    {"OAfterVersio", u"versioo", "", 0},
    {"ContinuationOfWrongWord", u"verher", "", 0},
    {"RAfterJok", u"jokr", "", 0},
    {"EAfterAut", u"aute", "", 0},
    // Partial words are kept as typed.
    {"PartialVersio", u"versio", "versio", 0},
    {"PartialAuthe", u"authe", "authe", 0},
    {"PartialJok", u"jok", "jok", 0},
    // Characters whose low byte is a word letter are other characters.
    {"LowByteV", u"\u0176ersion", "", 0},
    {"LowByteK", u"jo\u016Be", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, KeywordTrackerTest, testing::ValuesIn(KeywordCases),
                         [](const testing::TestParamInfo<KeywordCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(WindowBob, FirstTicksFromAFreshPhase) {
    WindowBob bob;
    std::vector<int> tops;
    for (int tick = 0; tick < 11; ++tick) {
        tops.push_back(bob.NextTop());
    }
    EXPECT_EQ(tops, (std::vector<int>{140, 144, 149, 154, 159, 163, 168, 172, 175, 179, 182}));
}

TEST(WindowBob, FullSwingRunsFrom189DownTo90) {
    WindowBob bob;
    int highest = bob.NextTop();
    int lowest = highest;
    for (int tick = 1; tick < 63; ++tick) {
        const int top = bob.NextTop();
        highest = std::max(highest, top);
        lowest = std::min(lowest, top);
    }
    EXPECT_EQ(highest, 189);
    EXPECT_EQ(lowest, 90);
}

} // namespace
} // namespace resivo
