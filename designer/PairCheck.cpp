#include "designer/PairCheck.h"

#include "designer/DesignReading.h"
#include "designer/RegulatorPresets.h"
#include "designer/ValueFormat.h"
#include "inputs/ChoiceNames.h"
#include "records/LegFigures.h"
#include "records/PairRecordOutput.h"
#include "records/StringOutput.h"

#include <array>
#include <charconv>

namespace resivo {

namespace {

using Key = InputKey;

// What a pair's analysis takes of a design: its conditions, the resistors' tolerances with
// their drift, and the draws. The candidates, the criterion and the ranking are the search's.
constexpr std::array PairKeys{
    Key::Topology, Key::Vref,     Key::VrefMin,     Key::VrefMax, Key::VrefTol,   Key::Ipin,
    Key::IpinMin,  Key::IpinMax,  Key::Vin,         Key::VinMin,  Key::VinMax,    Key::VinTol,
    Key::Iload,    Key::IloadMin, Key::IloadMax,    Key::Sigma,   Key::Regulator, Key::Tol,
    Key::Tol1,     Key::Tol2,     Key::Tcr,         Key::Tcr1,    Key::Tcr2,      Key::Temperature,
    Key::Mc,       Key::Seed,     Key::Distribution};

// The shortest decimal that reads back as the double, so the window's ends are its own.
std::string Shortest(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

bool Blank(const std::string &text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

ReadingContext Context() {
    ReadingContext context;
    context.preset = [](const std::string &name) {
        if (const Regulator *regulator = RegulatorPresets::Shared().Find(name)) {
            return *regulator;
        }
        return RegulatorLibrary::BuiltIn().Named(name);
    };
    return context;
}

} // namespace

InputTexts PairCheck::Texts(const DesignTexts &design, const std::string &r1, const std::string &r2,
                            std::optional<Interval> window, int histogramBins) {
    InputTexts search = GivenTexts(design);
    // The selected design's run takes the draws whatever the criterion; so does the check.
    if (!Blank(design.draws)) {
        search.Give(Key::Mc, design.draws);
        search.Give(Key::Seed, design.seed);
        search.Give(Key::Distribution, std::string(NameOf(design.distribution)));
    }
    InputTexts pair;
    pair.Give(Key::R1, r1);
    pair.Give(Key::R2, r2);
    for (const Key key : PairKeys) {
        if (search.Given(key)) {
            pair.Give(key, search.Text(key));
        }
    }
    if (pair.Given(Key::Mc)) {
        if (window) {
            pair.Give(Key::Window, Shortest(window->min) + ".." + Shortest(window->max));
        }
        pair.Give(Key::Histogram, std::to_string(histogramBins));
    }
    return pair;
}

std::string PairCheck::LegText(const LegParts &parts, double nominal) {
    return PartCount(parts) < 2 ? PartsText(parts, nominal)
                                : ValueFormat::ExactSi(nominal, Quantity::Resistance);
}

std::vector<std::string> PairCheck::Arguments(const InputTexts &texts) {
    std::vector<std::string> arguments{"forward", texts.Text(Key::R1), texts.Text(Key::R2)};
    InputTexts options = texts;
    options.Forget(Key::R1);
    options.Forget(Key::R2);
    for (std::string &argument : options.Arguments()) {
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

PairCheck PairCheck::Of(const InputTexts &texts, const RunCancelled &cancelled) {
    PairCheck check;
    Reading<PairPlan> reading = ReadPair(texts, Context());
    check.refusals_ = std::move(reading.refusals);
    if (!reading.plan) {
        return check;
    }
    const PairPlan &plan = *reading.plan;
    const InputSources sources = PairSources(texts);
    const RunCancelled asked = cancelled ? cancelled : [] {
        return false;
    };
    try {
        PairRecord record{plan.r1, plan.r2,
                          sources.Refusing(PairArithmeticInputs(),
                                           [&] {
                                               return AnalysePair(plan.r1, plan.r2, plan.tolerances,
                                                                  plan.conditions);
                                           }),
                          std::nullopt};
        if (plan.monteCarlo) {
            record.monteCarlo = sources.Refusing(PairArithmeticInputs(), [&] {
                return RunMonteCarlo(plan.r1, plan.r2, plan.tolerances, plan.conditions,
                                     *plan.monteCarlo, plan.window, asked);
            });
            if (!record.monteCarlo) {
                return {}; // given up: a newer check is wanted
            }
        }
        check.plan_ = plan;
        check.record_ = std::move(record);
    } catch (const InputError &error) {
        check.refusals_.push_back(error);
    }
    return check;
}

// As resivo-cli forward writes its record: the same columns, inputs and writer.
std::string PairCheck::Written(OutputFormat format) const {
    if (!record_ || !plan_) {
        return {};
    }
    StringOutput out;
    WritePairRecord(format, *plan_, *record_, out);
    return out.Take();
}

} // namespace resivo
