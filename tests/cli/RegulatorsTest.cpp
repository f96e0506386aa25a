// Regulator presets through the real program: the regulators command in each format, a preset
// on forward and search against the same figures given as options, overrides, the user's files
// and every refusal with its status.

#include "CsvReader.h"
#include "ProgramRun.h"
#include "design/design.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace resivo::test {
namespace {

using testing::HasSubstr;

const std::vector<std::string> AllColumns{"name",     "topology", "vref_min", "vref",  "vref_max",
                                          "ipin_min", "ipin",     "ipin_max", "maker", "document",
                                          "revision", "title",    "table",    "note",  "origin"};

std::string EntryText(const std::string &name, double vref) {
    nlohmann::json entry{{"name", name},
                         {"topology", "feedback"},
                         {"vref", {{"min", vref * 0.99}, {"typ", vref}, {"max", vref * 1.01}}},
                         {"ipin", {{"min", -1e-7}, {"typ", 0}, {"max", 1e-7}}},
                         {"source",
                          {{"title", "My regulator"},
                           {"maker", "Me"},
                           {"document", "MINE-1"},
                           {"revision", "A"},
                           {"table", "Table 1"}}}};
    return entry.dump();
}

std::string FileText(const std::vector<std::string> &entries) {
    std::string text = "{\"regulators\": [";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        text += (index > 0 ? "," : "") + entries[index];
    }
    return text + "]}";
}

// Each test has a configuration folder of its own, so the user's real regulators file never
// changes what the program reads.
class RegulatorsCliTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("resivo-cli-regulators-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "config");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    ProgramResult Run(const std::vector<std::string> &arguments) const {
        RunOptions options;
        const std::string config = PathText(folder_ / "config");
#ifdef _WIN32
        options.environment["APPDATA"] = config;
#else
        options.environment["XDG_CONFIG_HOME"] = config;
#endif
        return RunCli(arguments, options);
    }

    std::filesystem::path Write(const std::filesystem::path &relative,
                                const std::string &text) const {
        const std::filesystem::path path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path WriteUserFile(const std::string &text) const {
        return Write(std::filesystem::path("config") / "resivo" / "regulators.json", text);
    }

    std::filesystem::path folder_;
};

// ---------------------------------------------------------------------------------------------
// The listing

