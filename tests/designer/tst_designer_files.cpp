// Design files and settings: a saved design opens to the same texts, as typed and even
// half-finished; a file of the first version and a resivo-cli result's inputs open to the same
// search; every unreadable, corrupt or newer file is refused naming the file and the fault with
// the design on screen kept, and damaged settings give way to the defaults.
#include "DesignerFixture.h"
#include "FullDisk.h"
#include "StockFiles.h"

#include "designer/DesignFile.h"
#include "designer/ResultsModel.h"
#include "designer/StockListFiles.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>

#include <functional>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace resivo;
using designer_test::Window;

Q_DECLARE_METATYPE(std::function<void(resivo::DesignTexts &)>)
using Edit = std::function<void(DesignTexts &)>;

namespace {

void Write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file of the first version holds the search as resivo-cli's JSON "inputs" write it.
nlohmann::ordered_json Version1(const DesignTexts &texts) {
    return {{"version", 1}, {"inputs", DesignFile::Inputs(*ReadDesign(texts).plan)}};
}

// The texts as one line each, for a failure's message.
std::string Shown(const DesignTexts &texts) {
    return DesignFile::Document(texts)["texts"].dump(1);
}

DesignTexts Edited() {
    DesignTexts texts;
    texts.topology = Topology::Adjust;
    texts.target = "12";
    texts.reference = "1.25";
    texts.referenceMode = RangeMode::MinMax;
    texts.referenceMin = "1.2";
    texts.referenceMax = "1.3";
    texts.pinCurrent = "50u";
    texts.pinCurrentMin = "20u";
    texts.pinCurrentMax = "100u";
    texts.legs[0] = {ESeries::E48, "200", "20k", "2%"};
    texts.legs[1] = {ESeries::E192, "100", "10k", "0.1%"};
    texts.criterion = Criterion::Rss;
    texts.draws = "5000";
    texts.seed = "42";
    texts.distribution = Distribution::Normal;
    texts.currentMin = "1m";
    texts.currentMax = "20m";
    texts.minCurrentRatio = "100";
    texts.ranking = Ranking::Spread;
    texts.top = "";
    return texts;
}

} // namespace

class TestDesignerFiles : public QObject {
    Q_OBJECT

    designer_test::StockFiles stock_;

private slots:
    // A design file edited since it was opened or saved is marked modified; the window's own
    // design, kept for the next start, never is.
    void anEditedFileIsMarkedModified() {
        Window window;
        QLineEdit *target = qobject_cast<QLineEdit *>(window->Inputs().FieldWidget(Field::Target));
        QVERIFY(target != nullptr);
        target->setText(QStringLiteral("5"));
        QVERIFY(!window->isWindowModified());
        const QString path = window.Path(QStringLiteral("modified.json"));
        QVERIFY(!window->SaveFile(path));
        QVERIFY(!window->isWindowModified());
        QVERIFY(window->windowTitle().contains(QStringLiteral("modified.json[*]")));
        target->setText(QStringLiteral("5.5"));
        QVERIFY(window->isWindowModified());
        target->setText(QStringLiteral("5"));
        QVERIFY(!window->isWindowModified());
        target->setText(QStringLiteral("6"));
        QVERIFY(!window->OpenFile(path));
        QVERIFY(!window->isWindowModified());
    }

