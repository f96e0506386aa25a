// Standard output's stream on its own, into a scratch file, on a clock the test moves: when the
// records it holds reach the reader. And the program's texts that do not go through it.

#include "ProgramRun.h"
#include "cli/DescriptorOutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace resivo::test {
namespace {

using namespace std::chrono_literals;

std::chrono::steady_clock::time_point fakeNow{};

std::chrono::steady_clock::time_point FakeClock() {
    return fakeNow;
}

// What has reached the file so far.
class ScratchFile {
public:
    ScratchFile()
        : file_(std::tmpfile()) {}
    ~ScratchFile() { std::fclose(file_); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    int Descriptor() const { return fileno(file_); }

    std::string Text() {
        std::string text;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            text.append(buffer, got);
        }
        return text;
    }

private:
    std::FILE *file_;
};

class HoldingTest : public testing::Test {
protected:
    void SetUp() override { fakeNow = {}; }

    void Record(DescriptorOutput &out, const char *text) {
        out.Write(text);
        out.RecordDone();
    }

    ScratchFile file_;
};

TEST_F(HoldingTest, ARecordAfterALongGapIsPassedOnAtOnce) {
    DescriptorOutput out(file_.Descriptor(), DescriptorOutput::Flushing::Chunks, &FakeClock);
    Record(out, "first\n");
    EXPECT_EQ(file_.Text(), ""); // a pipe gets full chunks while records come quickly
    fakeNow += 1200ms;
    Record(out, "second\n");
    EXPECT_EQ(file_.Text(), "first\nsecond\n");
    fakeNow += 10ms;
    Record(out, "third\n");
    EXPECT_EQ(file_.Text(), "first\nsecond\n");
    fakeNow += 5s;
    Record(out, "fourth\n");
    EXPECT_EQ(file_.Text(), "first\nsecond\nthird\nfourth\n");
}

TEST_F(HoldingTest, QuickRecordsAreHeldUntilTheirTimeIsUp) {
    DescriptorOutput out(file_.Descriptor(), DescriptorOutput::Flushing::Chunks, &FakeClock);
    for (int record = 0; record < 10; ++record) {
        fakeNow += 19ms;
        Record(out, "r\n");
    }
    EXPECT_EQ(file_.Text(), "");
    fakeNow += 19ms;
    Record(out, "r\n");
    EXPECT_EQ(file_.Text().size(), 22u);
}

// A search reports progress now and then; a record held for a pipe then goes out when its time
// is up, however long the next record is in coming.
TEST_F(HoldingTest, AHeldRecordGoesOutWhenItsTimeIsUpThoughNoRecordFollows) {
    DescriptorOutput out(file_.Descriptor(), DescriptorOutput::Flushing::Chunks, &FakeClock);
    fakeNow += 1200ms;
    Record(out, "first\n");
    fakeNow += 10ms;
    Record(out, "second\n");
    EXPECT_EQ(file_.Text(), "first\n");
    fakeNow += 100ms;
    out.FlushIfDue();
    EXPECT_EQ(file_.Text(), "first\n");
    fakeNow += 100ms;
    out.FlushIfDue();
    EXPECT_EQ(file_.Text(), "first\nsecond\n");
    // with nothing held, progress leaves the next record after a long gap to go out at once
    fakeNow += 5s;
    out.FlushIfDue();
    fakeNow += 1s;
    Record(out, "third\n");
    EXPECT_EQ(file_.Text(), "first\nsecond\nthird\n");
}

TEST_F(HoldingTest, ATerminalSeesEveryRecordAtOnce) {
    DescriptorOutput out(file_.Descriptor(), DescriptorOutput::Flushing::EveryRecord, &FakeClock);
    Record(out, "first\n");
    EXPECT_EQ(file_.Text(), "first\n");
}

// Pin currents this large once overflowed part-way through the search, after records were
// written. Whether the engine now computes them or refuses them before the first record, what
// reaches standard output is JSON a reader can parse, and an error says so in it.
TEST(AbortedOutputTest, AnErrorAfterRecordsLeavesWellFormedJson) {
    const ProgramResult result =
        RunCli({"search", "--vout", "1", "--window", "0..1e308", "--vref", "1", "--ipin", "1e155",
                "--series", "E24", "--range", "1..1k", "--format", "json"});
    if (result.status == 0) {
        EXPECT_FALSE(nlohmann::json::parse(result.out).at("records").empty());
        return;
    }
    ASSERT_FALSE(result.err.empty());
    if (result.out.empty()) {
        return;
    }
    const auto document = nlohmann::json::parse(result.out);
    // Standard error ends its lines as the system does ("\r\n" on Windows).
    EXPECT_EQ(result.err.rfind("resivo-cli: " + document.at("error").get<std::string>(), 0), 0u)
        << result.err;
}

#ifndef _WIN32
// The help and the version are data as much as records are: a full disk is an output error.
class TextOutputFailureTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(TextOutputFailureTest, AFullDiskIsAnOutputError) {
    const ProgramResult result = RunCli(GetParam(), {.environment = {}, .outputFile = "/dev/full"});
    EXPECT_EQ(result.status, 74);
    EXPECT_EQ(result.err,
              "resivo-cli: standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cli, TextOutputFailureTest,
                         testing::Values(std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"search", "--help"},
                                         std::vector<std::string>{"decode", "--help"}));
#endif

} // namespace
} // namespace resivo::test