TEST_F(RegulatorsCliTest, CsvHasEveryEntryWithEveryField) {
    const ProgramResult result = Run({"regulators", "--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    EXPECT_EQ(table.header, AllColumns);
    const auto &entries = RegulatorLibrary::BuiltIn().Entries();
    ASSERT_EQ(table.rows.size(), entries.size());
    const auto records = table.Records();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const Regulator &entry = entries[row];
        const auto &record = records[row];
        EXPECT_EQ(record.at("name"), entry.name);
        EXPECT_EQ(ExactNumber(record.at("vref_min")), *entry.vref.min);
        EXPECT_EQ(ExactNumber(record.at("vref")), entry.vref.typical);
        EXPECT_EQ(ExactNumber(record.at("vref_max")), *entry.vref.max);
        EXPECT_EQ(ExactNumber(record.at("ipin")), entry.ipin.typical);
        EXPECT_EQ(record.at("ipin_min").empty(), !entry.ipin.min) << entry.name;
        EXPECT_EQ(record.at("document"), entry.source.document);
        EXPECT_EQ(record.at("table"), entry.source.table);
        EXPECT_EQ(record.at("origin"), "built-in");
    }
}

TEST_F(RegulatorsCliTest, JsonHasTheSameWithNullForAnOpenLimit) {
    const ProgramResult result = Run({"regulators", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document.at("inputs").at("files"), nlohmann::json::array());
    const auto &records = document.at("records");
    const auto &entries = RegulatorLibrary::BuiltIn().Entries();
    ASSERT_EQ(records.size(), entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Regulator &entry = entries[index];
        EXPECT_EQ(records[index].at("name"), entry.name);
        EXPECT_EQ(records[index].at("topology"),
                  entry.topology == Topology::Adjust ? "adjust" : "feedback");
        EXPECT_EQ(records[index].at("vref").get<double>(), entry.vref.typical);
        EXPECT_EQ(records[index].at("ipin_min").is_null(), !entry.ipin.min);
        EXPECT_EQ(records[index].at("ipin_max").is_null(), !entry.ipin.max);
        if (entry.ipin.max) {
            EXPECT_EQ(records[index].at("ipin_max").get<double>(), *entry.ipin.max);
        }
        EXPECT_EQ(records[index].at("title"), entry.source.title);
    }
}

TEST_F(RegulatorsCliTest, ATableShowsTheFiguresAndATableOfOneEveryField) {
    const ProgramResult all = Run({"regulators", "--format", "table"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_THAT(all.out, testing::StartsWith("name "));
    EXPECT_THAT(all.out, HasSubstr("1.25 V"));
    EXPECT_THAT(all.out, HasSubstr("100 µA"));
    EXPECT_THAT(all.out, testing::Not(HasSubstr("Electrical Characteristics")));
    for (const Regulator &entry : RegulatorLibrary::BuiltIn().Entries()) {
        EXPECT_THAT(all.out, HasSubstr(entry.name + " "));
    }

    const ProgramResult one = Run({"regulators", "tl431a", "--format", "table"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_THAT(one.out, HasSubstr("name      TL431A\n"));
    EXPECT_THAT(one.out, HasSubstr("table     Electrical Characteristics, TL431AI"));
    EXPECT_THAT(one.out, HasSubstr("origin    built-in\n"));
}

TEST_F(RegulatorsCliTest, NamesListOnlyThoseInTheOrderGiven) {
    const ProgramResult result = Run({"regulators", "tl431", "LM317", "--format", "csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    const CsvTable table = ReadCsv(result.out);
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0][0], "TL431");
    EXPECT_EQ(table.rows[1][0], "LM317");
}

TEST_F(RegulatorsCliTest, AnUnknownNameIsAUsageErrorOfferingTheClosestNames) {
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"regulators", "LM318"},
          std::vector<std::string>{"forward", "1k", "2k", "--regulator", "LM318"},
          std::vector<std::string>{"search", "--vout", "5", "--vout-tol", "2%", "--regulator",
                                   "lm318"}}) {
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.status, 64) << arguments.front();
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr("is no regulator of the library: did you mean LM317"));
    }
}

// ---------------------------------------------------------------------------------------------
// A preset against the same figures given as options

struct PresetCase {
    const char *name;
    std::vector<std::string> preset;    // options after the pair
    std::vector<std::string> explicit_; // the same inputs without the preset
};

void PrintTo(const PresetCase &preset, std::ostream *out) {
    *out << preset.name;
}

const std::vector<std::string> Lm317{"--topology", "adjust", "--vref", "1.25", "--vref-min", "1.2",
                                     "--vref-max", "1.3",    "--ipin", "50u",  "--ipin-min", "0",
                                     "--ipin-max", "100u"};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const PresetCase PresetCases[] = {
    {"Adjustable", {"--regulator", "LM317"}, Lm317},
    {"ShuntReferenceInAnyLetterCase",
     {"--regulator", "tl431a"},
     {"--vref", "2.495", "--vref-min", "2.47", "--vref-max", "2.52", "--ipin", "2u", "--ipin-min",
      "0", "--ipin-max", "4u"}},
    {"TypicalReferenceKeepsThePresetsRange",
     {"--regulator", "LM317", "--vref", "1.26"},
     {"--topology", "adjust", "--vref", "1.26", "--vref-min", "1.2", "--vref-max", "1.3", "--ipin",
      "50u", "--ipin-min", "0", "--ipin-max", "100u"}},
    {"ToleranceAroundThePresetsTypical",
     {"--regulator", "LM317", "--vref-tol", "1%"},
     {"--topology", "adjust", "--vref", "1.25", "--vref-tol", "1%", "--ipin", "50u", "--ipin-min",
      "0", "--ipin-max", "100u"}},
    {"ReferenceRange",
     {"--regulator", "LM317", "--vref-min", "1.24", "--vref-max", "1.26"},
     {"--topology", "adjust", "--vref", "1.25", "--vref-min", "1.24", "--vref-max", "1.26",
      "--ipin", "50u", "--ipin-min", "0", "--ipin-max", "100u"}},
    {"PinCurrentKeepsThePresetsRange",
     {"--regulator", "LM317", "--ipin", "0"},
     {"--topology", "adjust", "--vref", "1.25", "--vref-min", "1.2", "--vref-max", "1.3", "--ipin",
      "0", "--ipin-min", "0", "--ipin-max", "100u"}},
    {"PinCurrentRange",
     {"--regulator", "LM317", "--ipin-min", "40u", "--ipin-max", "60u"},
     {"--topology", "adjust", "--vref", "1.25", "--vref-min", "1.2", "--vref-max", "1.3", "--ipin",
      "50u", "--ipin-min", "40u", "--ipin-max", "60u"}},
    {"Topology",
     {"--regulator", "LM317", "--topology", "feedback"},
     {"--vref", "1.25", "--vref-min", "1.2", "--vref-max", "1.3", "--ipin", "50u", "--ipin-min",
      "0", "--ipin-max", "100u"}},
    {"SigmaStaysAnOption",
     {"--regulator", "LM317", "--sigma", "2"},
     Joined(Lm317, {"--sigma", "2"})},
};

class PresetTest : public RegulatorsCliTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, ForwardGivesWhatTheSameOptionsGive) {
    const std::vector<std::string> pair{"forward", "240", "720", "--format", "json"};
    const ProgramResult preset = Run(Joined(pair, GetParam().preset));
    const ProgramResult given = Run(Joined(pair, GetParam().explicit_));
    ASSERT_EQ(preset.status, 0) << preset.err;
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(preset.out, given.out);
}