    // Closing with unsaved edits asks first; each answer does what it says.
    void closingAnEditedFileAsksToSaveIt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("save") << int(QMessageBox::Save) << true << QStringLiteral("7");
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << QStringLiteral("5");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << QStringLiteral("5");
    }
    void closingAnEditedFileAsksToSaveIt() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, saved);
        Window window;
        QLineEdit *target = qobject_cast<QLineEdit *>(window->Inputs().FieldWidget(Field::Target));
        target->setText(QStringLiteral("5"));
        const QString path = window.Path(QStringLiteral("asked.json"));
        QVERIFY(!window->SaveFile(path));
        target->setText(QStringLiteral("7"));
        window->close();
        QVERIFY(window->isVisible());
        auto *question = window->findChild<QMessageBox *>(QStringLiteral("saveChanges"));
        QVERIFY(question != nullptr);
        question->button(static_cast<QMessageBox::StandardButton>(answer))->click();
        QTRY_COMPARE(window->isVisible(), !closed);
        QCOMPARE(QString::fromStdString(DesignFile::Open(path).target), saved);
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("regulator");
        QTest::addColumn<Edit>("edit");
        QTest::newRow("no preset") << QString() << Edit([](DesignTexts &) {});
        QTest::newRow("preset, figures edited")
            << QStringLiteral("LM317") << Edit([](DesignTexts &) {});
        QTest::newRow("drift over temperature") << QString() << Edit([](DesignTexts &t) {
            t.tcr = {"100", "12.5"};
            t.temperatureMin = "-55";
            t.temperatureMax = "125";
        });
        QTest::newRow("no window, score") << QString() << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::None;
            t.criterion = Criterion::WorstCase;
            t.ranking = Ranking::Score;
            t.targetCurrent = "250u";
            t.top = "";
        });
        QTest::newRow("plain divider, load current range") << QString() << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.target = "2.5";
            t.reference = "12";
            t.referenceMin = "11.5";
            t.referenceMax = "12.5";
            t.pinCurrent = "1u";
            t.pinCurrentMin = "-1u";
            t.pinCurrentMax = "3u";
        });
        const std::string own = stock_.Path("own.csv");
        const std::string some = stock_.Path("some.txt");
        QTest::newRow("stock lists, whole") << QString() << Edit([=](DesignTexts &t) {
            t.legs[0] = {ESeries::E96, "", "", "", LegSource::Stock, own};
            t.legs[1] = {ESeries::E96, "", "", "", LegSource::Stock, own};
        });
        QTest::newRow("stock list cut, its tolerance, beside a series")
            << QString() << Edit([=](DesignTexts &t) {
                   t.legs[0] = {ESeries::E96, "1k2", "47k", "2%", LegSource::Stock, some};
               });
        QTest::newRow("legs of two parts in parallel") << QString() << Edit([=](DesignTexts &t) {
            t.legs[0].parts = 2;
            t.legs[1].parts = 2;
            t.combine = Combination::Parallel;
        });
        QTest::newRow("R2 of two parts from a stock list")
            << QString() << Edit([=](DesignTexts &t) {
                   t.legs[1] = {ESeries::E96, "", "", "1%", LegSource::Stock, some};
                   t.legs[0] = {ESeries::E96, "", "", "0.5%", LegSource::Stock, own};
                   t.legs[1].parts = 2;
                   t.combine = Combination::Series;
               });
        QTest::newRow("window ± as typed, reference by its ends")
            << QString() << Edit([](DesignTexts &t) {
                   t.windowMode = RangeMode::Tolerance;
                   t.windowTolerance = " 3 %";
                   t.windowMin = "";
                   t.windowMax = "7";
               });
        QTest::newRow("window by its ends, reference ± with its ends left")
            << QString() << Edit([](DesignTexts &t) {
                   t.windowMode = RangeMode::MinMax;
                   t.windowMin = "11.5";
                   t.windowMax = "12.5 V";
                   t.referenceMode = RangeMode::Tolerance;
                   t.referenceTolerance = "0.5";
               });
        QTest::newRow("every optional field empty") << QString() << Edit([](DesignTexts &t) {
            t.pinCurrentMin.clear();
            t.pinCurrentMax.clear();
            t.legs[0].tolerance.clear();
            t.legs[1].tolerance.clear();
            t.currentMin.clear();
            t.currentMax.clear();
            t.minCurrentRatio.clear();
            t.targetCurrent.clear();
            t.top.clear();
        });
        QTest::newRow("half-finished: a bad target, a lowest without a highest")
            << QString() << Edit([](DesignTexts &t) {
                   t.target = "3.3x";
                   t.currentMin = "1m";
                   t.currentMax.clear();
                   t.tcr = {"50", ""};
               });
        QTest::newRow("plain divider, input alone") << QString() << Edit([](DesignTexts &t) {
            t.topology = Topology::Divider;
            t.target = "1.2";
            t.reference = "3.3";
            t.referenceMode = RangeMode::Tolerance;
            t.referenceTolerance = "0";
            t.pinCurrent = "0";
            t.pinCurrentMin.clear();
            t.pinCurrentMax.clear();
        });
    }
    // A save onto a full disk keeps the old file whole and says so; the designer goes on.
    void aFullDiskKeepsTheOldFileAndSaysSo_data() {
        QTest::addColumn<int>("what"); // 0 Save, 1 CSV, 2 JSON
        QTest::newRow("save") << 0;
        QTest::newRow("export csv") << 1;
        QTest::newRow("export json") << 2;
    }
    void aFullDiskKeepsTheOldFileAndSaysSo() {
        QFETCH(int, what);
        Window window;
        QVERIFY(window.WaitForResults());
        const QString path = window.Path(QStringLiteral("kept.json"));
        const QByteArray old = "the old file, which must survive\n";
        QVERIFY(designer_test::Put(path, old));
        std::optional<QString> error;
        {
            designer_test::FullDisk full(64);
            if (!full.Active()) {
                QSKIP("no limit on file sizes can be set here");
            }
            error = what == 0
                        ? window->SaveFile(path)
                        : window->ExportFile(path, what == 1 ? DesignerWindow::ExportFormat::Csv
                                                             : DesignerWindow::ExportFormat::Json);
        }
        QVERIFY2(error.has_value(), "a cut file was reported as saved");
        QVERIFY2(error->contains(path), qPrintable(*error));
        QCOMPARE(designer_test::Bytes(path), old);
        QVERIFY(!window->SaveFile(path)); // with room again, the same save succeeds
        QVERIFY(designer_test::Bytes(path).size() > 64);
    }

    void roundTrip() {
        QFETCH(QString, regulator);
        QFETCH(Edit, edit);
        DesignTexts edited = Edited();
        edited.regulator = regulator.toStdString();
        edit(edited);
        Window window;
        const QString path = window.Path(QStringLiteral("design.json"));
        window->Inputs().SetTexts(edited);
        QVERIFY(!window->SaveFile(path));
        window->Inputs().SetTexts(DesignTexts{});
        QVERIFY(!window->OpenFile(path));
        const DesignTexts opened = window->Inputs().Texts();
        QVERIFY2(opened == edited, (Shown(opened) + "\nsaved:\n" + Shown(edited)).c_str());
        QCOMPARE(window->RecentFiles().value(0), QFileInfo(path).absoluteFilePath());
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("design.json")));
    }

    // The figures hold the design; a preset the library no longer has leaves them unnamed, and
    // a plain divider, which has no reference, never has one: in either version of the file.
    void aPresetIsNamedOnlyWhereItCanBe_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("preset");
        QTest::newRow("1, unknown") << 1 << false << QStringLiteral("NO-SUCH-PART");
        QTest::newRow("2, unknown") << 2 << false << QStringLiteral("NO-SUCH-PART");
        QTest::newRow("1, plain divider") << 1 << true << QStringLiteral("LM317");
        QTest::newRow("2, plain divider") << 2 << true << QStringLiteral("LM317");
    }
    void aPresetIsNamedOnlyWhereItCanBe() {
        QFETCH(int, version);
        QFETCH(bool, plain);
        QFETCH(QString, preset);
        Window window;
        DesignTexts texts = plain ? DesignTexts{} : Edited();
        if (plain) {
            texts.topology = Topology::Divider;
            texts.reference = "12";
        }
        nlohmann::ordered_json document =
            version == 1 ? Version1(texts) : DesignFile::Document(texts);
        document[version == 1 ? "inputs" : "texts"]["regulator"] = preset.toStdString();
        const QString path = window.Path(QStringLiteral("design.json"));
        Write(path, QByteArray::fromStdString(document.dump()));
        QVERIFY(!window->OpenFile(path));
        QCOMPARE(window->Inputs().Texts().regulator, std::string());
        QCOMPARE(window->Inputs().Texts().topology, texts.topology);
        QCOMPARE(Version1(window->Inputs().Texts()).dump(), Version1(texts).dump());
    }

    // The keys and names a user reads in the file: each field's text as typed, each choice by
    // its name, which is resivo-cli's where it has one.
    void theFileHoldsTheTextsAsTyped() {
        Window window;
        DesignTexts texts = Edited();
        texts.windowTolerance = "± 3 %";
        texts.legs[1] = {ESeries::E96, "", "4k7", "", LegSource::Stock, "parts.txt"};
        texts.legs[1].parts = 2;
        window->Inputs().SetTexts(texts);
        const QString path = window.Path(QStringLiteral("typed.json"));
        QVERIFY(!window->SaveFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const nlohmann::json document = nlohmann::json::parse(file.readAll().toStdString());
        QCOMPARE(document.at("version").get<int>(), 2);
        const nlohmann::json &stored = document.at("texts");
        const std::vector<std::pair<const char *, const char *>> expected{
            {"topology", "adjust"},
            {"target", "12"},
            {"window_mode", "tolerance"},
            {"window_tolerance", "± 3 %"},
            {"reference_mode", "min_max"},
            {"reference_min", "1.2"},
            {"pin_current_max", "100u"},
            {"r1_source", "series"},
            {"r1_series", "E48"},
            {"r1_min", "200"},
            {"r2_source", "stock"},
            {"r2_values", "parts.txt"},
            {"r2_min", ""},
            {"r2_max", "4k7"},
            {"r2_tolerance", ""},
            {"r1_parts", "1"},
            {"r2_parts", "2"},
            {"combine", "both"},
            {"criterion", "rss"},
            {"distribution", "normal"},
            {"ranking", "spread"},
            {"min_current_ratio", "100"},
            {"target_current", ""},
            {"top", ""},
            {"regulator", ""},
        };
        for (const auto &[key, text] : expected) {
            QVERIFY2(stored.contains(key), key);
            QCOMPARE(QString::fromStdString(stored.at(key).get<std::string>()),
                     QString::fromUtf8(text));
        }
    }

    // A file the first version wrote, by hand here: its numbers become the texts of the same
    // search, the window and the reference by their ends, a stock list cut to its range with the
    // tolerance the design gave its values.
    void aFileOfTheFirstVersionOpens() {
        Window window;
        const QString path = window.Path(QStringLiteral("old.json"));
        const std::string own = stock_.Path("own.csv");
        Write(
            path,
            QByteArray::fromStdString(
                R"({"version": 1, "inputs": {"vout": 3.3, "window": {"min": 3.25,)"
                R"("max": 3.35}, "topology": "adjust", "vref": 1.25, "vref_range":)"
                R"({"min": 1.2, "max": 1.3}, "ipin": 5e-05, "ipin_range": {"min": 2e-05,)"
                R"("max": 0.0001}, "sigma": 3.0, "r1_values": ")" +
                own +
                R"(", "r1_range": {"min": 1200.0, "max": 4700.0}, "r2_series": "E24", "r2_range": {"min": 100.0, "max": 10000.0},)"
                R"("tol2": 0.05, "criterion": "yield", "min_yield": 0.99, "mc":)"
                R"({"draws": 5000, "seed": 42, "distribution": "normal"}, "sort":)"
                R"("yield", "top": 7, "tol1": 0.02, "regulator": "LM317"}})"));
        QVERIFY(!window->OpenFile(path));
        const DesignTexts texts = window->Inputs().Texts();
        QCOMPARE(texts.regulator, std::string("LM317"));
        QCOMPARE(texts.windowMode, RangeMode::MinMax);
        QCOMPARE(texts.referenceMode, RangeMode::MinMax);
        QCOMPARE(texts.legs[0].source, LegSource::Stock);
        QCOMPARE(texts.legs[0].valuesFile, own);
        QCOMPARE(texts.legs[0].tolerance, std::string("2%"));
        QCOMPARE(texts.legs[1].series, ESeries::E24);
        QCOMPARE(texts.top, std::string("7"));
        const DesignReading reading = ReadDesign(texts);
        QVERIFY2(reading.plan, reading.errors.empty() ? "" : reading.errors[0].message.c_str());
        const std::optional<DesignPlan> &plan = reading.plan;
        const DesignSearchInputs &search = plan->search;
        QCOMPARE(search.target, 3.3);
        QCOMPARE(search.window.min, 3.25);
        QCOMPARE(search.window.max, 3.35);
        QCOMPARE(search.conditions.topology, Topology::Adjust);
        QCOMPARE(search.conditions.vrefRange.min, 1.2);
        QCOMPARE(search.conditions.vrefRange.max, 1.3);
        QCOMPARE(search.conditions.ipin, 5e-05);
        QCOMPARE(search.conditions.ipinRange.max, 0.0001);
        QCOMPARE(search.tolerances.r2, 0.05);
        QCOMPARE(search.criterion, Criterion::Yield);
        QCOMPARE(search.minYield, 0.99);
        QCOMPARE(search.monteCarlo.draws, std::uint64_t{5000});
        QCOMPARE(search.monteCarlo.seed, std::uint64_t{42});
        QCOMPARE(search.monteCarlo.distribution, Distribution::Normal);
        QCOMPARE(search.ranking, Ranking::Yield);
        QCOMPARE(search.top, std::optional<std::size_t>(7));
        // own.csv's values from 1k2 to 4k7
        QCOMPARE(search.r1Values,
                 (std::vector<double>{1200, 1500, 1800, 2200, 2700, 3300, 3900, 4700}));
        QCOMPARE(search.r2Values.front(), 100.0);
    }

    void aResultOfTheCommandLineOpens() {
        Window window;
        const QString path = window.Path(QStringLiteral("result.json"));
        Write(path, R"({"inputs":{"vout":5.0,"window":{"min":4.9,"max":5.1},"topology":"feedback",)"
                    R"("vref":1.25,"vref_range":{"min":1.25,"max":1.25},"ipin":0.0,)"
                    R"("ipin_range":{"min":0.0,"max":0.0},"sigma":3.0,"r1_series":"E24",)"
                    R"("r2_series":"E24","r1_range":{"min":1000.0,"max":97600.0},)"
                    R"("r2_range":{"min":1000.0,"max":97600.0},"tol1":0.05,"tol2":0.05,)"
                    R"("criterion":"worst","sort":"error","top":3},"records":[]})");
        QVERIFY(!window->OpenFile(path));
        const DesignTexts texts = window->Inputs().Texts();
        QCOMPARE(texts.target, std::string("5 V"));
        QCOMPARE(texts.windowMin, std::string("4.9 V"));
        QCOMPARE(texts.legs[0].series, ESeries::E24);
        QCOMPARE(texts.legs[0].tolerance, std::string("5%"));
        QCOMPARE(texts.top, std::string("3"));
        QVERIFY(!texts.oneWayPerValue); // resivo-cli kept every way unless told
        QVERIFY(ReadDesign(texts).plan);
    }

