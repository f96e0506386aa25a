// The engine's refusals of inputs the options filled, in the options' terms: among them the
// bounds the engine sets on its own (a spread, draws, a window of no width), whatever its words.

#include "cli/InputSources.h"
#include "cli/CliError.h"

#include <gtest/gtest.h>

#include <string>

namespace resivo {
namespace {

struct RefusalCase {
    const char *name;
    DesignInput input;
    InputFault fault;
    std::string message; // what the option's refusal must read
};

void PrintTo(const RefusalCase &refusal, std::ostream *out) {
    *out << refusal.name;
}

InputSources Sources() {
    InputSources sources;
    sources.Add(DesignInput::SigmaK, {{"--sigma", "1e-7"}});
    sources.Add(DesignInput::Draws, {{"--mc", "5000000"}});
    sources.Add(DesignInput::Window, {{"--vout-tol", "0.0000000001"}});
    sources.Add(DesignInput::PinCurrent, {{"--ipin", "0", Given::Default}});
    sources.Add(DesignInput::PinCurrentRange, {{"--ipin-min", "1u"}, {"--ipin-max", "2u"}});
    return sources;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheOptionAndItsText) {
    const RefusalCase &refusal = GetParam();
    try {
        Sources().Refuse(DesignInputError(refusal.input, refusal.fault, "the engine's words"));
        FAIL() << "no refusal";
    } catch (const OptionError &error) {
        EXPECT_EQ(std::string(error.what()), refusal.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, RefusalTest,
    testing::Values(RefusalCase{"SpreadOutOfBounds", DesignInput::SigmaK, InputFault::OutOfBounds,
                                "--sigma: '1e-7': the engine's words"},
                    RefusalCase{"DrawsOutOfBounds", DesignInput::Draws, InputFault::OutOfBounds,
                                "--mc: '5000000': the engine's words"},
                    RefusalCase{"WindowOfNoWidth", DesignInput::Window, InputFault::Empty,
                                "--vout-tol: '0.0000000001': the engine's words"},
                    RefusalCase{
                        "DefaultOutsideItsRange", DesignInput::PinCurrent, InputFault::Outside,
                        "--ipin: its default 0 lies outside --ipin-min..--ipin-max ('1u'..'2u'): "
                        "give --ipin inside it"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
