// The program's behaviour on a terminal: a pseudo-terminal stands in for the user's.

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef __linux__
#include <pty.h>
#include <unistd.h>
#endif

namespace resivo::test {
namespace {

#ifdef __linux__

class PseudoTerminal {
public:
    explicit PseudoTerminal(unsigned short columns = 80) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        if (openpty(&controller_, &device_, nullptr, nullptr, &size) != 0) {
            controller_ = device_ = -1;
        }
    }
    ~PseudoTerminal() {
        CloseDevice();
        if (controller_ >= 0) {
            close(controller_);
        }
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool Opened() const { return controller_ >= 0; }
    int Device() const { return device_; }
    void CloseDevice() {
        if (device_ >= 0) {
            close(device_);
            device_ = -1;
        }
    }
    // Everything written to the terminal until its last writer has closed it.
    std::string ReadAll() {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(controller_, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int controller_ = -1;
    int device_ = -1;
};

TEST(TerminalTest, ATerminalGetsATableAndAPipeGetsCsv) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Opened());
    RunningCli program({"series", "E6"}, terminal.Device());
    terminal.CloseDevice();
    const ProgramResult result = program.Wait();
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string shown = terminal.ReadAll();
    // The terminal turns each "\n" into "\r\n".
    EXPECT_EQ(shown.rfind("  value  rkm", 0), 0u) << shown;
    EXPECT_NE(shown.find("4.7 kΩ"), std::string::npos) << shown;

    EXPECT_EQ(RunCli({"series", "E6"}).out.rfind("value,rkm,si,code,eia96\r\n", 0), 0u);
}

class HelpOnATerminalTest : public testing::TestWithParam<unsigned short> {};

TEST_P(HelpOnATerminalTest, WrapsToTheTerminalsWidth) {
    const unsigned short columns = GetParam();
    PseudoTerminal terminal(columns);
    ASSERT_TRUE(terminal.Opened());
    RunningCli program({"search", "--help"}, terminal.Device());
    terminal.CloseDevice();
    ASSERT_EQ(program.Wait().status, 0);
    const std::string shown = terminal.ReadAll();
    std::size_t widest = 0;
    std::size_t lineColumns = 0;
    for (const char byte : shown) {
        if (byte == '\n') {
            widest = std::max(widest, lineColumns);
            lineColumns = 0;
        } else if (byte != '\r' && (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U) {
            ++lineColumns;
        }
    }
    EXPECT_LE(widest, columns) << shown;
    // Wider terminals are used: the lines are not those of the narrowest.
    EXPECT_GT(widest, std::min<std::size_t>(columns, 80) - 10) << shown;
}

INSTANTIATE_TEST_SUITE_P(Cli, HelpOnATerminalTest, testing::Values(50, 72, 120));

TEST(TerminalTest, AShortSearchDrawsNoBarOnATerminal) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Opened());
    RunningCli program({"search", "--vout", "3.3", "--window", "3.0..3.6", "--vref", "0.8",
                        "--series", "E24", "--range", "1k..10k", "--criterion", "yield", "--mc",
                        "100", "--format", "csv"},
                       -1, terminal.Device());
    terminal.CloseDevice();
    while (program.ReadLine()) {
    }
    EXPECT_EQ(program.Wait().status, 0);
    EXPECT_EQ(terminal.ReadAll(), "");
}

#else

TEST(TerminalTest, NeedsAPseudoTerminal) {
    GTEST_SKIP() << "pseudo-terminals are opened with openpty, which only Linux has here";
}

#endif

} // namespace
} // namespace resivo::test
