// Renders the README's pictures of the designer window, in English and in Chinese: run it under
// a real X server (xvfb-run) so the fonts and the style are those a user sees. Writes
// designer-en.png and designer-zh.png into the folder it is given.
#include "designer/DesignerWindow.h"
#include "designer/InputsPanel.h"
#include "designer/SelectedPanel.h"
#include "designer/Translations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The README's search: E96 from 1 kΩ to 1 MΩ for 3.3 V between 3.234 V and 3.366 V, from
// 0.8 V ± 0.5 % with a pin current of 0 to 100 nA, 0.5 % parts of 10 ppm/°C over -40 to 85 °C,
// ranked by error.
resivo::DesignTexts Design() {
    resivo::DesignTexts texts;
    texts.windowMode = resivo::RangeMode::MinMax;
    texts.windowMin = "3.234 V";
    texts.windowMax = "3.366 V";
    texts.referenceMode = resivo::RangeMode::MinMax;
    texts.reference = "800 mV";
    texts.referenceMin = "796 mV";
    texts.referenceMax = "804 mV";
    texts.pinCurrent = "50 nA";
    texts.pinCurrentMin = "0 A";
    texts.pinCurrentMax = "100 nA";
    for (resivo::LegTexts &leg : texts.legs) {
        leg = {resivo::ESeries::E96, "1 kΩ", "1 MΩ", "0.5%"};
    }
    texts.tcr = {"10", "10"};
    texts.temperatureMin = "-40";
    texts.temperatureMax = "85";
    return texts;
}

void Render(const QLocale &locale, const QString &path) {
    resivo::Translations translations;
    translations.Install(locale);
    const QTemporaryDir settings;
    resivo::DesignerWindow window(settings.filePath(QStringLiteral("settings.ini")));
    window.resize(1280, 1000);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    const std::uint64_t before = window.Generation();
    window.Inputs().SetTexts(Design());
    window.SearchNow();
    while (window.Generation() <= before || window.ShownGeneration() != window.Generation() ||
           window.Searching() || window.Selected().MonteCarloPending()) {
        QTest::qWait(50);
    }
    window.Selected().Plots().setCurrentWidget(&window.Selected().Histogram());
    QTest::qWait(500);
    window.grab().save(path);
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    Render(QLocale(QLocale::English), folder.filePath(QStringLiteral("designer-en.png")));
    Render(QLocale(QLocale::Chinese, QLocale::China),
           folder.filePath(QStringLiteral("designer-zh.png")));
    return 0;
}
