#include "ui/ReferenceText.h"

#include <QStringList>
#include <QTest>

#include <cmath>

using resivo::StandardResistanceReferenceText;

namespace {

constexpr int LineCount = 130;
constexpr int FirstE24Row = 6;
constexpr int LastE24Row = 29;
constexpr int FirstE96Row = 34;
constexpr int LastE96Row = 129;
const QList<int> EmptyLines{3, 30, 31, 130};

// Lines are numbered from 1, as a reader counts them.
QString Line(int number) {
    return StandardResistanceReferenceText().split(u'\n').at(number - 1);
}

QStringList Fields(int lineNumber) {
    return Line(lineNumber).split(u'\t');
}

bool IsE24Row(int number) {
    return number >= FirstE24Row && number <= LastE24Row;
}
bool IsE96Row(int number) {
    return number >= FirstE96Row && number <= LastE96Row;
}

// "1.0K" -> 10000 tenths of an ohm; whole tenths keep the comparison exact.
qint64 TenthsOfOhm(const QString &valueText) {
    double multiplier = 1.0;
    QString number = valueText;
    if (number.endsWith(u'K')) {
        multiplier = 1e3;
        number.chop(1);
    } else if (number.endsWith(u'M')) {
        multiplier = 1e6;
        number.chop(1);
    }
    bool ok = false;
    const double ohms = number.toDouble(&ok) * multiplier;
    return ok ? std::llround(ohms * 10.0) : -1;
}

// Three-character chip code: "1R0" is 1.0 ohm, "472" is 47 followed by two zeros.
qint64 TenthsOfOhmFromThreeCharacterCode(const QString &code) {
    if (code.size() != 3 || !code[0].isDigit() || !code[2].isDigit()) {
        return -1;
    }
    if (code[1] == u'R') {
        return code[0].digitValue() * 10 + code[2].digitValue();
    }
    if (!code[1].isDigit()) {
        return -1;
    }
    qint64 tenths = code.left(2).toLongLong() * 10;
    for (int zeros = code[2].digitValue(); zeros > 0; --zeros) {
        tenths *= 10;
    }
    return tenths;
}

} // namespace

class TestReferenceText : public QObject {
    Q_OBJECT

private slots:
    void hasItsLineCount();
    void emptyLines_data();
    void emptyLines();
    void fixedLines_data();
    void fixedLines();
    void fieldLayout();
    void spelledOutRows_data();
    void spelledOutRows();
    void e24CodesMarkTheirValues();
    void e96CodesNumberTheSeriesAndDecades();
    void seriesAscend();
};

void TestReferenceText::hasItsLineCount() {
    QCOMPARE(StandardResistanceReferenceText().split(u'\n').size(), LineCount);
    QVERIFY(!StandardResistanceReferenceText().contains(u'\r'));
}

void TestReferenceText::emptyLines_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("empty");
    for (int number = 1; number <= LineCount; ++number) {
        QTest::addRow("line %d", number) << number << EmptyLines.contains(number);
    }
}

void TestReferenceText::emptyLines() {
    QFETCH(int, number);
    QFETCH(bool, empty);
    QCOMPARE(Line(number).isEmpty(), empty);
}

void TestReferenceText::fixedLines_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("maker, ends with a tab")
        << 1 << QStringLiteral("RALEC\tISO-9001/ISO-14001     CHIP RESISTORS\t");
    QTest::newRow("title") << 2 << QStringLiteral("标准阻值表");
    QTest::newRow("E24 title") << 4 << QStringLiteral("E-24 (±5%) Standard Resistance Table");
    QTest::newRow("E24 heads") << 5
                               << QStringLiteral("阻值\t代码\t阻值\t代码\t阻值\t代码\t阻值\t代码\t"
                                                 "阻值\t代码\t阻值\t代码\t阻值\t代码");
    QTest::newRow("E96 title") << 32 << QStringLiteral("E-96 (±1%) Standard Resistance Table");
    QTest::newRow("E96 heads") << 33
                               << QStringLiteral(
                                      "阻值\t代码\t阻值\t代码\t阻值\t代码\t阻值\t代码\t阻值\t代码");
}

void TestReferenceText::fixedLines() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(Line(number), text);
}

// Every column has to start at a tab stop: one tab between fields, no padding spaces, no empty
// field that would shift the rest of the row by a column.
void TestReferenceText::fieldLayout() {
    const QStringList lines = StandardResistanceReferenceText().split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString &line = lines.at(number - 1);
        QVERIFY2(!line.startsWith(u' ') && !line.endsWith(u' '), qPrintable(line));
        const QStringList fields = line.split(u'\t');
        const qsizetype expectedFields = IsE24Row(number)   ? 14
                                         : IsE96Row(number) ? 10
                                         : number == 1      ? 3
                                         : number == 5      ? 14
                                         : number == 33     ? 10
                                                            : 1;
        QCOMPARE(fields.size(), expectedFields);
        for (qsizetype field = 0; field < fields.size(); ++field) {
            const bool trailingTabOfLineOne = number == 1 && field == fields.size() - 1;
            if (!trailingTabOfLineOne && !line.isEmpty()) {
                QVERIFY2(!fields.at(field).isEmpty(), qPrintable(line));
                QCOMPARE(fields.at(field).trimmed(), fields.at(field));
            }
        }
    }
}

