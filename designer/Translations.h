#pragma once

#include <QTranslator>

class QLocale;

namespace resivo {

// The designer's own texts and Qt's in the language of a locale: Simplified Chinese for a
// Chinese locale, English (the source texts) otherwise.
class Translations {
public:
    Translations() = default;
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;
    ~Translations();

    // Replaces what an earlier call installed. Tells whether the designer's own catalogue
    // was found for the locale.
    bool Install(const QLocale &locale);

private:
    void Remove();

    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

} // namespace resivo