TEST_P(PresetTest, SearchGivesWhatTheSameOptionsGive) {
    const std::vector<std::string> search{"search",   "--vout",   "5",      "--vout-tol", "3%",
                                          "--series", "E24",      "--sort", "error",      "--top",
                                          "5",        "--format", "csv"};
    const ProgramResult preset = Run(Joined(search, GetParam().preset));
    const ProgramResult given = Run(Joined(search, GetParam().explicit_));
    ASSERT_EQ(preset.status, 0) << preset.err;
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(preset.out, given.out);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetTest, testing::ValuesIn(PresetCases));

TEST_F(RegulatorsCliTest, AnOverrideOutsideThePresetsRangeIsBadData) {
    const ProgramResult result =
        Run({"forward", "240", "720", "--regulator", "LM317", "--vref", "1.5"});
    EXPECT_EQ(result.status, 65);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("--vref: '1.5' lies outside --regulator ('LM317')"));
}

TEST_F(RegulatorsCliTest, WithoutAReferenceOrAPresetTheCommandIsRefused) {
    const ProgramResult result = Run({"forward", "240", "720"});
    EXPECT_EQ(result.status, 64);
    EXPECT_THAT(result.err, HasSubstr("--vref is required (or --regulator NAME)"));
}

TEST_F(RegulatorsCliTest, AFileOfRegulatorsNeedsAPresetToApplyTo) {
    const std::filesystem::path file = Write("mine.json", FileText({EntryText("MINE", 0.8)}));
    const ProgramResult result =
        Run({"forward", "240", "720", "--vref", "0.8", "--regulators", PathText(file)});
    EXPECT_EQ(result.status, 64);
    EXPECT_THAT(result.err, HasSubstr("--regulator"));
}

