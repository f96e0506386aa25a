// The designer's reading of its texts: every refused text marks its own field with the
// engine's words, valid texts give the engine's inputs, and the exact texts a design file's
// numbers are shown as read back to the same numbers.
#include "StockFiles.h"

#include "designer/CommandLine.h"
#include "designer/DesignReading.h"
#include "designer/ValueFormat.h"
#include "inputs/CountLimits.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace resivo;

Q_DECLARE_METATYPE(std::function<void(resivo::DesignTexts &)>)
using Edit = std::function<void(DesignTexts &)>;

class TestDesignReading : public QObject {
    Q_OBJECT

    designer_test::StockFiles stock_;

private slots:
    // A limit with one end left empty has no limit at that end, as resivo-cli's "--current 5m..".
    void aLimitWithOneEndEmptyIsOpen() {
        DesignTexts texts;
        texts.currentMin = "5u";
        texts.totalMax = "100k";
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.plan);
        const DesignLimits &limits = reading.plan->search.limits;
        QVERIFY(limits.current && limits.total);
        QCOMPARE(limits.current->min, 5e-6);
        QVERIFY(std::isinf(limits.current->max) && limits.current->max > 0);
        QVERIFY(std::isinf(limits.total->min) && limits.total->min < 0);
        QCOMPARE(limits.total->max, 100e3);
        const std::vector<std::string> arguments = CommandLine::Arguments(texts);
        QVERIFY(std::find(arguments.begin(), arguments.end(), "5u..") != arguments.end());
    }

    // An input of the engine's marks the fields that hold it, and none where no field does.
    void anInputMarksItsOwnFields_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<QList<int>>("fields");
        const auto row = [](const char *name, DesignInput input, QList<int> fields) {
            QTest::newRow(name) << static_cast<int>(input) << fields;
        };
        row("threads", DesignInput::Threads, {});
        row("histogram bins", DesignInput::HistogramBins, {});
        row("a formatted value", DesignInput::FormattedValue, {});
        row("significant digits", DesignInput::SignificantDigits, {});
        row("R1's making", DesignInput::R1Making, {static_cast<int>(Field::R1Parts)});
        row("R2's making", DesignInput::R2Making, {static_cast<int>(Field::R2Parts)});
        row("the top", DesignInput::Top, {static_cast<int>(Field::Top)});
    }
    void anInputMarksItsOwnFields() {
        QFETCH(int, input);
        QFETCH(QList<int>, fields);
        QList<int> marked;
        for (const Field field : FieldsOf(static_cast<DesignInput>(input), DesignTexts{})) {
            marked.push_back(static_cast<int>(field));
        }
        QCOMPARE(marked, fields);
    }

    void defaultsMakeASearch() {
        const DesignReading reading = ReadDesign(DesignTexts{});
        QVERIFY(reading.errors.empty());
        QVERIFY(reading.plan);
        const DesignSearchInputs &search = reading.plan->search;
        QCOMPARE(search.target, 3.3);
        QCOMPARE(search.conditions.vref, 0.8);
        QCOMPARE(search.tolerances.r1, 0.01);
        QCOMPARE(search.r1Values.front(), 1000.0);
        QCOMPARE(search.r1Values.back(), 1e6);
        QCOMPARE(search.top.value(), std::size_t{50});
    }

    void refusals_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("words");
        const auto row = [](const char *name, Edit edit, Field field, const char *words) {
            QTest::newRow(name) << edit << static_cast<int>(field) << QString::fromUtf8(words);
        };
        row(
            "target no value", [](DesignTexts &t) { t.target = "3.3x"; }, Field::Target,
            "'3.3x' is not a voltage");
        row(
            "window percent", [](DesignTexts &t) { t.windowTolerance = "abc"; },
            Field::WindowTolerance, "'abc' is not a percentage");
        row(
            "window a point alone", [](DesignTexts &t) { t.windowTolerance = "."; },
            Field::WindowTolerance, "'.' is not a percentage: expected a number");
        row(
            "window too small for a double", [](DesignTexts &t) { t.windowTolerance = "1e-400"; },
            Field::WindowTolerance, "'1e-400' is not a percentage a double can hold");
        row(
            "sigma without exponent digits", [](DesignTexts &t) { t.sigma = "1e"; }, Field::Sigma,
            "'1e' is not a number: expected digits");
        row(
            "ratio a sign and a point", [](DesignTexts &t) { t.minCurrentRatio = "-."; },
            Field::MinCurrentRatio, "'-.' is not a number");
        row(
            "window negative", [](DesignTexts &t) { t.windowTolerance = "-1%"; },
            Field::WindowTolerance, "it is negative");
        row(
            "window inverted",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::MinMax;
                t.windowMin = "3.5";
                t.windowMax = "3.1";
            },
            Field::WindowMin, "'3.5..3.1' is an inverted range: MIN exceeds MAX");
        row(
            "target outside window",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::MinMax;
                t.windowMin = "3.4";
                t.windowMax = "3.6";
            },
            Field::Target, "");
        row(
            "zero reference", [](DesignTexts &t) { t.reference = "0"; }, Field::Reference,
            "'0' is no reference: it must not be zero");
        row(
            "pin current", [](DesignTexts &t) { t.pinCurrent = "5 V"; }, Field::PinCurrent,
            "'5 V'");
        row(
            "resistance", [](DesignTexts &t) { t.legs[1].max = "4K7K"; }, Field::R2Max, "'4K7K'");
        row(
            "empty leg",
            [](DesignTexts &t) {
                t.legs[0].series = ESeries::E3;
                t.legs[0].min = "5k";
                t.legs[0].max = "6k";
            },
            Field::R1Min, "'5k..6k' holds no value of E3");
        row(
            "no usual tolerance",
            [](DesignTexts &t) {
                t.legs[0].series = ESeries::E3;
                t.legs[0].tolerance = "";
            },
            Field::R1Tolerance, "'' is not a percentage");
        row(
            "tolerance 100%", [](DesignTexts &t) { t.legs[1].tolerance = "100%"; },
            Field::R2Tolerance, "");
        row(
            "draws", [](DesignTexts &t) { t.draws = "1e4"; }, Field::Draws,
            "'1e4' is not a count: expected decimal digits");
        row(
            "top zero", [](DesignTexts &t) { t.top = "0"; }, Field::Top, "");
        // resivo-cli's limits, in its words
        row(
            "draws of the selected design", [](DesignTexts &t) { t.draws = "1000000001"; },
            Field::Draws, "'1000000001' is too many draws: at most 1000000000");
        row(
            "draws per candidate",
            [](DesignTexts &t) {
                t.criterion = Criterion::Yield;
                t.draws = "1000001";
            },
            Field::Draws, "'1000001' is too many draws: at most 1000000");
        row(
            "draws beyond 64 bits", [](DesignTexts &t) { t.draws = "99999999999999999999"; },
            Field::Draws, "is too many draws: at most 1000000000");
        row(
            "top", [](DesignTexts &t) { t.top = "4294967297"; }, Field::Top,
            "'4294967297' is too many records to keep: at most 4294967296");
        row(
            "seed", [](DesignTexts &t) { t.seed = "18446744073709551616"; }, Field::Seed,
            "is too large for a seed: at most 18446744073709551615");
        row(
            "yield ranking", [](DesignTexts &t) { t.ranking = Ranking::Yield; }, Field::Ranking,
            "");
        row(
            "min yield",
            [](DesignTexts &t) {
                t.criterion = Criterion::Yield;
                t.minYield = "2";
            },
            Field::MinYield, "");
        row(
            "current limit",
            [](DesignTexts &t) {
                t.currentMin = "1m";
                t.currentMax = "x";
            },
            Field::CurrentMax, "'x' is not a current");
        row(
            "sigma", [](DesignTexts &t) { t.sigma = "0"; }, Field::Sigma, "");
        const auto drift = [](const char *r1, const char *r2, const char *low, const char *high) {
            return [=](DesignTexts &t) {
                t.tcr = {r1, r2};
                t.temperatureMin = low;
                t.temperatureMax = high;
            };
        };
        row("tcr no number", drift("abc", "", "-40", "85"), Field::R1Tcr,
            "'abc' is not a number: expected digits");
        row("tcr negative", drift("", "-5", "-40", "85"), Field::R2Tcr, "");
        row("tcr without temperatures", drift("100", "", "", ""), Field::TemperatureMin,
            "--tcr1 requires --temperature");
        row("temperatures without tcr", drift("", "", "-40", "85"), Field::R1Tcr,
            "widens the bands by the resistors' drift");
        row("temperatures inverted", drift("100", "100", "85", "-40"), Field::TemperatureMin, "");
        row("temperature half given", drift("100", "100", "-40", ""), Field::TemperatureMax,
            "is not a number");
        row(
            "rss without a window",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::None;
                t.criterion = Criterion::Rss;
            },
            Field::Criterion, "rss needs a window");
        row(
            "score without a target current", [](DesignTexts &t) { t.ranking = Ranking::Score; },
            Field::Ranking, "score needs --target-current");
        row(
            "target current no value", [](DesignTexts &t) { t.targetCurrent = "5 V"; },
            Field::TargetCurrent, "'5 V'");
        row(
            "target current zero", [](DesignTexts &t) { t.targetCurrent = "0"; },
            Field::TargetCurrent, "above 0");
        row("temperature below absolute zero", drift("100", "100", "-300", "85"),
            Field::TemperatureMax, "");
        const std::string own = stock_.Path("own.csv");
        const std::string some = stock_.Path("some.txt");
        const std::string bad = stock_.Path("bad.txt");
        const auto stocked = [](std::string file, const char *min, const char *max,
                                const char *tolerance) {
            return [=](DesignTexts &t) {
                t.legs[0] = {ESeries::E96, min, max, tolerance, LegSource::Stock, file};
                t.legs[1] = {ESeries::E96, min, max, tolerance, LegSource::Stock, file};
            };
        };
        row("stock list with a bad line", stocked(bad, "", "", "1%"), Field::R1ValuesFile,
            "bad.txt:3: 'abc' is not a resistance");
        row("stock list with a NUL in a line", stocked(stock_.Path("nul.txt"), "", "", "1%"),
            Field::R1ValuesFile, "nul.txt:2: '4k\\x00x7' is not a resistance");
        row("stock list that is not there", stocked(stock_.Path("none.txt"), "", "", "1%"),
            Field::R1ValuesFile, "none.txt");
        row("stock list without a file", stocked("", "", "", "1%"), Field::R2ValuesFile,
            "give its file");
        row("stock value without a tolerance", stocked(some, "", "", ""), Field::R1Tolerance,
            "some.txt:2: '1k' has no tolerance");
        row("stock list cut to nothing", stocked(own, "20k", "30k", "1%"), Field::R2Min,
            "lies in the range");
        row(
            "whole stock list beside a range",
            [=](DesignTexts &t) { t.legs[0] = {ESeries::E96, "", "", "", LegSource::Stock, own}; },
            Field::R1Min, "--r2-range requires --r1-range");
        row(
            "stock list without a tolerance beside a typed one",
            [=](DesignTexts &t) {
                t.legs[1] = {ESeries::E96, "1k", "10k", "", LegSource::Stock, own};
            },
            Field::R2Tolerance, "'' is not a percentage");
        row(
            "plain divider, no input voltage",
            [](DesignTexts &t) {
                t.topology = Topology::Divider;
                t.reference = "0";
            },
            Field::Reference, "'0' divides nothing: it must not be zero");
        row(
            "plain divider, negative input voltage",
            [](DesignTexts &t) {
                t.topology = Topology::Divider;
                t.reference = "-12";
            },
            Field::Reference, "is below zero: a plain divider takes an input voltage");
        row(
            "plain divider, load current outside its range",
            [](DesignTexts &t) {
                t.topology = Topology::Divider;
                t.pinCurrent = "5u";
                t.pinCurrentMin = "0";
                t.pinCurrentMax = "1u";
            },
            Field::PinCurrent, "");
        row(
            "plain divider with a preset",
            [](DesignTexts &t) {
                t.regulator = "LM317";
                t.topology = Topology::Divider;
            },
            Field::Regulator, "a plain divider (--topology divider) takes --vin instead");
    }

    void refusals() {
        QFETCH(Edit, edit);
        QFETCH(int, field);
        QFETCH(QString, words);
        DesignTexts texts;
        edit(texts);
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(!reading.plan);
        QVERIFY(!reading.errors.empty());
        const auto found =
            std::find_if(reading.errors.begin(), reading.errors.end(),
                         [&](const FieldError &e) { return static_cast<int>(e.field) == field; });
        QVERIFY2(found != reading.errors.end(), reading.errors.front().message.c_str());
        QVERIFY2(QString::fromStdString(found->message).contains(words), found->message.c_str());
        QVERIFY(!found->message.empty());
    }

    // A stock list gives its values and their own tolerances, cut to a range only where one is
    // given; the leg's tolerance goes to the values without their own, and stands for the leg.
    void stockListsAreRead_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("tolerances");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<double>("legTolerance");
        const std::string own = stock_.Path("own.csv");
        const std::string some = stock_.Path("some.txt");
        QTest::newRow("whole lists, each value's own tolerance")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E96, "", "", "", LegSource::Stock, own};
                   t.legs[1] = {ESeries::E96, " ", "", "", LegSource::Stock, own};
               })
            << QList<double>{1e3,   1.2e3, 1.5e3, 1.8e3, 2.2e3, 2.7e3, 3.3e3,
                             3.9e3, 4.7e3, 5.6e3, 6.8e3, 8.2e3, 10e3}
            << QList<double>{0.01,  0.005, 0.01, 0.01,  0.005, 0.01, 0.01,
                             0.005, 0.01,  0.01, 0.005, 0.01,  0.01}
            << false << 0.01;
        QTest::newRow("cut to the range, a tolerance for the values without one")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E96, "2k", "2k7", "2%", LegSource::Stock, some};
               })
            << QList<double>{2e3, 2.2e3, 2.4e3, 2.7e3} << QList<double>{0.02, 0.02, 0.001, 0.02}
            << true << 0.02;
    }
    void stockListsAreRead() {
        QFETCH(Edit, edit);
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, tolerances);
        QFETCH(bool, cut);
        QFETCH(double, legTolerance);
        DesignTexts texts;
        edit(texts);
        const DesignReading reading = ReadDesign(texts);
        QVERIFY2(reading.errors.empty(),
                 reading.errors.empty() ? "" : reading.errors.front().message.c_str());
        const DesignPlan &plan = *reading.plan;
        QCOMPARE(QList<double>(plan.search.r1Values.begin(), plan.search.r1Values.end()), values);
        QCOMPARE(QList<double>(plan.search.r1Tolerances.begin(), plan.search.r1Tolerances.end()),
                 tolerances);
        QCOMPARE(plan.legs[0].cut, cut);
        QCOMPARE(plan.legs[0].valuesFile, texts.legs[0].valuesFile);
        QCOMPARE(plan.search.tolerances.r1, legTolerance);
        // a leg of a series keeps one tolerance for all its values
        QCOMPARE(plan.search.r2Tolerances.empty(), texts.legs[1].source == LegSource::Series);
    }

    // Each leg's parts and the one joint for both, as resivo-cli's --r1-parts, --r2-parts and
    // --combine give them; --combine goes out only where a leg may have two parts.
    void partsAreRead_data() {
        QTest::addColumn<int>("r1Parts");
        QTest::addColumn<int>("r2Parts");
        QTest::addColumn<int>("combine");
        QTest::addColumn<bool>("named");
        QTest::newRow("one part each") << 1 << 1 << int(Combination::Parallel) << false;
        QTest::newRow("R2 of two, either joint") << 1 << 2 << int(Combination::Both) << true;
        QTest::newRow("both of two in series") << 2 << 2 << int(Combination::Series) << true;
    }
    void partsAreRead() {
        QFETCH(int, r1Parts);
        QFETCH(int, r2Parts);
        QFETCH(int, combine);
        QFETCH(bool, named);
        DesignTexts texts;
        texts.legs[0].parts = static_cast<unsigned>(r1Parts);
        texts.legs[1].parts = static_cast<unsigned>(r2Parts);
        texts.combine = static_cast<Combination>(combine);
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.plan);
        QCOMPARE(int(reading.plan->search.r1Making.parts), r1Parts);
        QCOMPARE(int(reading.plan->search.r2Making.parts), r2Parts);
        // how a leg of one part would be joined is nothing to read
        if (r1Parts > 1 || r2Parts > 1) {
            QCOMPARE(int(reading.plan->search.r2Making.combine), combine);
        }
        const std::vector<std::string> arguments = CommandLine::Arguments(texts);
        const auto has = [&](const char *option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        QCOMPARE(has("--combine"), named);
        QCOMPARE(has("--r2-parts"), named);
        QCOMPARE(FieldsOf(DesignInput::R2Making, texts), std::vector<Field>{Field::R2Parts});
    }

    // One way per value is the window's default, read into the search and named as the flag
    // resivo-cli takes (no value after it); off, it is not named and the search keeps every way.
    void oneWayPerValueIsOnByDefault_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void oneWayPerValueIsOnByDefault() {
        QFETCH(bool, on);
        QVERIFY(DesignTexts{}.oneWayPerValue);
        DesignTexts texts;
        texts.legs[1].parts = 2;
        texts.oneWayPerValue = on;
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.plan);
        QCOMPARE(reading.plan->search.oneWayPerValue, on);
        const std::vector<std::string> arguments = CommandLine::Arguments(texts);
        const auto flag = std::find(arguments.begin(), arguments.end(), "--one-way-per-value");
        QCOMPARE(flag != arguments.end(), on);
        if (on) {
            QVERIFY(flag + 1 == arguments.end() || flag[1].starts_with("--"));
        }
    }

    // The input voltage and the load current sit in the reference's and pin current's places.
    void aPlainDividerIsRead() {
        DesignTexts texts;
        texts.topology = Topology::Divider;
        texts.target = "2.5";
        texts.reference = "12";
        texts.referenceMode = RangeMode::MinMax;
        texts.referenceMin = "11.4";
        texts.referenceMax = "12.6";
        texts.pinCurrent = "1u";
        texts.pinCurrentMin = "0";
        texts.pinCurrentMax = "2u";
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.errors.empty());
        const DividerConditions &conditions = reading.plan->search.conditions;
        QCOMPARE(conditions.topology, Topology::Divider);
        QCOMPARE(conditions.vref, 12.0);
        QCOMPARE(conditions.vrefRange.min, 11.4);
        QCOMPARE(conditions.vrefRange.max, 12.6);
        QCOMPARE(conditions.ipin, 1e-6);
        QCOMPARE(conditions.ipinRange.max, 2e-6);
    }

    void driftIsRead_data() {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<double>("tcr1");
        QTest::addColumn<double>("tcr2");
        QTest::newRow("both") << "100"
                              << "50ppm" << 100e-6 << 50e-6;
        QTest::newRow("R1 alone, R2 none") << " 25 ppm "
                                           << "" << 25e-6 << 0.0;
        QTest::newRow("exponent") << "1e2"
                                  << "0.5" << 1e-4 << 0.5e-6;
    }
    void driftIsRead() {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(double, tcr1);
        QFETCH(double, tcr2);
        DesignTexts texts;
        texts.tcr = {r1.toStdString(), r2.toStdString()};
        texts.temperatureMin = "-40";
        texts.temperatureMax = "85";
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.errors.empty());
        const ResistorTolerances &tolerances = reading.plan->search.tolerances;
        QCOMPARE(tolerances.tcr1, tcr1);
        QCOMPARE(tolerances.tcr2, tcr2);
        QCOMPARE(tolerances.temperature.min, -40.0);
        QCOMPARE(tolerances.temperature.max, 85.0);
        QCOMPARE(tolerances.r1, 0.01);
    }

    void withoutAWindowEveryPairIsRanked_data() {
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("kept");
        QTest::newRow("empty top: resivo-cli's") << QString() << static_cast<int>(TopWithoutWindow);
        QTest::newRow("a top given") << QStringLiteral("3") << 3;
    }
    void withoutAWindowEveryPairIsRanked() {
        QFETCH(QString, top);
        QFETCH(int, kept);
        DesignTexts texts;
        texts.windowMode = RangeMode::None;
        texts.windowTolerance = "not read";
        texts.top = top.toStdString();
        texts.targetCurrent = "100u";
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.errors.empty());
        const DesignSearchInputs &search = reading.plan->search;
        QCOMPARE(search.criterion, Criterion::None);
        QCOMPARE(search.top.value(), static_cast<std::size_t>(kept));
        QCOMPARE(search.targetCurrent.value(), 100e-6);
        const std::string command = CommandLine::Text(texts);
        QVERIFY(command.find("--vout-tol") == std::string::npos);
        QVERIFY(command.find("--window") == std::string::npos);
    }

    void everyRefusedFieldAtOnce() {
        DesignTexts texts;
        texts.target = "x";
        texts.reference = "y";
        texts.legs[1].tolerance = "z";
        const DesignReading reading = ReadDesign(texts);
        std::vector<Field> fields;
        for (const FieldError &error : reading.errors) {
            fields.push_back(error.field);
        }
        QCOMPARE(fields, (std::vector<Field>{Field::Target, Field::Reference, Field::R2Tolerance}));
    }

    void exactTextsReadBack_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("quantity");
        for (const double value : {0.8, 3.3659999999999997, 97600.0, 1e-7, -1.5e-6, 0.0, 1.07}) {
            QTest::newRow(qPrintable(QString::number(value, 'g', 17)))
                << value << static_cast<int>(Quantity::Voltage);
        }
    }
    void exactTextsReadBack() {
        QFETCH(double, value);
        QFETCH(int, quantity);
        const auto q = static_cast<Quantity>(quantity);
        QCOMPARE(ParseValue(ValueFormat::ExactSi(value, q), q), value);
    }

    void exactPercentsReadBack() {
        for (const double fraction : {0.01, 0.005, 0.001, 0.0001, 0.03, 0.2, 0.0123456789}) {
            const std::string text = ValueFormat::ExactPercent(fraction);
            QCOMPARE(ReadPercent(text), fraction);
        }
        QCOMPARE(ValueFormat::ExactPercent(0.01), std::string("1%"));
    }

    void exactPpmsReadBack() {
        for (const double fraction : {100e-6, 1e-4, 25e-6, 0.5e-6, 1.5e-9, 123.456e-6, 0.0}) {
            const std::string text = ValueFormat::ExactPpm(fraction);
            QCOMPARE(ReadPartsPerMillion(text), fraction);
        }
        QCOMPARE(ValueFormat::ExactPpm(100e-6), std::string("100"));
    }

    void commandLineQuotesWhatTheShellWouldSplit() {
        DesignTexts texts;
        texts.target = "3.3 V";
        texts.pinCurrent = "-1u";
        const std::string command = CommandLine::Text(texts);
        QVERIFY(command.find("--vout '3.3 V'") != std::string::npos);
        QVERIFY(command.find("--ipin=-1u") != std::string::npos);
        QVERIFY(command.rfind("resivo-cli search ", 0) == 0);
    }
};

QTEST_GUILESS_MAIN(TestDesignReading)
#include "tst_designer_reading.moc"
