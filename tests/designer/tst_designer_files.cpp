// Design files and settings: a saved design opens to the same search, a resivo-cli result's
// inputs open too, every unreadable, corrupt or newer file is refused naming the file and the
// fault with the design on screen kept, and damaged settings give way to the defaults.
#include "DesignerFixture.h"
#include "StockFiles.h"

#include "designer/DesignFile.h"
#include "designer/ResultsModel.h"

#include <nlohmann/json.hpp>

#include <QFile>

#include <functional>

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

nlohmann::ordered_json InputsOf(const DesignTexts &texts) {
    return DesignFile::Document(*ReadDesign(texts).plan);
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
        QCOMPARE(window->Inputs().Texts().regulator, edited.regulator);
        QCOMPARE(InputsOf(window->Inputs().Texts()).dump(), InputsOf(edited).dump());
        QCOMPARE(window->RecentFiles().value(0), QFileInfo(path).absoluteFilePath());
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("design.json")));
    }

    // The figures hold the design; a preset the library no longer has leaves them unnamed.
    void anUnknownPresetOpensWithoutOne() {
        Window window;
        DesignTexts texts = Edited();
        nlohmann::ordered_json document = DesignFile::Document(*ReadDesign(texts).plan);
        document["inputs"]["regulator"] = "NO-SUCH-PART";
        const QString path = window.Path(QStringLiteral("design.json"));
        Write(path, QByteArray::fromStdString(document.dump()));
        QVERIFY(!window->OpenFile(path));
        QCOMPARE(window->Inputs().Texts().regulator, std::string());
        QCOMPARE(InputsOf(window->Inputs().Texts()).dump(), InputsOf(texts).dump());
    }

    // A preset has a reference, which a plain divider has not: its name is left out.
    void aPlainDividerOpensWithoutAPreset() {
        Window window;
        DesignTexts texts;
        texts.topology = Topology::Divider;
        texts.reference = "12";
        nlohmann::ordered_json document = DesignFile::Document(*ReadDesign(texts).plan);
        document["inputs"]["regulator"] = "LM317";
        const QString path = window.Path(QStringLiteral("divider.json"));
        Write(path, QByteArray::fromStdString(document.dump()));
        QVERIFY(!window->OpenFile(path));
        QCOMPARE(window->Inputs().Texts().regulator, std::string());
        QCOMPARE(window->Inputs().Texts().topology, Topology::Divider);
        QCOMPARE(InputsOf(window->Inputs().Texts()).dump(), InputsOf(texts).dump());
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
        QVERIFY(ReadDesign(texts).plan);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QByteArray() << QString(); // no file at all
        QTest::newRow("no JSON") << QByteArray("{\"version\": 1, \"inputs\": {") << "no JSON";
        QTest::newRow("newer") << QByteArray("{\"version\": 2, \"inputs\": {}}") << "newer";
        QTest::newRow("no inputs") << QByteArray("{\"version\": 1}") << "no \"inputs\"";
        QTest::newRow("array") << QByteArray("[1, 2]") << "no JSON object";
        QTest::newRow("missing key")
            << QByteArray("{\"inputs\": {\"window\": {\"min\": 1, \"max\": 2}}}") << "\"vout\"";
        QTest::newRow("wrong type")
            << QByteArray("{\"inputs\": {\"vout\": \"five\"}}") << "\"vout\" is no number";
        const std::string unknown = [] {
            nlohmann::ordered_json document = InputsOf(DesignTexts{});
            document["inputs"]["r1_series"] = "E97";
            return document.dump();
        }();
        QTest::newRow("unknown series") << QByteArray::fromStdString(unknown) << "E97";
        const std::string threeParts = [] {
            nlohmann::ordered_json document = InputsOf(DesignTexts{});
            document["inputs"]["r1_parts"] = 3;
            return document.dump();
        }();
        QTest::newRow("a leg of three parts")
            << QByteArray::fromStdString(threeParts) << "\"r1_parts\" is 3, but a leg has 1 or 2";
        const std::string unknownJoint = [] {
            nlohmann::ordered_json document = InputsOf(DesignTexts{});
            document["inputs"]["r2_parts"] = 2;
            document["inputs"]["combine"] = "star";
            return document.dump();
        }();
        QTest::newRow("an unknown joint") << QByteArray::fromStdString(unknownJoint)
                                          << "'star', which this version does not know";
        // a plain divider's input voltage is "vin", never a regulator's "vref"
        const std::string plainWithReference = [] {
            nlohmann::ordered_json document = InputsOf(DesignTexts{});
            document["inputs"]["topology"] = "divider";
            return document.dump();
        }();
        QTest::newRow("a plain divider named by a reference")
            << QByteArray::fromStdString(plainWithReference) << "the inputs have no \"vin\"";
        const std::string unknownTopology = [] {
            nlohmann::ordered_json document = InputsOf(DesignTexts{});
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
        QVERIFY(window->Inputs().Texts() == before);
        QVERIFY(window->RecentFiles().isEmpty());
    }

    void aRefusedDesignIsNotSaved() {
        Window window;
        const QString path = window.Path(QStringLiteral("never.json"));
        DesignTexts texts;
        texts.target = "x";
        window->Inputs().SetTexts(texts);
        QVERIFY(window->SaveFile(path));
        QVERIFY(!QFile::exists(path));
    }

    void theLastDesignAndSplittersComeBack() {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.ini"));
        {
            DesignerWindow window(settings);
            window.show();
            window.Inputs().SetTexts(Edited());
            window.SearchNow();
            window.close();
        }
        DesignerWindow window(settings);
        QCOMPARE(InputsOf(window.Inputs().Texts()).dump(), InputsOf(Edited()).dump());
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
