// The regulator preset: choosing one fills the topology, the reference and the pin current with
// the engine's figures for it, from the built-in library and from the user's own file; an edit
// afterwards wins; the list is searchable; opening a design names its preset without filling;
// the copied command names the preset and only the options an edit changed.
#include "DesignerFixture.h"

#include "designer/CommandLine.h"
#include "designer/RegulatorPresets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include <algorithm>

using namespace resivo;
using designer_test::Window;

namespace {

QComboBox &PresetBox(Window &window) {
    return *qobject_cast<QComboBox *>(window->Inputs().FieldWidget(Field::Regulator));
}

// Chooses as a user does: by the list's index, which the completer sets too.
void Choose(Window &window, const QString &name) {
    QComboBox &box = PresetBox(window);
    box.setCurrentIndex(box.findData(name));
}

bool Has(const std::vector<std::string> &arguments, const char *option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

} // namespace

class TestDesignerPreset : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    // A name typed and confirmed with Enter chooses its preset whatever its case; a name of no
    // preset gives way to the preset in effect, whose figures the fields still hold.
    void aTypedNameSettlesOnAPreset() {
        Window window;
        QComboBox &box = PresetBox(window);
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("lm317"));
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(window->Inputs().Texts().regulator, std::string("LM317"));
        const DesignTexts filled = window->Inputs().Texts();
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("LM999"));
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(box.currentText(), QStringLiteral("LM317"));
        QCOMPARE(window->Inputs().Texts(), filled);
    }

    // The user's own file, where resivo-cli looks for it too; read before the first window.
    void initTestCase() {
        QVERIFY(designer_test::PlaceUserRegulators(config_));
        QVERIFY(RegulatorPresets::Shared().Problem().empty());
    }

    void choosingFillsTheFigures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("built-in adjust") << QStringLiteral("LM317");
        QTest::newRow("built-in reference") << QStringLiteral("TL431A");
        QTest::newRow("user's own, pin current both ways") << QStringLiteral("MY-BUCK");
    }
    void choosingFillsTheFigures() {
        QFETCH(QString, name);
        Window window;
        const Regulator *preset = RegulatorPresets::Shared().Find(name.toStdString());
        QVERIFY(preset != nullptr);
        Choose(window, name);
        const DesignTexts texts = window->Inputs().Texts();
        QCOMPARE(texts.regulator, preset->name);
        const DesignReading reading = ReadDesign(texts);
        QVERIFY(reading.plan.has_value());
        const DividerConditions &read = reading.plan->search.conditions;
        const DividerConditions expected = ConditionsOf(*preset);
        QCOMPARE(read.topology, expected.topology);
        QCOMPARE(read.vref, expected.vref);
        QCOMPARE(read.vrefRange.min, expected.vrefRange.min);
        QCOMPARE(read.vrefRange.max, expected.vrefRange.max);
        QCOMPARE(read.ipin, expected.ipin);
        QCOMPARE(read.ipinRange.min, expected.ipinRange.min);
        QCOMPARE(read.ipinRange.max, expected.ipinRange.max);
        // every other input as it was
        DesignTexts others = texts;
        others.regulator.clear();
        DesignTexts defaults;
        RegulatorPresets::Fill(*preset, defaults);
        defaults.regulator.clear();
        QCOMPARE(others, defaults);
        // the unedited preset goes on the command line by its name alone
        const std::vector<std::string> arguments = CommandLine::Arguments(texts);
        QVERIFY(Has(arguments, "--regulator"));
        for (const char *option : {"--vref", "--vref-min", "--vref-tol", "--ipin", "--topology"}) {
            QVERIFY2(!Has(arguments, option), option);
        }
    }

    void anEditAfterwardsWins_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        QTest::newRow("reference") << int(Field::Reference) << QStringLiteral("1.26") << "--vref";
        QTest::newRow("reference lowest")
            << int(Field::ReferenceMin) << QStringLiteral("1.22") << "--vref-min";
        QTest::newRow("pin current") << int(Field::PinCurrent) << QStringLiteral("60u") << "--ipin";
        QTest::newRow("pin current highest")
            << int(Field::PinCurrentMax) << QStringLiteral("120u") << "--ipin-max";
    }
    void anEditAfterwardsWins() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, option);
        Window window;
        Choose(window, QStringLiteral("LM317"));
        auto *edit = qobject_cast<QLineEdit *>(window->Inputs().FieldWidget(Field(field)));
        QVERIFY(edit != nullptr);
        edit->clear();
        QTest::keyClicks(edit, text);
        const DesignTexts texts = window->Inputs().Texts();
        QCOMPARE(texts.regulator, std::string("LM317"));
        QCOMPARE(texts.topology, Topology::Adjust);
        QCOMPARE(edit->text(), text);
        QVERIFY(ReadDesign(texts).plan.has_value());
        QVERIFY(Has(CommandLine::Arguments(texts), qPrintable(option)));
        // choosing the preset again fills its figures again
        Choose(window, QString());
        Choose(window, QStringLiteral("LM317"));
        QVERIFY(edit->text() != text);
    }

    // resivo-cli takes no --regulator with --topology divider: a preset has a reference.
    void thePlainDividerLeavesThePreset() {
        Window window;
        Choose(window, QStringLiteral("LM317"));
        auto *topology = qobject_cast<QComboBox *>(window->Inputs().FieldWidget(Field::Topology));
        topology->setCurrentIndex(topology->findData(static_cast<int>(Topology::Divider)));
        DesignTexts texts = window->Inputs().Texts();
        QCOMPARE(texts.regulator, std::string());
        QCOMPARE(texts.topology, Topology::Divider);
        QVERIFY(ReadDesign(texts).plan.has_value());
        QVERIFY(!Has(CommandLine::Arguments(texts), "--regulator"));
        // choosing a preset again sets its own topology
        Choose(window, QStringLiteral("LM317"));
        texts = window->Inputs().Texts();
        QCOMPARE(texts.regulator, std::string("LM317"));
        QCOMPARE(texts.topology, Topology::Adjust);
    }

    void openingNamesThePresetWithoutFilling() {
        Window window;
        DesignTexts texts;
        texts.regulator = "LM317";
        texts.reference = "1.26";
        window->Inputs().SetTexts(texts);
        QCOMPARE(window->Inputs().Texts(), texts);
        QCOMPARE(PresetBox(window).currentData().toString(), QStringLiteral("LM317"));
    }

    void theListIsSearchable_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("inside a name") << QStringLiteral("431") << QStringLiteral("TL431A");
        QTest::newRow("any letter case") << QStringLiteral("lm31") << QStringLiteral("LM317");
        QTest::newRow("the user's own") << QStringLiteral("buck") << QStringLiteral("MY-BUCK");
    }
    void theListIsSearchable() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Window window;
        QCompleter *completer = PresetBox(window).completer();
        completer->setCompletionPrefix(typed);
        QStringList names;
        for (int row = 0; completer->setCurrentRow(row); ++row) {
            names << completer->currentCompletion();
        }
        QVERIFY2(names.contains(found), qPrintable(names.join(QLatin1Char(' '))));
        for (const QString &name : names) {
            QVERIFY2(name.contains(typed, Qt::CaseInsensitive), qPrintable(name));
        }
    }
};

QTEST_MAIN(TestDesignerPreset)
#include "tst_designer_preset.moc"