#ifndef _WIN32
    // A FIFO would block the window's thread at its opening, a device or a huge file fill the
    // memory: each is refused with its name, and nothing waits.
    void whatIsNoRegularFileOrTooLargeIsRefused() {
        Window window;
        const QString fifo = window.Path(QStringLiteral("design.fifo"));
        QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        const QString huge = window.Path(QStringLiteral("huge.json"));
        QVERIFY(designer_test::Put(huge, "{"));
        QVERIFY(QFile::resize(huge, static_cast<qint64>(DesignFile::MaxBytes) + 1));
        for (const auto &[path, words] :
             {std::pair{fifo, QStringLiteral("no regular file")},
              std::pair{huge, QStringLiteral("more than 16 MiB")},
              std::pair{QStringLiteral("/dev/zero"), QStringLiteral("no regular file")}}) {
            const auto error = window->OpenFile(path);
            QVERIFY2(error && error->startsWith(path + QStringLiteral(": ")), qPrintable(path));
            QVERIFY2(error->contains(words), qPrintable(*error));
        }
        // settings that are a FIFO: the window starts, says so, and keeps them in memory
        {
            const QString settingsFifo = window.Path(QStringLiteral("settings.fifo"));
            QCOMPARE(mkfifo(settingsFifo.toLocal8Bit().constData(), 0600), 0);
            DesignerWindow fifoSettings(settingsFifo);
            QVERIFY2(fifoSettings.statusBar()->currentMessage().startsWith(settingsFifo),
                     qPrintable(fifoSettings.statusBar()->currentMessage()));
            QVERIFY(!fifoSettings.SaveFile(window.Path(QStringLiteral("saved.json"))));
        }
        StockListFiles lists;
        try {
            lists.Read(fifo.toStdString());
            QFAIL("a FIFO was read as a stock list");
        } catch (const StockListError &error) {
            QCOMPARE(error.Fault(), StockFault::Unreadable);
            QVERIFY2(std::string(error.what()).find("no regular file") != std::string::npos,
                     error.what());
        }
    }
