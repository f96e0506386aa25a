// File ▸ Export writes, byte for byte, what the real resivo-cli writes when run with the
// command line the window copies, for every criterion, topology and limit.
#include "CliRun.h"
#include "DesignerFixture.h"
#include "StockFiles.h"

#include "designer/CommandLine.h"
#include "designer/DesignFile.h"
#include "designer/RegulatorPresets.h"

#include <QLineEdit>

#include <algorithm>
#include <functional>

using namespace resivo;
using designer_test::Window;

Q_DECLARE_METATYPE(std::function<void(resivo::DesignTexts &)>)
using Edit = std::function<void(DesignTexts &)>;

namespace {

using designer_test::CliRun;

CliRun RunCli(const DesignTexts &texts, const char *format) {
    std::vector<std::string> arguments = CommandLine::Arguments(texts);
    arguments.emplace_back("--format");
    arguments.emplace_back(format);
    return designer_test::RunCliProgram(RESIVO_CLI_PROGRAM, arguments);
}

QByteArray CliOutput(const DesignTexts &texts, const char *format) {
    const CliRun run = RunCli(texts, format);
    return run.status == 0 ? run.out : "resivo-cli failed: " + run.out + run.err;
}

} // namespace

// The preset's figures as choosing it in the window fills them.
void Preset(DesignTexts &texts, const char *name) {
    RegulatorPresets::Fill(*RegulatorPresets::Shared().Find(name), texts);
}

class TestDesignerExport : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    designer_test::StockFiles stock_;