void TestReferenceText::spelledOutRows_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("leadingFields");
    QTest::newRow("E24 1.0") << 6 << QStringList{"1",   "1R0", "10",  "100",  "100", "101",  "1.0K",
                                                 "102", "10K", "103", "100K", "104", "1.0M", "105"};
    QTest::newRow("E24 2.0") << 13 << QStringList{"2", "2R0", "20", "200", "200", "201", "2.0K"};
    QTest::newRow("E24 9.1") << 29
                             << QStringList{"9.1", "9R1", "91",  "910",  "910", "911",  "9.1K",
                                            "912", "91K", "913", "910K", "914", "9.1M", "915"};
    QTest::newRow("E96 1.00") << 34 << QStringList{"10",  "01X",   "100", "01A",  "1.00K",
                                                   "01B", "10.0K", "01C", "100K", "01D"};
    QTest::newRow("E96 1.10") << 38 << QStringList{"11",  "05X",   "110", "05A",  "1.10K",
                                                   "05B", "11.0K", "05C", "110K", "05D"};
    QTest::newRow("E96 5.23") << 103 << QStringList{"52.3", "70X",   "523", "70A",  "5.23K",
                                                    "70B",  "52.3K", "70C", "523K", "70D"};
    QTest::newRow("E96 9.09") << 126 << QStringList{"90.9", "93X",   "909", "93A",  "9.09K",
                                                    "93B",  "90.9K", "93C", "909K", "93D"};
    QTest::newRow("E96 9.76") << 129 << QStringList{"97.6", "96X",   "976", "96A",  "9.76K",
                                                    "96B",  "97.6K", "96C", "976K", "96D"};
}

void TestReferenceText::spelledOutRows() {
    QFETCH(int, number);
    QFETCH(QStringList, leadingFields);
    QCOMPARE(Fields(number).mid(0, leadingFields.size()), leadingFields);
}

// Decoding each printed code must give back the resistance its value text names, and each pair
// must be ten times the one before it.
void TestReferenceText::e24CodesMarkTheirValues() {
    for (int number = FirstE24Row; number <= LastE24Row; ++number) {
        const QStringList fields = Fields(number);
        qint64 previous = 0;
        for (qsizetype pair = 0; pair < fields.size() / 2; ++pair) {
            const QString &value = fields.at(2 * pair);
            const QString &code = fields.at(2 * pair + 1);
            const qint64 tenths = TenthsOfOhm(value);
            QVERIFY2(tenths > 0, qPrintable(value));
            QCOMPARE(TenthsOfOhmFromThreeCharacterCode(code), tenths);
            if (pair > 0) {
                QCOMPARE(tenths, previous * 10);
            }
            previous = tenths;
        }
    }
}

void TestReferenceText::e96CodesNumberTheSeriesAndDecades() {
    const QString multiplierLetters = QStringLiteral("XABCD");
    for (int number = FirstE96Row; number <= LastE96Row; ++number) {
        const QStringList fields = Fields(number);
        const QString codeNumber =
            QStringLiteral("%1").arg(number - FirstE96Row + 1, 2, 10, QLatin1Char('0'));
        qint64 previous = 0;
        for (qsizetype pair = 0; pair < fields.size() / 2; ++pair) {
            const qint64 tenths = TenthsOfOhm(fields.at(2 * pair));
            QVERIFY2(tenths > 0, qPrintable(fields.at(2 * pair)));
            QCOMPARE(fields.at(2 * pair + 1), codeNumber + multiplierLetters.at(pair));
            if (pair > 0) {
                QCOMPARE(tenths, previous * 10);
            }
            previous = tenths;
        }
    }
}

// One row a series value, in ascending order, covering one decade from 1 ohm (E24) or 10 ohm
// (E96).
void TestReferenceText::seriesAscend() {
    struct Table {
        int first;
        int last;
        qint64 decadeStartTenths;
    };
    for (const Table &table :
         {Table{FirstE24Row, LastE24Row, 10}, Table{FirstE96Row, LastE96Row, 100}}) {
        qint64 previous = table.decadeStartTenths - 1;
        for (int number = table.first; number <= table.last; ++number) {
            const qint64 tenths = TenthsOfOhm(Fields(number).at(0));
            QVERIFY2(tenths > previous, qPrintable(Line(number)));
            QVERIFY(tenths < table.decadeStartTenths * 10);
            previous = tenths;
        }
    }
}

QTEST_GUILESS_MAIN(TestReferenceText)
#include "tst_referencetext.moc"
