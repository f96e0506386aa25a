#include "designer/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace resivo {

Translations::~Translations() {
    Remove();
}

void Translations::Remove() {
    if (ownInstalled_) {
        QCoreApplication::removeTranslator(&own_);
    }
    if (qtInstalled_) {
        QCoreApplication::removeTranslator(&qt_);
    }
    ownInstalled_ = false;
    qtInstalled_ = false;
}

// Both searches follow the locale's languages in order of preference, so "zh_TW" falls back
// to "zh" and an English locale finds none: the source texts are English.
bool Translations::Install(const QLocale &locale) {
    Remove();
    ownInstalled_ = own_.load(locale, QStringLiteral("resivo-designer"), QStringLiteral("_"),
                              QStringLiteral(":/translations"));
    if (ownInstalled_) {
        QCoreApplication::installTranslator(&own_);
    }
    qtInstalled_ = qt_.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtInstalled_) {
        QCoreApplication::installTranslator(&qt_);
    }
    return ownInstalled_;
}

} // namespace resivo
