#include "ui/ReferenceText.h"

#include <QStringList>

#include <array>

namespace resivo {

namespace {

// IEC 60063 E24, each value written as its two significant digits (1.0 ... 9.1).
constexpr std::array<int, 24> E24Digits{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                        33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// IEC 60063 E96, each value written as its three significant digits (1.00 ... 9.76); a value's
// position in this table is its EIA-96 code number.
constexpr std::array<int, 96> E96Digits{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// EIA-96 multiplier letters for the five decades a row covers, from x0.1 (10 ohm) to x1000.
constexpr std::array<QChar, 5> EiaMultiplierLetters{u'X', u'A', u'B', u'C', u'D'};

constexpr int PairsPerE24Row = 7; // one pair a decade, 1 ohm to 1 megohm
constexpr int PairsPerE96Row = static_cast<int>(EiaMultiplierLetters.size());

constexpr QChar FieldSeparator = u'\t';

QString ColumnHeads(int pairCount) {
    QStringList heads;
    for (int pair = 0; pair < pairCount; ++pair) {
        heads << QStringLiteral("阻值") << QStringLiteral("代码");
    }
    return heads.join(FieldSeparator);
}

// m.n ohm to m.n megohm. The three-character code is the two significant digits followed by the
// count of zeros after them; below 10 ohm an R takes the decimal point's place.
QString E24Row(int digits) {
    const QString mn = QString::number(digits);
    const QString m = mn.left(1);
    const QChar n = mn.back();
    const QString withDecimal = m + u'.' + n;
    const QString firstColumn = (n == u'0') ? m : withDecimal;

    const std::array<QString, PairsPerE24Row> values{
        firstColumn,               // m.n ohm
        mn,                        // mn ohm
        mn + u'0',                 // mn0 ohm
        withDecimal + u'K',        // m.n kilohm
        mn + u'K',                 // mn kilohm
        mn + QStringLiteral("0K"), // mn0 kilohm
        withDecimal + u'M',        // m.n megohm
    };
    QStringList fields{values.front(), m + u'R' + n};
    for (int pair = 1; pair < PairsPerE24Row; ++pair) {
        const int zerosAfterDigits = pair - 1;
        fields << values[pair] << mn + QString::number(zerosAfterDigits);
    }
    return fields.join(FieldSeparator);
}

// ab.c ohm to abc kilohm. Every code of the row is the value's EIA-96 number with the letter of
// the decade's multiplier.
QString E96Row(int digits, int codeNumber) {
    const QString abc = QString::number(digits);
    const QString a = abc.left(1);
    const QString ab = abc.left(2);
    const QString bc = abc.right(2);
    const QChar c = abc.back();
    const QString tensWithDecimal = ab + u'.' + c;
    const QString firstColumn = (c == u'0') ? ab : tensWithDecimal;
    const QString code = QStringLiteral("%1").arg(codeNumber, 2, 10, QLatin1Char('0'));

    const std::array<QString, PairsPerE96Row> values{
        firstColumn,            // ab.c ohm
        abc,                    // abc ohm
        a + u'.' + bc + u'K',   // a.bc kilohm
        tensWithDecimal + u'K', // ab.c kilohm
        abc + u'K',             // abc kilohm
    };
    QStringList fields;
    for (int pair = 0; pair < PairsPerE96Row; ++pair) {
        fields << values[pair] << code + EiaMultiplierLetters[pair];
    }
    return fields.join(FieldSeparator);
}

} // namespace

QString StandardResistanceReferenceText() {
    QStringList lines;
    lines << QStringLiteral("RALEC\tISO-9001/ISO-14001     CHIP RESISTORS\t")
          << QStringLiteral("标准阻值表") << QString();

    lines << QStringLiteral("E-24 (±5%) Standard Resistance Table") << ColumnHeads(PairsPerE24Row);
    for (int digits : E24Digits) {
        lines << E24Row(digits);
    }
    lines << QString() << QString();

    lines << QStringLiteral("E-96 (±1%) Standard Resistance Table") << ColumnHeads(PairsPerE96Row);
    for (std::size_t index = 0; index < E96Digits.size(); ++index) {
        lines << E96Row(E96Digits[index], static_cast<int>(index) + 1);
    }
    lines << QString();

    return lines.join(u'\n');
}

} // namespace resivo
