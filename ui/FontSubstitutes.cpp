#include "ui/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

#include <array>

namespace resivo {

namespace {

struct Substitution {
    const char *requested;
    std::array<const char *, 4> substitutes;
};

// Song/Ming faces for the Chinese names, metric-compatible Liberation faces for the Latin ones,
// URW's Palatino clone first for Palatino. Windows and macOS have the originals (or their own
// aliases), so the list only matters where the requested face is missing.
constexpr std::array<Substitution, 6> SubstitutionTable{{
    {"宋体", {"SimSun", "AR PL UMing CN", "Noto Serif CJK SC", "Songti SC"}},
    {"PMingLiU", {"AR PL UMing TW", "AR PL UMing CN", "Noto Serif CJK TC", "Songti TC"}},
    {"MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Helvetica"}},
    {"MS Serif", {"Liberation Serif", "Times New Roman", "Nimbus Roman", "Times"}},
    {"Times New Roman", {"Liberation Serif", "Nimbus Roman", "Times", "DejaVu Serif"}},
    {"Palatino Linotype", {"P052", "TeX Gyre Pagella", "URW Palladio L", "Palatino"}},
}};

} // namespace

void FontSubstitutes::Install() {
    for (const Substitution &entry : SubstitutionTable) {
        QStringList substitutes;
        for (const char *name : entry.substitutes) {
            substitutes << QString::fromUtf8(name);
        }
        QFont::insertSubstitutions(QString::fromUtf8(entry.requested), substitutes);
    }
}

} // namespace resivo