private slots:
    void initTestCase() { QVERIFY(designer_test::PlaceUserRegulators(config_)); }

    void exportIsWhatTheCommandLineWrites_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("defaults") << Edit([](DesignTexts &) {});
        QTest::newRow("window by ends, E24, pair order") << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::MinMax;
            t.windowMin = "2.9";
            t.windowMax = "3.75 V";
            t.referenceTolerance = "0";
            t.legs[0] = {ESeries::E24, "1k", "100k", ""};
            t.legs[1] = {ESeries::E24, "1k", "100k", ""};
            t.ranking = Ranking::Order;
            t.top = "";
        });
        QTest::newRow("rss, adjust, pin current range") << Edit([](DesignTexts &t) {
            t.topology = Topology::Adjust;
            t.target = "5";
            t.reference = "1.25";
            t.pinCurrent = "50u";
            t.pinCurrentMin = "20u";
            t.pinCurrentMax = "100u";
            t.criterion = Criterion::Rss;
            t.legs[0] = {ESeries::E96, "100", "10k", "0.5%"};
            t.legs[1] = {ESeries::E96, "100", "10k", "0.5%"};
        });
        QTest::newRow("yield") << Edit([](DesignTexts &t) {
            t.criterion = Criterion::Yield;
            t.windowTolerance = "2%";
            t.draws = "2000";
            t.seed = "7";
            t.distribution = Distribution::Normal;
            t.minYield = "99%";
            t.ranking = Ranking::Yield;
            t.top = "10";
        });
        QTest::newRow("limits, negative pin current") << Edit([](DesignTexts &t) {
            t.pinCurrent = "-0.1u";
            t.currentMin = "10u";
            t.currentMax = "1m";
            t.totalMin = "5k";
            t.totalMax = "500k";
            t.minCurrentRatio = "10";
            t.referenceMode = RangeMode::MinMax;
            t.referenceMin = "0.79";
            t.referenceMax = "0.81";
            t.ranking = Ranking::Current;
        });
        QTest::newRow("drift over temperature, yield") << Edit([](DesignTexts &t) {
            t.tcr = {"100", "25ppm"};
            t.temperatureMin = "-40";
            t.temperatureMax = "125";
            t.criterion = Criterion::Yield;
            t.windowTolerance = "4%";
            t.draws = "500";
            t.legs[0] = {ESeries::E24, "1k", "100k", "1%"};
            t.legs[1] = {ESeries::E24, "1k", "100k", "1%"};
        });
        QTest::newRow("drift of R1 alone, rss") << Edit([](DesignTexts &t) {
            t.tcr = {"200", ""};
            t.temperatureMin = "0";
            t.temperatureMax = "70";
            t.criterion = Criterion::Rss;
        });
        QTest::newRow("no window, every pair ranked by error") << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::None;
            t.top = "";
            t.legs[0] = {ESeries::E12, "1k", "100k", ""};
            t.legs[1] = {ESeries::E12, "1k", "100k", ""};
        });
        QTest::newRow("no window, score at a target current") << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::None;
            t.ranking = Ranking::Score;
            t.targetCurrent = "100u";
            t.top = "7";
        });
        QTest::newRow("score in a window") << Edit([](DesignTexts &t) {
            t.ranking = Ranking::Score;
            t.targetCurrent = "20 µA";
            t.criterion = Criterion::Rss;
        });
        QTest::newRow("spread, ties to the target current") << Edit([](DesignTexts &t) {
            t.ranking = Ranking::Spread;
            t.targetCurrent = "1m";
            t.windowTolerance = "5%";
            t.legs[0] = {ESeries::E12, "100", "1M", "1%"};
            t.legs[1] = {ESeries::E12, "100", "1M", "1%"};
        });
        QTest::newRow("preset") << Edit([](DesignTexts &t) {
            Preset(t, "LM317");
            t.target = "5";
            t.windowTolerance = "8%";
            t.legs[0] = {ESeries::E24, "100", "2k", "1%"};
            t.legs[1] = {ESeries::E24, "100", "2k", "1%"};
        });
        QTest::newRow("preset, edited after") << Edit([](DesignTexts &t) {
            Preset(t, "TL431A");
            t.target = "5";
            t.reference = "2.5";
            t.referenceMode = RangeMode::Tolerance;
            t.referenceTolerance = "0.5%";
            t.pinCurrent = "3u";
            t.pinCurrentMin.clear();
            t.pinCurrentMax.clear();
        });
        QTest::newRow("plain divider, input by tolerance") << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.target = "2.5";
            t.windowTolerance = "2%";
            t.reference = "12";
            t.referenceTolerance = "0.5%";
            t.pinCurrent = "1u";
            t.legs[0] = {ESeries::E96, "1k", "1M", "0.1%"};
            t.legs[1] = {ESeries::E96, "1k", "1M", "0.1%"};
        });
        QTest::newRow("plain divider, input by ends, load current range, rss")
            << Edit([](DesignTexts &t) {
                   t.topology = Topology::Divider;
                   t.target = "1.2";
                   t.windowTolerance = "3%";
                   t.reference = "5";
                   t.referenceMode = RangeMode::MinMax;
                   t.referenceMin = "4.95";
                   t.referenceMax = "5.05";
                   t.pinCurrent = "-0.5u";
                   t.pinCurrentMin = "-1u";
                   t.pinCurrentMax = "0";
                   t.criterion = Criterion::Rss;
                   t.ranking = Ranking::Current;
               });
        const std::string own = stock_.Path("own.csv");
        const std::string some = stock_.Path("some.txt");
        QTest::newRow("stock lists, whole, each value's own tolerance")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E96, "", "", "", LegSource::Stock, own};
                   t.legs[1] = {ESeries::E96, "", "", "", LegSource::Stock, own};
               });
        QTest::newRow("stock list cut to a range beside a series, a tolerance for the rest")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E24, "2k", "100k", "1%", LegSource::Stock, some};
                   t.legs[1] = {ESeries::E24, "1k", "100k", "1%"};
                   t.criterion = Criterion::Rss;
               });
        QTest::newRow("series at its usual tolerance beside a stock list, yield")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E48, "1k", "100k", ""};
                   t.legs[1] = {ESeries::E96, "1k", "4k7", "", LegSource::Stock, own};
                   t.criterion = Criterion::Yield;
                   t.draws = "300";
               });
        QTest::newRow("R2 of up to two parts, series or parallel") << Edit([](DesignTexts &t) {
            t.legs[0] = {ESeries::E24, "1k", "100k", "1%"};
            t.legs[1] = {ESeries::E24, "1k", "100k", "1%"};
            t.legs[1].parts = 2;
            t.top = "5";
        });
        QTest::newRow("R1 of two parts in parallel from a stock list, rss")
            << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E96, "", "", "", LegSource::Stock, own};
                   t.legs[0].parts = 2;
                   t.legs[1] = {ESeries::E96, "", "", "", LegSource::Stock, own};
                   t.combine = Combination::Parallel;
                   t.criterion = Criterion::Rss;
                   t.ranking = Ranking::Spread;
               });
        QTest::newRow("user's preset, topology and pin range edited") << Edit([](DesignTexts &t) {
            Preset(t, "MY-BUCK");
            t.target = "1.8";
            t.topology = Topology::Adjust;
            t.pinCurrentMin = "0";
            t.criterion = Criterion::Rss;
        });
    }
    // A text the window refuses, resivo-cli refuses for the option it goes to, in the same words.
    void aRefusalIsWordedAsResivoCliWordsIt_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        const auto row = [](const char *name, Field field, const char *text, const char *option) {
            QTest::newRow(name) << static_cast<int>(field) << QString::fromUtf8(text)
                                << QString::fromUtf8(option);
        };
        row("a point alone", Field::WindowTolerance, ".", "--vout-tol");
        row("too small for a double", Field::WindowTolerance, "1e-400", "--vout-tol");
        row("a sign and a point", Field::ReferenceTolerance, "-.", "--vref-tol");
        row("no exponent digits", Field::R1Tolerance, "1e%", "--tol1");
        row("a prefix", Field::R2Tolerance, "1m", "--tol2");
        row("plain number, no exponent digits", Field::Sigma, "1e", "--sigma");
        row("plain number, too large", Field::Sigma, "1e999", "--sigma");
        row("plain number, a point alone", Field::MinCurrentRatio, ".", "--min-current-ratio");
        row("fraction, a point alone", Field::MinYield, ".", "--min-yield");
        row("fraction as a percentage", Field::MinYield, "1e-999%", "--min-yield");
        row("coefficient, no exponent digits", Field::R1Tcr, "1e ppm", "--tcr1");
        row("coefficient, a point alone", Field::R2Tcr, ".", "--tcr2");
        row("temperature, a point alone", Field::TemperatureMax, ".", "--temperature");
        row("target current, a voltage", Field::TargetCurrent, "5 V", "--target-current");
        row("draws per candidate beyond the limit", Field::Draws, "1000001", "--mc");
        row("draws beyond 64 bits", Field::Draws, "18446744073709551616", "--mc");
        row("seed beyond 64 bits", Field::Seed, "18446744073709551616", "--seed");
        row("top beyond the limit", Field::Top, "4294967297", "--top");
        row("input voltage, a point alone", Field::Reference, ".", "--vin");
    }
    void aRefusalIsWordedAsResivoCliWordsIt() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, option);
        DesignTexts texts;
        texts.criterion = Criterion::Yield;
        const std::string typed = text.toStdString();
        // a coefficient and its temperatures come together
        texts.tcr = {"100", "100"};
        texts.temperatureMin = "-40";
        texts.temperatureMax = "85";
        // the reference's field holds a plain divider's input voltage, which goes to --vin
        if (option == QStringLiteral("--vin")) {
            texts.topology = Topology::Divider;
        }
        const std::array<std::pair<Field, std::string *>, 15> places{{
            {Field::Reference, &texts.reference},
            {Field::WindowTolerance, &texts.windowTolerance},
            {Field::ReferenceTolerance, &texts.referenceTolerance},
            {Field::R1Tolerance, &texts.legs[0].tolerance},
            {Field::R2Tolerance, &texts.legs[1].tolerance},
            {Field::Sigma, &texts.sigma},
            {Field::MinCurrentRatio, &texts.minCurrentRatio},
            {Field::MinYield, &texts.minYield},
            {Field::R1Tcr, &texts.tcr[0]},
            {Field::R2Tcr, &texts.tcr[1]},
            {Field::TemperatureMax, &texts.temperatureMax},
            {Field::TargetCurrent, &texts.targetCurrent},
            {Field::Draws, &texts.draws},
            {Field::Seed, &texts.seed},
            {Field::Top, &texts.top},
        }};
        for (const auto &[slotField, slot] : places) {
            if (static_cast<int>(slotField) == field) {
                *slot = typed;
            }
        }
        const DesignReading reading = ReadDesign(texts);
        QCOMPARE(reading.errors.size(), std::size_t{1});
        QCOMPARE(static_cast<int>(reading.errors.front().field), field);
        const CliRun run = RunCli(texts, "csv");
        QCOMPARE(run.status, 65);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("resivo-cli: %1: %2\n")
                     .arg(option, QString::fromStdString(reading.errors.front().message)));
    }

    // Inputs that are values but make no design, or ask for what cannot be done as given: the
    // window marks the field the fault came from, and its words are resivo-cli's for the same
    // design, with the option in front where the refusal is of one input's text.
    void aDesignsRefusalIsResivoClis_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("option"); // empty: the message names its inputs itself
        QTest::addColumn<int>("status");
        const auto row = [](const char *name, Edit edit, Field field, const char *option,
                            int status = 65) {
            QTest::newRow(name) << edit << static_cast<int>(field) << QString::fromUtf8(option)
                                << status;
        };
        const auto yield = [](Edit edit) {
            return Edit([edit](DesignTexts &t) {
                t.criterion = Criterion::Yield;
                edit(t);
            });
        };
        const auto plain = [](Edit edit) {
            return Edit([edit](DesignTexts &t) {
                t.topology = Topology::Divider;
                t.reference = "12";
                edit(t);
            });
        };
        const auto drift = [](Edit edit) {
            return Edit([edit](DesignTexts &t) {
                t.tcr = {"100", "100"};
                t.temperatureMin = "-40";
                t.temperatureMax = "85";
                edit(t);
            });
        };
        row(
            "a top of 0", [](DesignTexts &t) { t.top = "0"; }, Field::Top, "--top");
        row(
            "an output of 0", [](DesignTexts &t) { t.target = "0"; }, Field::Target, "--vout");
        row(
            "a negative output", [](DesignTexts &t) { t.target = "-5"; }, Field::Target, "--vout");
        row(
            "a window of 0 %", [](DesignTexts &t) { t.windowTolerance = "0%"; },
            Field::WindowTolerance, "--vout-tol");
        row("no draws", yield([](DesignTexts &t) { t.draws = "0"; }), Field::Draws, "--mc");
        row("a minimum yield of 2", yield([](DesignTexts &t) { t.minYield = "2"; }),
            Field::MinYield, "--min-yield");
        row(
            "a negative target current", [](DesignTexts &t) { t.targetCurrent = "-1u"; },
            Field::TargetCurrent, "--target-current");
        row(
            "a reference tolerance of 150 %", [](DesignTexts &t) { t.referenceTolerance = "150%"; },
            Field::ReferenceTolerance, "--vref-tol");
        row(
            "an inverted R1 range",
            [](DesignTexts &t) {
                t.legs[0].min = "1M";
                t.legs[0].max = "1k";
            },
            Field::R1Min, "--r1-range");
        row(
            "a spread of 0", [](DesignTexts &t) { t.sigma = "0"; }, Field::Sigma, "--sigma");
        row(
            "a zero reference", [](DesignTexts &t) { t.reference = "0"; }, Field::Reference,
            "--vref");
        row(
            "a negative reference", [](DesignTexts &t) { t.reference = "-0.8"; }, Field::Reference,
            "--vref");
        row(
            "a pin current in volts", [](DesignTexts &t) { t.pinCurrent = "1 V"; },
            Field::PinCurrent, "--ipin");
        row(
            "the pin current outside its range",
            [](DesignTexts &t) {
                t.pinCurrent = "5u";
                t.pinCurrentMin = "1u";
                t.pinCurrentMax = "2u";
            },
            Field::PinCurrent, "--ipin");
        row(
            "an inverted pin current range",
            [](DesignTexts &t) {
                t.pinCurrentMin = "2u";
                t.pinCurrentMax = "1u";
            },
            Field::PinCurrentMin, "--ipin-min");
        row(
            "a tolerance of 100 %", [](DesignTexts &t) { t.legs[1].tolerance = "100%"; },
            Field::R2Tolerance, "--tol2");
        row(
            "a negative tolerance", [](DesignTexts &t) { t.legs[0].tolerance = "-1%"; },
            Field::R1Tolerance, "--tol1");
        row(
            "a range with no value of its series",
            [](DesignTexts &t) {
                t.legs[0].series = ESeries::E6;
                t.legs[0].min = "1.1k";
                t.legs[0].max = "1.15k";
            },
            Field::R1Min, "--r1-range");
        row(
            "a range beyond the resistances of a design",
            [](DesignTexts &t) {
                t.legs[1].min = "1k";
                t.legs[1].max = "10T";
            },
            Field::R2Min, "--r2-range");
        row("a negative coefficient", drift([](DesignTexts &t) { t.tcr[0] = "-5"; }), Field::R1Tcr,
            "--tcr1");
        row("inverted temperatures", drift([](DesignTexts &t) {
                t.temperatureMin = "85";
                t.temperatureMax = "-40";
            }),
            Field::TemperatureMin, "--temperature");
        row(
            "an inverted current limit",
            [](DesignTexts &t) {
                t.currentMin = "1m";
                t.currentMax = "100u";
            },
            Field::CurrentMin, "--current");
        row(
            "an inverted total limit",
            [](DesignTexts &t) {
                t.totalMin = "1M";
                t.totalMax = "1k";
            },
            Field::TotalMin, "--total");
        row(
            "a negative current ratio", [](DesignTexts &t) { t.minCurrentRatio = "-1"; },
            Field::MinCurrentRatio, "--min-current-ratio");
        row(
            "the target outside its window",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::MinMax;
                t.windowMin = "3.4";
                t.windowMax = "3.6";
            },
            Field::Target, "--vout");
        row(
            "a window of no width",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::MinMax;
                t.windowMin = "3.3";
                t.windowMax = "3.3";
            },
            Field::WindowMin, "--window");
        row("a zero input voltage", plain([](DesignTexts &t) { t.reference = "0"; }),
            Field::Reference, "--vin");
        row("a negative input voltage", plain([](DesignTexts &t) { t.reference = "-12"; }),
            Field::Reference, "--vin");
        row("a load current in volts", plain([](DesignTexts &t) { t.pinCurrent = "1 V"; }),
            Field::PinCurrent, "--iload");
        row(
            "a score without a target current", [](DesignTexts &t) { t.ranking = Ranking::Score; },
            Field::Ranking, "", 64);
        row(
            "the RSS without a window",
            [](DesignTexts &t) {
                t.windowMode = RangeMode::None;
                t.criterion = Criterion::Rss;
            },
            Field::Criterion, "", 64);
        row("too many draws per candidate", yield([](DesignTexts &t) { t.draws = "2000000"; }),
            Field::Draws, "--mc");
    }
    void aDesignsRefusalIsResivoClis() {
        QFETCH(Edit, edit);
        QFETCH(int, field);
        QFETCH(QString, option);
        QFETCH(int, status);
        DesignTexts texts;
        edit(texts);
        const DesignReading reading = ReadDesign(texts);
        const auto found = std::find_if(
            reading.errors.begin(), reading.errors.end(),
            [&](const FieldError &error) { return static_cast<int>(error.field) == field; });
        QVERIFY2(found != reading.errors.end(),
                 reading.errors.empty() ? "no refusal" : reading.errors.front().message.c_str());
        const QString message = QString::fromStdString(found->message);
        const CliRun run = RunCli(texts, "csv");
        QCOMPARE(run.status, status);
        QCOMPARE(QString::fromUtf8(run.err),
                 option.isEmpty() ? QStringLiteral("resivo-cli: %1\n").arg(message)
                                  : QStringLiteral("resivo-cli: %1: %2\n").arg(option, message));
    }

    // A design of a stock list whose values without their own tolerance took the one typed:
    // the JSON of the window's export and of resivo-cli name that tolerance, so both reopen to
    // the same search.
    void aStockListsExportReopens() {
        DesignTexts texts;
        texts.legs[0] = {ESeries::E24, "", "", "1%", LegSource::Stock, stock_.Path("some.txt")};
        texts.legs[1] = {ESeries::E24, "", "", "0.5%", LegSource::Stock, stock_.Path("some.txt")};
        texts.windowTolerance = "10%";
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.plan);
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        const QByteArray exported = window->ExportText(DesignerWindow::ExportFormat::Json).toUtf8();
        const CliRun run = RunCli(texts, "json");
        QCOMPARE(run.status, 0);
        for (const QByteArray &json : {exported, run.out}) {
            const DesignTexts reopened =
                DesignFile::TextsOf(nlohmann::json::parse(json.toStdString()), QStringLiteral("x"));
            const DesignReading again = ReadDesign(reopened);
            QVERIFY2(again.plan, again.errors.empty() ? "" : again.errors.front().message.c_str());
            QCOMPARE(again.plan->search.r1Tolerances, reading.plan->search.r1Tolerances);
            QCOMPARE(again.plan->search.r2Tolerances, reading.plan->search.r2Tolerances);
            QCOMPARE(again.plan->search.tolerances.r2, reading.plan->search.tolerances.r2);
        }
    }

    // Records of inputs since edited are not exported as if they were of those on screen: a
    // CSV names no inputs, so nothing else would tell.
    void anExportOfEarlierInputsIsRefused() {
        Window window;
        QVERIFY(window.WaitForResults(0));
        const QString path = window.Path(QStringLiteral("earlier.csv"));
        QVERIFY(!window->ExportFile(path, DesignerWindow::ExportFormat::Csv));
        auto *target = qobject_cast<QLineEdit *>(window->Inputs().FieldWidget(Field::Target));
        target->setText(QStringLiteral("x"));
        const QString json = window.Path(QStringLiteral("earlier.json"));
        const std::optional<QString> refused =
            window->ExportFile(json, DesignerWindow::ExportFormat::Json);
        QVERIFY(refused);
        QVERIFY2(refused->contains(QStringLiteral("earlier inputs")), qPrintable(*refused));
        QVERIFY(!QFile::exists(json));
        target->setText(QStringLiteral("3.3"));
        const std::uint64_t before = window->Generation();
        QVERIFY(window.WaitForResults(before));
        QVERIFY(!window->ExportFile(json, DesignerWindow::ExportFormat::Json));
    }

    // A search the inputs alone rule out says why in the status bar, as resivo-cli's remark does.
    void nothingFoundSaysWhy() {
        DesignTexts texts;
        texts.reference = "4";
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        QCOMPARE(window->Message(),
                 QStringLiteral("No pair meets the inputs: the window lies below the lowest "
                                "reference, and a regulator's output is at least its reference"));
    }

    // A fault never hides another: every field at fault is marked at once.
    void everyFieldAtFaultIsMarkedAtOnce() {
        DesignTexts texts;
        texts.targetCurrent = "-1u";
        texts.top = "0";
        texts.sigma = "x";
        texts.legs[1].tolerance = "100%";
        const DesignReading reading = ReadDesign(texts);
        for (const Field field :
             {Field::TargetCurrent, Field::Top, Field::Sigma, Field::R2Tolerance}) {
            QVERIFY2(std::any_of(reading.errors.begin(), reading.errors.end(),
                                 [&](const FieldError &error) { return error.field == field; }),
                     qPrintable(QString::number(static_cast<int>(field))));
        }
    }

    // A stock list the window refuses, resivo-cli refuses in the same words and with the status
    // of bad data or of a missing input.
    void aStockListsRefusalIsResivoClis_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::newRow("a bad line") << QString::fromStdString(stock_.Path("bad.txt")) << 65;
        QTest::newRow("no such file") << QString::fromStdString(stock_.Path("none.txt")) << 66;
    }
    void aStockListsRefusalIsResivoClis() {
        QFETCH(QString, file);
        QFETCH(int, status);
        DesignTexts texts;
        texts.legs[1] = {ESeries::E96, "1k", "1M", "1%", LegSource::Stock, file.toStdString()};
        const DesignReading reading = ReadDesign(texts);
        QCOMPARE(reading.errors.size(), std::size_t{1});
        QCOMPARE(reading.errors.front().field, Field::R2ValuesFile);
        const CliRun run = RunCli(texts, "csv");
        QCOMPARE(run.status, status);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("resivo-cli: %1\n")
                     .arg(QString::fromStdString(reading.errors.front().message)));
    }

    void exportIsWhatTheCommandLineWrites() {
        QFETCH(Edit, edit);
        DesignTexts texts;
        edit(texts);
        const QByteArray cliCsv = CliOutput(texts, "csv");
        const QByteArray cliJson = CliOutput(texts, "json");
        Window window;
        const std::uint64_t before = window->Generation();
        window->Inputs().SetTexts(texts);
        QVERIFY(window.WaitForResults(before));
        QVERIFY2(window->Message().startsWith(QStringLiteral("Designs found")),
                 qPrintable(window->Message()));
        const QByteArray csv = window->ExportText(DesignerWindow::ExportFormat::Csv).toUtf8();
        QCOMPARE(csv, cliCsv);
        const QByteArray json = window->ExportText(DesignerWindow::ExportFormat::Json).toUtf8();
        QCOMPARE(json, cliJson);

        // the file holds the same bytes
        const QString path = window.Path(QStringLiteral("export.csv"));
        QVERIFY(!window->ExportFile(path, DesignerWindow::ExportFormat::Csv));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), csv);
    }
};

QTEST_MAIN(TestDesignerExport)
#include "tst_designer_export.moc"