// ---------------------------------------------------------------------------------------------
// The user's files

TEST_F(RegulatorsCliTest, TheUsersFileIsReadAndReplacesAnEntryOfTheSameName) {
    const std::filesystem::path user =
        WriteUserFile(FileText({EntryText("MINE", 0.8), EntryText("lm317", 1.24)}));
    const ProgramResult listing = Run({"regulators", "--format", "json"});
    ASSERT_EQ(listing.status, 0) << listing.err;
    const auto document = nlohmann::json::parse(listing.out);
    EXPECT_EQ(document.at("inputs").at("files"), nlohmann::json::array({PathText(user)}));
    const auto &records = document.at("records");
    ASSERT_EQ(records.size(), RegulatorLibrary::BuiltIn().Entries().size() + 1);
    EXPECT_EQ(records.front().at("name"), "lm317");
    EXPECT_EQ(records.front().at("vref").get<double>(), 1.24);
    EXPECT_EQ(records.back().at("name"), "MINE");
    EXPECT_EQ(records.back().at("origin"), PathText(user));

    const ProgramResult preset = Run({"forward", "4k7", "1k5", "--regulator", "mine"});
    const ProgramResult given = Run(
        {"forward", "4k7", "1k5", "--vref", "0.8", "--vref-min", std::to_string(0.8 * 0.99),
         "--vref-max", std::to_string(0.8 * 1.01), "--ipin-min", "-100n", "--ipin-max", "100n"});
    ASSERT_EQ(preset.status, 0) << preset.err;
    ASSERT_EQ(given.status, 0) << given.err;
    const CsvTable presetTable = ReadCsv(preset.out);
    const CsvTable givenTable = ReadCsv(given.out);
    EXPECT_EQ(presetTable.rows.at(0).at(2), givenTable.rows.at(0).at(2)) << "nominal output";
}

TEST_F(RegulatorsCliTest, AFileGivenOnTheCommandLineAddsItsEntries) {
    const std::filesystem::path file = Write("parts/mine.json", FileText({EntryText("MINE", 0.6)}));
    const ProgramResult listing =
        Run({"regulators", "mine", "--regulators", PathText(file), "--format", "csv"});
    ASSERT_EQ(listing.status, 0) << listing.err;
    const CsvTable table = ReadCsv(listing.out);
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.Records().at(0).at("origin"), PathText(file));

    EXPECT_EQ(Run({"forward", "4k7", "1k5", "--regulator", "MINE", "--regulators", PathText(file)})
                  .status,
              0);
    EXPECT_EQ(Run({"forward", "4k7", "1k5", "--regulator", "MINE"}).status, 64)
        << "without the file the name is unknown";
}

TEST_F(RegulatorsCliTest, ACorruptFileIsBadDataNamingTheFileAndTheEntry) {
    std::string bad = EntryText("BAD", 0.8);
    bad.replace(bad.find("\"typ\":0.8"), 9, "\"typ\":0.9");
    const std::filesystem::path user = WriteUserFile(FileText({EntryText("GOOD", 0.8), bad}));
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"regulators"},
          std::vector<std::string>{"forward", "4k7", "1k5", "--regulator", "LM317"}}) {
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.status, 65) << arguments.front();
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr(PathText(user) + ": entry 2 ('BAD'): vref.typ (0.9) "
                                                           "lies above vref.max"));
    }
    EXPECT_EQ(Run({"forward", "4k7", "1k5", "--vref", "0.8"}).status, 0)
        << "a design without a preset does not read the library";
}

