// The regulator library: every built-in entry complete and cited, the file format's refusals
// with the file and the entry named, merging a user's file, lookup, suggestions and overrides.

#include "design/design.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace resivo {
namespace {

using testing::HasSubstr;

const std::vector<Regulator> &BuiltInEntries() {
    return RegulatorLibrary::BuiltIn().Entries();
}

// ---------------------------------------------------------------------------------------------
// Every built-in entry

class BuiltInEntryTest : public testing::TestWithParam<std::size_t> {
protected:
    const Regulator &Entry() const { return BuiltInEntries().at(GetParam()); }
};

TEST_P(BuiltInEntryTest, HasEveryFieldAndASource) {
    const Regulator &entry = Entry();
    EXPECT_FALSE(entry.name.empty());
    for (const std::string *field :
         {&entry.source.title, &entry.source.maker, &entry.source.document, &entry.source.revision,
          &entry.source.table}) {
        EXPECT_FALSE(field->empty()) << entry.name;
    }
    EXPECT_EQ(entry.origin, RegulatorLibrary::BuiltInOrigin);
    ASSERT_TRUE(entry.vref.min && entry.vref.max) << entry.name;
}

TEST_P(BuiltInEntryTest, RangesHoldTheirTypicalValuesAndMakeADesign) {
    const Regulator &entry = Entry();
    const DividerConditions conditions = ConditionsOf(entry);
    EXPECT_LE(conditions.vrefRange.min, conditions.vref) << entry.name;
    EXPECT_LE(conditions.vref, conditions.vrefRange.max) << entry.name;
    EXPECT_LE(conditions.ipinRange.min, conditions.ipin) << entry.name;
    EXPECT_LE(conditions.ipin, conditions.ipinRange.max) << entry.name;
    EXPECT_NO_THROW(ValidateConditions(conditions)) << entry.name;
}

// A figure typed in the wrong unit (mV for V, mA for µA) lands far outside what a regulator's
// reference or pin current can be.
TEST_P(BuiltInEntryTest, FiguresAreInVoltsAndAmperes) {
    const Regulator &entry = Entry();
    EXPECT_GT(entry.vref.typical, 0.5) << entry.name;
    EXPECT_LT(entry.vref.typical, 3.0) << entry.name;
    EXPECT_LT(std::abs(entry.ipin.typical), 200e-6) << entry.name;
    EXPECT_LT(std::abs(entry.ipin.max.value_or(0)), 200e-6) << entry.name;
    // Within ±5 % of the typical value: a tolerance wider than that is a misread table.
    EXPECT_GT(*entry.vref.min, entry.vref.typical * 0.95) << entry.name;
    EXPECT_LT(*entry.vref.max, entry.vref.typical * 1.05) << entry.name;
}

INSTANTIATE_TEST_SUITE_P(Library, BuiltInEntryTest,
                         testing::Range<std::size_t>(0, BuiltInEntries().size()),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             std::string name = BuiltInEntries().at(info.param).name;
                             for (char &c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(BuiltInLibraryTest, NamesEachPartOnceInAnyLetterCase) {
    std::vector<std::string> folded;
    for (const Regulator &entry : BuiltInEntries()) {
        std::string name = entry.name;
        for (char &c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(std::count(folded.begin(), folded.end(), name), 0) << entry.name;
        folded.push_back(name);
    }
    EXPECT_GE(folded.size(), 15U);
}

struct TopologyCase {
    std::string name;
    Topology topology;
};

// Three-terminal adjustables put the reference from the output to the adjust pin; shunt
// references and feedback pins from the node to ground. A slip here gives a wrong output for
// every pair.
TEST(BuiltInLibraryTest, PartsHaveTheirFamilysTopology) {
    const std::vector<TopologyCase> cases{
        {"LM317", Topology::Adjust},         {"LM317A", Topology::Adjust},
        {"LM1117I-ADJ", Topology::Adjust},   {"LD1117-ADJ", Topology::Adjust},
        {"TL431", Topology::Feedback},       {"TLV431A", Topology::Feedback},
        {"AZ431-A-0.4", Topology::Feedback}, {"LM2596-ADJ", Topology::Feedback},
        {"LM350", Topology::Adjust},         {"LM337", Topology::Adjust},
        {"TPS40400", Topology::Feedback},    {"TPS43000", Topology::Feedback},
        {"LM3489", Topology::Feedback},
    };
    for (const TopologyCase &part : cases) {
        const Regulator *entry = RegulatorLibrary::BuiltIn().Find(part.name);
        ASSERT_NE(entry, nullptr) << part.name;
        EXPECT_EQ(entry->topology, part.topology) << part.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Lookup and suggestions

TEST(RegulatorLookupTest, FindsANameInAnyLetterCase) {
    for (const std::string name : {"LM317", "lm317", "Lm317", "tlv431b", "ld1117-adj"}) {
        const Regulator *entry = RegulatorLibrary::BuiltIn().Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->name.size(), name.size());
    }
    EXPECT_EQ(RegulatorLibrary::BuiltIn().Find("LM31"), nullptr);
    EXPECT_EQ(RegulatorLibrary::BuiltIn().Find(""), nullptr);
}

struct SuggestionCase {
    std::string typed;
    std::vector<std::string> first; // the leading suggestions, in order
};

void PrintTo(const SuggestionCase &suggestion, std::ostream *out) {
    *out << "'" << suggestion.typed << "'";
}

class SuggestionTest : public testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestionTest, OffersTheNearestNamesFirst) {
    const std::vector<std::string> names =
        RegulatorLibrary::BuiltIn().ClosestNames(GetParam().typed);
    ASSERT_GE(names.size(), GetParam().first.size());
    EXPECT_LE(names.size(), 3U);
    for (std::size_t index = 0; index < GetParam().first.size(); ++index) {
        EXPECT_EQ(names[index], GetParam().first[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Typing, SuggestionTest,
                         testing::Values(SuggestionCase{"LM318", {"LM317"}},
                                         SuggestionCase{"lm317b", {"LM317", "LM317A"}},
                                         SuggestionCase{"TL-431", {"TL431"}},
                                         SuggestionCase{"tlv431c", {"TLV431"}},
                                         // The part's own name without the library's suffix.
                                         SuggestionCase{"LM2596", {"LM2596-ADJ"}},
                                         SuggestionCase{"az431", {"AZ431-A-0.4", "AZ431-A-0.8"}},
                                         SuggestionCase{"LD1117", {"LD1117-ADJ"}}));

TEST(RegulatorLookupTest, OffersNothingForANameFarFromEvery) {
    EXPECT_TRUE(RegulatorLibrary::BuiltIn().ClosestNames("XC9999QQ").empty());
}

TEST(RegulatorLookupTest, AnUnknownNameIsRefusedWithTheClosestNames) {
    try {
        (void)RegulatorLibrary::BuiltIn().Named("LM318");
        FAIL() << "no refusal";
    } catch (const UnknownRegulatorError &error) {
        EXPECT_EQ(error.Name(), "LM318");
        ASSERT_FALSE(error.Closest().empty());
        EXPECT_EQ(error.Closest().front(), "LM317");
        EXPECT_THAT(error.what(), HasSubstr("'LM318' is no regulator"));
        EXPECT_THAT(error.what(), HasSubstr("did you mean LM317"));
    }
}

// ---------------------------------------------------------------------------------------------
// The file format

// "P12": appended, as GCC 12's optimiser takes a letter put before a number's text for an
// overlapping copy.
std::string NumberedName(char letter, std::size_t index) {
    std::string name(1, letter);
    name += std::to_string(index);
    return name;
}

nlohmann::json ValidEntry(const std::string &name) {
    return {{"name", name},
            {"topology", "adjust"},
            {"vref", {{"min", 1.2}, {"typ", 1.25}, {"max", 1.3}}},
            {"ipin", {{"min", nullptr}, {"typ", 50e-6}, {"max", 100e-6}}},
            {"source",
             {{"title", "Mine"},
              {"maker", "Me"},
              {"document", "D1"},
              {"revision", "A"},
              {"table", "T1"}}}};
}

std::string FileOf(const std::vector<nlohmann::json> &entries) {
    return nlohmann::json{{"version", 1}, {"regulators", entries}}.dump();
}

struct RefusalCase {
    std::string label;
    std::string text;
    std::vector<std::string> words; // each must be in the message
};

void PrintTo(const RefusalCase &refusal, std::ostream *out) {
    *out << refusal.label;
}

// The first entry valid and the second changed: the message must name the second.
std::string SecondChanged(const std::function<void(nlohmann::json &)> &change) {
    nlohmann::json second = ValidEntry("MINE");
    change(second);
    return FileOf({ValidEntry("OTHER"), second});
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheFileTheEntryAndTheField) {
    RegulatorLibrary library;
    try {
        library.Add(GetParam().text, "mine.json");
        FAIL() << "no refusal";
    } catch (const RegulatorFileError &error) {
        EXPECT_EQ(error.Origin(), "mine.json");
        EXPECT_THAT(error.what(), testing::StartsWith("mine.json: "));
        for (const std::string &words : GetParam().words) {
            EXPECT_THAT(error.what(), HasSubstr(words));
        }
    }
    EXPECT_TRUE(library.Entries().empty()) << "a refused file adds nothing";
}

INSTANTIATE_TEST_SUITE_P(
    File, RefusalTest,
    testing::Values(
        RefusalCase{"NotJson", "{\"regulators\": [", {"is no JSON", "line 1"}},
        RefusalCase{"NotAnObject", "[]", {"must be a JSON object"}},
        RefusalCase{"NumberBeyondADouble",
                    "{\"regulators\": [{}, {\"name\": \"BIG\", \"vref\": {\"max\": 1e999}}]}",
                    {"mine.json: entry 2 ('BIG'): vref.max: is a number beyond the range of a "
                     "double"}},
        RefusalCase{"DigitsBeyondADouble",
                    "{\"version\": " + std::string(400, '9') + "}",
                    {"mine.json: version: is a number beyond the range of a double"}},
        RefusalCase{"NoList", "{\"version\": 1}", {"regulators: must be a list"}},
        RefusalCase{"OtherVersion", "{\"version\": 2, \"regulators\": []}", {"version: 2"}},
        RefusalCase{"UnknownFileField",
                    "{\"regulator\": []}",
                    {"regulator: is no field of a regulator file"}},
        RefusalCase{"EntryNotAnObject", FileOf({ValidEntry("OTHER"), 3}), {"entry 2: must be"}},
        RefusalCase{
            "NoName", SecondChanged([](auto &e) { e.erase("name"); }), {"entry 2: name: missing"}},
        RefusalCase{"EmptyName",
                    SecondChanged([](auto &e) { e["name"] = " "; }),
                    {"entry 2 (' '): name: must not be empty"}},
        RefusalCase{"UnknownTopology",
                    SecondChanged([](auto &e) { e["topology"] = "buck"; }),
                    {"entry 2 ('MINE'): topology: 'buck' is no topology"}},
        // a regulator has a reference: the plain divider is no topology of an entry
        RefusalCase{"DividerTopology",
                    SecondChanged([](auto &e) { e["topology"] = "divider"; }),
                    {"entry 2 ('MINE'): topology: 'divider' is no topology: expected feedback or "
                     "adjust"}},
        RefusalCase{"MinAboveTypical",
                    SecondChanged([](auto &e) { e["vref"]["min"] = 1.3; }),
                    {"entry 2 ('MINE'): vref.min (1.3) lies above vref.typ (1.25)"}},
        RefusalCase{"TypicalAboveMax",
                    SecondChanged([](auto &e) { e["vref"]["max"] = 1.24; }),
                    {"vref.typ (1.25) lies above vref.max (1.24)"}},
        RefusalCase{"OpenReferenceLimit",
                    SecondChanged([](auto &e) { e["vref"]["max"] = nullptr; }),
                    {"vref.max: must be a number"}},
        RefusalCase{"NegativeReference",
                    SecondChanged([](auto &e) {
                        e["vref"] = {{"min", -1.3}, {"typ", -1.25}, {"max", -1.2}};
                    }),
                    {"vref.min (-1.3) is no reference", "magnitude"}},
        RefusalCase{"MissingTypical",
                    SecondChanged([](auto &e) { e["ipin"].erase("typ"); }),
                    {"ipin.typ: missing"}},
        RefusalCase{"TextForNumber",
                    SecondChanged([](auto &e) { e["ipin"]["typ"] = "50u"; }),
                    {"ipin.typ: must be a number"}},
        RefusalCase{"OpenLimitBelowTypical",
                    SecondChanged([](auto &e) { e["ipin"]["typ"] = -1e-6; }),
                    {"ipin.min (null, so 0) lies above ipin.typ (-1e-06)"}},
        RefusalCase{"UnknownFigureField",
                    SecondChanged([](auto &e) { e["ipin"]["maximum"] = 1e-6; }),
                    {"ipin.maximum: is no field"}},
        RefusalCase{"MissingSourceField",
                    SecondChanged([](auto &e) { e["source"].erase("maker"); }),
                    {"entry 2 ('MINE'): source.maker: missing"}},
        RefusalCase{"EmptySourceField",
                    SecondChanged([](auto &e) { e["source"]["table"] = ""; }),
                    {"source.table: must not be empty"}},
        RefusalCase{"NoSource",
                    SecondChanged([](auto &e) { e.erase("source"); }),
                    {"entry 2 ('MINE'): source: missing"}},
        RefusalCase{"UnknownEntryField",
                    SecondChanged([](auto &e) { e["vref_max"] = 1.3; }),
                    {"vref_max: is no field of a regulator entry"}},
        RefusalCase{"SameNameTwice",
                    FileOf({ValidEntry("MINE"), ValidEntry("mine")}),
                    {"entry 2 ('mine'): name: 'mine' is named already by entry 1"}}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.label; });

TEST(RegulatorFileTest, ReadsCommentsAndLeavesOutTheOptionalFields) {
    RegulatorLibrary library;
    library.Add(R"({
        // a user's own part
        "regulators": [{"name": "MINE", "topology": "feedback",
            "vref": {"min": 0.79, "typ": 0.8, "max": 0.81},
            "ipin": {"min": -1e-7, "typ": 0, "max": null},
            "source": {"title": "t", "maker": "m", "document": "d", "revision": "r",
                       "table": "x"}}]})",
                "mine.json");
    ASSERT_EQ(library.Entries().size(), 1U);
    const Regulator &entry = library.Entries().front();
    EXPECT_EQ(entry.origin, "mine.json");
    EXPECT_TRUE(entry.note.empty());
    EXPECT_EQ(entry.ipin.min, -1e-7);
    EXPECT_FALSE(entry.ipin.max.has_value());
    const DividerConditions conditions = ConditionsOf(entry);
    EXPECT_EQ(conditions.topology, Topology::Feedback);
    EXPECT_EQ(conditions.ipinRange.min, -1e-7);
    EXPECT_EQ(conditions.ipinRange.max, 0.0) << "an open limit is 0";
}

TEST(RegulatorFileTest, ALaterEntryReplacesOneOfTheSameNameInPlace) {
    RegulatorLibrary library = RegulatorLibrary::BuiltIn();
    const std::size_t before = library.Entries().size();
    const std::size_t place =
        static_cast<std::size_t>(library.Find("LM317") - library.Entries().data());
    nlohmann::json changed = ValidEntry("lm317");
    changed["vref"]["typ"] = 1.26;
    library.Add(FileOf({changed, ValidEntry("MINE")}), "mine.json");

    ASSERT_EQ(library.Entries().size(), before + 1);
    EXPECT_EQ(library.Entries()[place].name, "lm317");
    EXPECT_EQ(library.Entries()[place].vref.typical, 1.26);
    EXPECT_EQ(library.Entries()[place].origin, "mine.json");
    EXPECT_EQ(library.Entries().back().name, "MINE");
    EXPECT_EQ(RegulatorLibrary::BuiltIn().Find("LM317")->vref.typical, 1.25)
        << "the built-in library is untouched";
}

// A large library keeps every rule: each name found, a later file's entry replacing the one of
// its name in place, a name given twice in one file refused with the first's place. Matching a
// name against every earlier one made this take minutes; it is a guard against that coming back.
TEST(RegulatorFileTest, ALargeLibraryKeepsEveryRule) {
    constexpr std::size_t Count = 20'000;
    std::vector<nlohmann::json> first;
    std::vector<nlohmann::json> second;
    for (std::size_t index = 0; index < Count; ++index) {
        first.push_back(ValidEntry(NumberedName('P', index)));
        if (index % 2 == 0) {
            nlohmann::json changed = ValidEntry(NumberedName('p', index));
            changed["vref"]["typ"] = 1.26;
            second.push_back(changed);
        }
    }
    second.push_back(ValidEntry("NEW"));
    RegulatorLibrary library;
    library.Add(FileOf(first), "first.json");
    library.Add(FileOf(second), "second.json");
    ASSERT_EQ(library.Entries().size(), Count + 1);
    for (std::size_t index = 0; index < Count; ++index) {
        const Regulator &entry = library.Entries()[index];
        ASSERT_EQ(library.Find("p" + std::to_string(index)), &entry);
        ASSERT_EQ(entry.vref.typical, index % 2 == 0 ? 1.26 : 1.25) << entry.name;
    }
    EXPECT_EQ(library.Entries().back().name, "NEW");

    first.push_back(ValidEntry("p7777"));
    try {
        RegulatorLibrary().Add(FileOf(first), "twice.json");
        FAIL() << "a name given twice was taken";
    } catch (const RegulatorFileError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "twice.json: entry 20001 ('p7777'): name: 'p7777' is named already by entry "
                  "7778");
    }
}

TEST(RegulatorFileTest, ARefusedFileLeavesTheLibraryAsItWas) {
    RegulatorLibrary library = RegulatorLibrary::BuiltIn();
    nlohmann::json bad = ValidEntry("MINE");
    bad["vref"]["min"] = 2.0;
    EXPECT_THROW(library.Add(FileOf({ValidEntry("LM317"), bad}), "mine.json"), RegulatorFileError);
    EXPECT_EQ(library.Entries().size(), RegulatorLibrary::BuiltIn().Entries().size());
    EXPECT_EQ(library.Find("LM317")->origin, RegulatorLibrary::BuiltInOrigin);
}

class RegulatorFileOnDiskTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("resivo-regulators-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string &name, const std::string &text) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(RegulatorFileOnDiskTest, ReadsAFileAndNamesItInEachEntry) {
    const std::filesystem::path path = Write("mine.json", FileOf({ValidEntry("MINE")}));
    RegulatorLibrary library;
    library.AddFile(path);
    ASSERT_NE(library.Find("mine"), nullptr);
    EXPECT_EQ(library.Find("mine")->origin, PathText(path));
}

TEST_F(RegulatorFileOnDiskTest, RefusesAMissingAnEmptyAndACorruptFileNamingIt) {
    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {folder_ / "missing.json", "cannot be read"},
        {Write("empty.json", " \n"), "is empty"},
        {Write("corrupt.json", "{\"regulators\": [}"), "is no JSON"},
        {folder_, "is a folder"},
    };
    for (const auto &[path, words] : cases) {
        RegulatorLibrary library;
        try {
            library.AddFile(path);
            ADD_FAILURE() << PathText(path) << ": no refusal";
        } catch (const RegulatorFileError &error) {
            EXPECT_THAT(error.what(), testing::StartsWith(PathText(path) + ": "));
            EXPECT_THAT(error.what(), HasSubstr(words));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Overrides: each replaces the one input it names

struct OverrideCase {
    std::string label;
    ConditionOverrides overrides;
    DividerConditions expected;
};

void PrintTo(const OverrideCase &override, std::ostream *out) {
    *out << override.label;
}

DividerConditions Lm317(double vref, Interval vrefRange, double ipin, Interval ipinRange,
                        Topology topology = Topology::Adjust) {
    DividerConditions conditions;
    conditions.topology = topology;
    conditions.vref = vref;
    conditions.vrefRange = vrefRange;
    conditions.ipin = ipin;
    conditions.ipinRange = ipinRange;
    return conditions;
}

ConditionOverrides With(const std::function<void(ConditionOverrides &)> &set) {
    ConditionOverrides overrides;
    set(overrides);
    return overrides;
}

class OverrideTest : public testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideTest, ReplacesOnlyTheInputItNames) {
    const Regulator &preset = RegulatorLibrary::BuiltIn().Named("LM317");
    const DividerConditions got = ConditionsOf(preset, GetParam().overrides, 2.0);
    const DividerConditions &expected = GetParam().expected;
    EXPECT_EQ(got.topology, expected.topology);
    EXPECT_DOUBLE_EQ(got.vref, expected.vref);
    EXPECT_DOUBLE_EQ(got.vrefRange.min, expected.vrefRange.min);
    EXPECT_DOUBLE_EQ(got.vrefRange.max, expected.vrefRange.max);
    EXPECT_DOUBLE_EQ(got.ipin, expected.ipin);
    EXPECT_DOUBLE_EQ(got.ipinRange.min, expected.ipinRange.min);
    EXPECT_DOUBLE_EQ(got.ipinRange.max, expected.ipinRange.max);
    EXPECT_EQ(got.sigmaK, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Lm317, OverrideTest,
    testing::Values(OverrideCase{"None", {}, Lm317(1.25, {1.2, 1.3}, 50e-6, {0, 100e-6})},
                    OverrideCase{"Typical", With([](auto &o) { o.vref = 1.26; }),
                                 Lm317(1.26, {1.2, 1.3}, 50e-6, {0, 100e-6})},
                    OverrideCase{"Range", With([](auto &o) {
                                     o.vrefRange = Interval{1.24, 1.26};
                                 }),
                                 Lm317(1.25, {1.24, 1.26}, 50e-6, {0, 100e-6})},
                    OverrideCase{"ToleranceOfThePresetsTypical",
                                 With([](auto &o) { o.vrefTolerance = 0.01; }),
                                 Lm317(1.25, {1.2375, 1.2625}, 50e-6, {0, 100e-6})},
                    OverrideCase{"ToleranceOfTheGivenTypical", With([](auto &o) {
                                     o.vref = 1.2;
                                     o.vrefTolerance = 0.01;
                                 }),
                                 Lm317(1.2, {1.188, 1.212}, 50e-6, {0, 100e-6})},
                    OverrideCase{"RangeBeforeTolerance", With([](auto &o) {
                                     o.vrefRange = Interval{1.24, 1.26};
                                     o.vrefTolerance = 0.1;
                                 }),
                                 Lm317(1.25, {1.24, 1.26}, 50e-6, {0, 100e-6})},
                    OverrideCase{"PinCurrent", With([](auto &o) { o.ipin = 60e-6; }),
                                 Lm317(1.25, {1.2, 1.3}, 60e-6, {0, 100e-6})},
                    OverrideCase{"PinCurrentRange", With([](auto &o) {
                                     o.ipinRange = Interval{10e-6, 90e-6};
                                 }),
                                 Lm317(1.25, {1.2, 1.3}, 50e-6, {10e-6, 90e-6})},
                    OverrideCase{"Topology", With([](auto &o) { o.topology = Topology::Feedback; }),
                                 Lm317(1.25, {1.2, 1.3}, 50e-6, {0, 100e-6}, Topology::Feedback)}),
    [](const testing::TestParamInfo<OverrideCase> &info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// Where the user's file lives

#ifdef _WIN32
const std::string Root = "C:/";
#else
const std::string Root = "/";
#endif

struct LocationCase {
    std::string label;
    ConfigConvention convention;
    std::map<std::string, std::string> environment;
    std::optional<std::string> expected;
};

void PrintTo(const LocationCase &location, std::ostream *out) {
    *out << location.label;
}

class LocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, FollowsTheDesktopsConvention) {
    const auto lookup = [&](std::string_view name) -> std::optional<std::filesystem::path> {
        const auto found = GetParam().environment.find(std::string(name));
        if (found == GetParam().environment.end()) {
            return std::nullopt;
        }
        return std::filesystem::path(found->second);
    };
    const std::optional<std::filesystem::path> got =
        UserRegulatorFile(GetParam().convention, lookup);
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
    if (got) {
        EXPECT_EQ(got->lexically_normal(),
                  std::filesystem::path(*GetParam().expected).lexically_normal());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, LocationTest,
    testing::Values(
        LocationCase{"XdgConfigHome",
                     ConfigConvention::Xdg,
                     {{"XDG_CONFIG_HOME", Root + "cfg"}, {"HOME", Root + "home/u"}},
                     Root + "cfg/resivo/regulators.json"},
        LocationCase{"RelativeXdgConfigHomeIgnored",
                     ConfigConvention::Xdg,
                     {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", Root + "home/u"}},
                     Root + "home/u/.config/resivo/regulators.json"},
        LocationCase{"Home",
                     ConfigConvention::Xdg,
                     {{"HOME", Root + "home/u"}},
                     Root + "home/u/.config/resivo/regulators.json"},
        LocationCase{"NoFolder", ConfigConvention::Xdg, {}, std::nullopt},
        LocationCase{
            "AppData",
            ConfigConvention::Windows,
            {{"APPDATA", Root + "Users/u/AppData/Roaming"}, {"XDG_CONFIG_HOME", Root + "cfg"}},
            Root + "Users/u/AppData/Roaming/resivo/regulators.json"},
        LocationCase{"NoAppData", ConfigConvention::Windows, {{"HOME", Root + "u"}}, std::nullopt}),
    [](const testing::TestParamInfo<LocationCase> &info) { return info.param.label; });

} // namespace
} // namespace resivo