#endif

    // Files from before one way per value kept every way, and open so; resivo-cli's results
    // that name it open with it.
    void oneWayPerValueOpensAsItWasSearched() {
        Window window;
        nlohmann::ordered_json document = DesignFile::Document(DesignTexts{});
        QCOMPARE(document["texts"]["one_way_per_value"], nlohmann::ordered_json("one"));
        document["texts"].erase("one_way_per_value");
        const QString before = window.Path(QStringLiteral("before.json"));
        Write(before, QByteArray::fromStdString(document.dump()));
        QVERIFY(!window->OpenFile(before));
        QVERIFY(!window->Inputs().Texts().oneWayPerValue);

        DesignTexts texts;
        texts.legs[0].parts = 2;
        const QString result = window.Path(QStringLiteral("result.json"));
        Write(result, QByteArray::fromStdString(Version1(texts).dump()));
        QVERIFY(!window->OpenFile(result));
        QVERIFY(window->Inputs().Texts().oneWayPerValue);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QByteArray() << QString(); // no file at all
        QTest::newRow("no JSON") << QByteArray("{\"version\": 1, \"inputs\": {") << "no JSON";
        QTest::newRow("newer") << QByteArray("{\"version\": 3, \"texts\": {}}") << "newer";
        QTest::newRow("no inputs") << QByteArray("{\"version\": 1}") << "no \"inputs\"";
        QTest::newRow("no texts") << QByteArray("{\"version\": 2, \"inputs\": {}}")
                                  << "no \"texts\"";
        const auto typed = [](const char *key, const nlohmann::json &value) {
            nlohmann::ordered_json document = DesignFile::Document(DesignTexts{});
            if (value.is_null()) {
                document["texts"].erase(key);
            } else {
                document["texts"][key] = value;
            }
            return QByteArray::fromStdString(document.dump());
        };
        QTest::newRow("texts without a field")
            << typed("sigma", nullptr) << "the texts have no \"sigma\"";
        QTest::newRow("a text that is a number") << typed("target", 3.3) << "\"target\" is no text";
        QTest::newRow("a mode this version does not know")
            << typed("window_mode", "percent") << "'percent', which this version does not know";
        QTest::newRow("a series that is none")
            << typed("r2_series", "E97") << "'E97', which this version does not know";
        QTest::newRow("three parts")
            << typed("r1_parts", "3") << "'3', which this version does not know";
        QTest::newRow("array") << QByteArray("[1, 2]") << "no JSON object";
        QTest::newRow("missing key")
            << QByteArray("{\"inputs\": {\"window\": {\"min\": 1, \"max\": 2}}}") << "\"vout\"";
        QTest::newRow("wrong type")
            << QByteArray("{\"inputs\": {\"vout\": \"five\"}}") << "\"vout\" is no number";
        const std::string unknown = [] {
            nlohmann::ordered_json document = Version1(DesignTexts{});
            document["inputs"]["r1_series"] = "E97";
            return document.dump();
        }();
        QTest::newRow("unknown series") << QByteArray::fromStdString(unknown) << "E97";
        const std::string threeParts = [] {
            nlohmann::ordered_json document = Version1(DesignTexts{});
            document["inputs"]["r1_parts"] = 3;
            return document.dump();
        }();
        QTest::newRow("a leg of three parts")
            << QByteArray::fromStdString(threeParts) << "\"r1_parts\" is 3, but a leg has 1 or 2";
        const std::string unknownJoint = [] {
            nlohmann::ordered_json document = Version1(DesignTexts{});
            document["inputs"]["r2_parts"] = 2;
            document["inputs"]["combine"] = "star";
            return document.dump();
        }();
        QTest::newRow("an unknown joint") << QByteArray::fromStdString(unknownJoint)
                                          << "'star', which this version does not know";
        // a plain divider's input voltage is "vin", never a regulator's "vref"
        const std::string plainWithReference = [] {
            nlohmann::ordered_json document = Version1(DesignTexts{});
            document["inputs"]["topology"] = "divider";
            return document.dump();
        }();
        QTest::newRow("a plain divider named by a reference")
            << QByteArray::fromStdString(plainWithReference) << "the inputs have no \"vin\"";
        const std::string unknownTopology = [] {
            nlohmann::ordered_json document = Version1(DesignTexts{});
            document["inputs"]["topology"] = "boost";
            return document.dump();
        }();
        QTest::newRow("a topology this version does not know")
            << QByteArray::fromStdString(unknownTopology)
            << "'boost', which this version does not know";
    }
    void refusals() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        Window window;
        const QString path = window.Path(QStringLiteral("bad.json"));
        if (!content.isEmpty()) {
            Write(path, content);
        }
        window->Inputs().SetTexts(Edited());
        const DesignTexts before = window->Inputs().Texts();
        const auto error = window->OpenFile(path);
        QVERIFY(error);
        QVERIFY2(error->startsWith(path + QStringLiteral(": ")), qPrintable(*error));
        QVERIFY2(error->contains(fault), qPrintable(*error));
        QVERIFY2(!error->contains(QStringLiteral("json.exception")), qPrintable(*error));
        QVERIFY(window->Inputs().Texts() == before);
        QVERIFY(window->RecentFiles().isEmpty());
    }

    // A design the window refuses is saved as typed, and reopens refused on the same field.
    void aRefusedDesignIsSavedAndReopensRefused() {
        Window window;
        const QString path = window.Path(QStringLiteral("unfinished.json"));
        DesignTexts texts;
        texts.target = "x";
        window->Inputs().SetTexts(texts);
        QVERIFY(!window->SaveFile(path));
        window->Inputs().SetTexts(DesignTexts{});
        QVERIFY(QTest::qWaitFor([&] { return !window->Inputs().Refused(Field::Target); }));
        QVERIFY(!window->OpenFile(path));
        QVERIFY(window->Inputs().Texts() == texts);
        QVERIFY(QTest::qWaitFor([&] { return window->Inputs().Refused(Field::Target); }));
    }

    // The design on screen comes back at the next start as it was typed: a window by ± %, an
    // empty top, a field the reading refuses.
    void theLastDesignAndSplittersComeBack_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("edited") << Edit([](DesignTexts &) {});
        QTest::newRow("a window by tolerance, no top") << Edit([](DesignTexts &t) {
            t.windowMode = RangeMode::Tolerance;
            t.windowTolerance = "3%";
            t.top = "";
        });
        QTest::newRow("a refused field") << Edit([](DesignTexts &t) { t.sigma = "x"; });
    }
    void theLastDesignAndSplittersComeBack() {
        QFETCH(Edit, edit);
        DesignTexts texts = Edited();
        edit(texts);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.ini"));
        {
            DesignerWindow window(settings);
            window.show();
            window.Inputs().SetTexts(texts);
            window.SearchNow();
            window.close();
        }
        DesignerWindow window(settings);
        QVERIFY2(window.Inputs().Texts() == texts, Shown(window.Inputs().Texts()).c_str());
    }

    void damagedSettingsGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[[[=\n\x01", 9);
        QTest::newRow("bad values") << QByteArray("[window]\ngeometry=@ByteArray(xyz)\nstate=7\n"
                                                  "[design]\nlast=\"{not json\"\nrecent=3\n");
        QTest::newRow("newer design")
            << QByteArray("[design]\nlast=\"{\\\"version\\\": 9, \\\"inputs\\\": {}}\"\n");
    }
    void damagedSettingsGiveTheDefaults() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.ini"));
        Write(settings, content);
        DesignerWindow window(settings);
        window.show();
        QVERIFY(window.Inputs().Texts() == DesignTexts{});
        QVERIFY(QTest::qWaitFor([&] { return window.ShownGeneration() == window.Generation(); },
                                60000));
        QVERIFY(window.Model().rowCount() > 0);
    }
};

QTEST_MAIN(TestDesignerFiles)
#include "tst_designer_files.moc"