// A table is for a terminal: a user's control characters are shown escaped, never sent raw.
TEST_F(RegulatorsCliTest, ATableEscapesTheControlCharactersOfAUsersFile) {
    nlohmann::json entry = nlohmann::json::parse(EntryText("RED\x1b[31mX", 0.8));
    entry["note"] = "two\nlines\tand a bell\a";
    WriteUserFile(FileText({entry.dump()}));
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"regulators", "--format", "table"},
          std::vector<std::string>{"regulators", "--format", "table", "red\x1b[31mx"}}) {
        const ProgramResult result = Run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("RED\\x1b[31mX"));
        EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find('\a'), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find('\t'), std::string::npos) << result.out;
    }
}

// The help (and the man page made from it) lists every status the program ends with.
TEST_F(RegulatorsCliTest, TheHelpListsEveryExitStatus) {
    const ProgramResult result = Run({"--help"});
    ASSERT_EQ(result.status, 0);
    for (const char *status : {" 0 success", "64 usage error", "65 bad data",
                               "66 input file that cannot", "74 output error", "1 other failure"}) {
        EXPECT_THAT(result.out, HasSubstr(status));
    }
}

// A file that cannot be read is 66 (EX_NOINPUT), one whose content is at fault 65, each named
// with the file and, where the fault lies in an entry, the entry and its field.
TEST_F(RegulatorsCliTest, AnUnreadableFileIsNoInputAndABadOneBadData) {
    std::string huge = EntryText("HUGE", 0.8);
    huge.replace(huge.find("\"typ\":0.8"), 9, "\"typ\":1e999");
    std::string digits = EntryText("DIGITS", 0.8);
    digits.replace(digits.find("\"typ\":0.8"), 9, "\"typ\":" + std::string(400, '7'));
    struct Case {
        std::filesystem::path path;
        int status;
        std::string words;
    };
    std::vector<Case> cases{
        {folder_ / "missing.json", 66, "cannot be read"},
        {folder_, 66, "is a folder"},
        {Write("not.json", "value,tolerance\n4k7,1%\n"), 65, "is no JSON"},
        {Write("huge.json", FileText({EntryText("GOOD", 0.8), huge})), 65,
         "entry 2 ('HUGE'): vref.typ: is a number beyond the range of a double"},
        {Write("digits.json", FileText({digits})), 65,
         "entry 1 ('DIGITS'): vref.typ: is a number beyond the range of a double"},
    };
    if (std::filesystem::exists("/proc/self/mem")) {
        cases.push_back({"/proc/self/mem", 66, "cannot be read to its end"});
    }
    {
        // sparse: the size is the file's, the disk holds almost nothing
        const std::filesystem::path sparse = folder_ / "sparse.json";
        std::ofstream(sparse) << "{";
        std::filesystem::resize_file(sparse, RegulatorFileMaxBytes + 1);
        cases.push_back({sparse, 65, "holds more than 16777216 bytes"});
    }
    for (const Case &c : cases) {
        const ProgramResult result = Run({"regulators", "--regulators", PathText(c.path)});
        EXPECT_EQ(result.status, c.status) << PathText(c.path) << ": " << result.err;
        EXPECT_THAT(result.err, HasSubstr(PathText(c.path) + ": " + c.words));
    }
}

// An entry's keys are read in the file's order: a fault before its name gives its place alone.
TEST_F(RegulatorsCliTest, ANumberBeyondADoubleBeforeTheNameGivesTheEntrysPlace) {
    std::string huge = EntryText("HUGE", 0.8);
    ASSERT_LT(huge.find("\"ipin\""), huge.find("\"name\""));
    huge.replace(huge.find("\"max\":"), 6, "\"max\":-1e999,\"x\":");
    const std::filesystem::path user = WriteUserFile(FileText({EntryText("GOOD", 0.8), huge}));
    const ProgramResult result = Run({"regulators"});
    EXPECT_EQ(result.status, 65);
    EXPECT_THAT(result.err, HasSubstr(PathText(user) + ": entry 2: ipin.max: is a number beyond "
                                                       "the range of a double"));
    EXPECT_THAT(result.err, testing::Not(HasSubstr("json.exception")));
}

} // namespace
} // namespace resivo::test
