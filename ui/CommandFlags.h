#pragma once

#include <cstdint>

namespace resivo {

// The verdicts of one press of the Calculate button: FilledFlags (a set bit is a filled field)
// and CheckFlags (a set bit is a passed check). Both start all set, and a bit that the mode does
// not test stays set, so the press may go on only while the word of both is 0xFFFF.
class CommandFlags {
public:
    enum Filled : std::uint8_t {
        R1Filled = 0x01,
        R2Filled = 0x02,
        VsenseFilled = 0x04,
        VsenseMinFilled = 0x08,
        VsenseMaxFilled = 0x10,
        VoutFilled = 0x20,
        VoutMinFilled = 0x40,
        VoutMaxFilled = 0x80,
    };
    enum Check : std::uint8_t {
        VsenseMinHolds = 0x01,
        VsenseMaxHolds = 0x02,
        R1PrecisionChosen = 0x04,
        R2PrecisionChosen = 0x08,
        VoutMinHolds = 0x10,
        VoutMaxHolds = 0x20,
    };

    void SetFilled(Filled bit, bool filled) { filled_ = Updated(filled_, bit, filled); }
    void SetCheck(Check bit, bool passed) { checks_ = Updated(checks_, bit, passed); }

    [[nodiscard]] std::uint8_t FilledFlags() const { return filled_; }
    [[nodiscard]] std::uint8_t CheckFlags() const { return checks_; }
    // CheckFlags in the low byte, FilledFlags in the next; the upper half is always 0.
    [[nodiscard]] std::uint32_t Word() const {
        return static_cast<std::uint32_t>(checks_) | static_cast<std::uint32_t>(filled_) << 8;
    }
    [[nodiscard]] bool AllFilled() const { return filled_ == AllSet; }
    [[nodiscard]] bool AllPassed() const { return Word() == 0xFFFF; }

private:
    static constexpr std::uint8_t AllSet = 0xFF;

    static std::uint8_t Updated(std::uint8_t set, std::uint8_t bit, bool value) {
        return static_cast<std::uint8_t>(value ? set | bit : set & ~bit);
    }

    std::uint8_t filled_ = AllSet;
    std::uint8_t checks_ = AllSet;
};

} // namespace resivo
