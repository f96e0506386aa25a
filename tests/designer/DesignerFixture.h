#pragma once

// What the window tests share: a window on a scratch settings file, texts of a yield search
// long enough to be under way when the test acts, and a wait for shown results.
#include "designer/DesignerWindow.h"
#include "designer/InputsPanel.h"
#include "designer/Translations.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace designer_test {

// A user's own regulators file holding MY-BUCK (0.6 V ± 1 %, a pin current either way), where
// the window and resivo-cli look for it; to be called before the first window reads the list.
inline bool PlaceUserRegulators(const QTemporaryDir &config) {
    if (!config.isValid() || !QDir(config.path()).mkpath(QStringLiteral("resivo"))) {
        return false;
    }
    QFile file(config.filePath(QStringLiteral("resivo/regulators.json")));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(R"({"regulators": [{"name": "MY-BUCK", "topology": "feedback",
        "vref": {"min": 0.594, "typ": 0.6, "max": 0.606},
        "ipin": {"min": -0.1e-6, "typ": 10e-9, "max": 0.1e-6},
        "source": {"title": "Own buck", "maker": "us", "document": "-", "revision": "-",
                   "table": "-"}}]})");
    file.close();
    return qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
}

inline resivo::DesignTexts LongYieldSearch() {
    resivo::DesignTexts texts;
    texts.legs[0] = {resivo::ESeries::E192, "100", "10M", "1%"};
    texts.legs[1] = {resivo::ESeries::E192, "100", "10M", "1%"};
    texts.windowTolerance = "1.5%";
    texts.criterion = resivo::Criterion::Yield;
    texts.minYield = "0.5";
    texts.draws = "400000";
    texts.distribution = resivo::Distribution::Normal;
    texts.ranking = resivo::Ranking::Yield;
    return texts;
}

// The plain divider's design: an input voltage across R1 + R2 instead of a regulator.
inline resivo::DesignTexts PlainDivider() {
    resivo::DesignTexts texts;
    texts.topology = resivo::Topology::Divider;
    texts.reference = "12";
    return texts;
}

class Window {
public:
    Window()
        : window_(std::make_unique<resivo::DesignerWindow>(dir_.filePath("settings.ini"))) {
        window_->show();
    }

    resivo::DesignerWindow &operator*() { return *window_; }
    resivo::DesignerWindow *operator->() { return window_.get(); }
    void Close() { window_.reset(); }
    QString Path(const QString &name) const { return dir_.filePath(name); }

    // Waits until the table shows the records of inputs searched after generation `after`.
    bool WaitForResults(std::uint64_t after = 0) {
        return QTest::qWaitFor(
            [this, after] {
                return window_->Generation() > after &&
                       window_->ShownGeneration() == window_->Generation() && !window_->Searching();
            },
            120000);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<resivo::DesignerWindow> window_;
};

// A window in English, or in Chinese with the catalogue installed as the program installs it.
class LanguageWindow {
public:
    explicit LanguageWindow(bool chinese) {
        translated_ = chinese && translations_.Install(QLocale(QLocale::Chinese, QLocale::China));
        window_ = std::make_unique<Window>();
    }

    // The Chinese catalogue was found and installed.
    bool Translated() const { return translated_; }
    bool WaitForResults() { return window_->WaitForResults(); }

    resivo::DesignerWindow &operator*() { return **window_; }
    resivo::DesignerWindow *operator->() { return &**window_; }

private:
    resivo::Translations translations_; // outlives the window made in its language
    bool translated_ = false;
    std::unique_ptr<Window> window_;
};

} // namespace designer_test
