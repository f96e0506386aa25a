// The engine's refusals of inputs the texts filled, keyed by their inputs and worded in each
// front end's terms: among them the bounds the engine sets on its own (a spread, draws, a
// window of no width), whatever its words.

#include "inputs/InputSources.h"
#include "inputs/InputError.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace resivo {
namespace {

struct RefusalCase {
    const char *name;
    DesignInput input;
    InputFault fault;
    std::string message;  // what resivo-cli's refusal must read
    std::string labelled; // the same with the inputs named by a window's labels
};

void PrintTo(const RefusalCase &refusal, std::ostream *out) {
    *out << refusal.name;
}

InputSources Sources() {
    InputSources sources;
    sources.Add(DesignInput::SigmaK, {{InputKey::Sigma, "1e-7"}});
    sources.Add(DesignInput::Draws, {{InputKey::Mc, "5000000"}});
    sources.Add(DesignInput::Window, {{InputKey::VoutTol, "0.0000000001"}});
    sources.Add(DesignInput::PinCurrent, {{InputKey::Ipin, "0", Given::Default}});
    sources.Add(DesignInput::PinCurrentRange,
                {{InputKey::IpinMin, "1u"}, {InputKey::IpinMax, "2u"}});
    return sources;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// A window's naming, in capitals so that a missed reference shows.
std::string Labels(InputKey key, std::string_view) {
    std::string label(NameOf(key));
    for (char &c : label) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return label;
}

TEST_P(RefusalTest, NamesTheInputAndItsText) {
    const RefusalCase &refusal = GetParam();
    try {
        Sources().Refuse(DesignInputError(refusal.input, refusal.fault, "the engine's words"));
        FAIL() << "no refusal";
    } catch (const InputError &error) {
        EXPECT_EQ(std::string(error.what()), refusal.message);
        EXPECT_EQ(error.Message(OptionNamer), refusal.message);
        EXPECT_EQ(error.Message(Labels), refusal.labelled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    testing::Values(
        RefusalCase{"SpreadOutOfBounds", DesignInput::SigmaK, InputFault::OutOfBounds,
                    "--sigma: '1e-7': the engine's words", "SIGMA: '1e-7': the engine's words"},
        RefusalCase{"DrawsOutOfBounds", DesignInput::Draws, InputFault::OutOfBounds,
                    "--mc: '5000000': the engine's words", "MC: '5000000': the engine's words"},
        RefusalCase{"WindowOfNoWidth", DesignInput::Window, InputFault::Empty,
                    "--vout-tol: '0.0000000001': the engine's words",
                    "VOUT-TOL: '0.0000000001': the engine's words"},
        RefusalCase{"DefaultOutsideItsRange", DesignInput::PinCurrent, InputFault::Outside,
                    "--ipin: its default 0 lies outside --ipin-min..--ipin-max ('1u'..'2u'): "
                    "give --ipin inside it",
                    "IPIN: its default 0 lies outside IPIN-MIN..IPIN-MAX ('1u'..'2u'): give "
                    "IPIN inside it"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace resivo
