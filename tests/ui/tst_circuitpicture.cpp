// The circuit picture must look the same whatever the user's locale: fontconfig picks the
// fallback for a face it cannot find by the locale's language, so a Chinese locale would draw
// the Latin labels in a Chinese face. The picture is drawn by a child process of this test,
// started under each locale, because fontconfig reads the language once per process.
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Set in a child's environment: the file the child draws the picture into.
const char *const RenderInto = "RESIVO_CIRCUIT_PICTURE_INTO";
const QString Picture = QStringLiteral(":/circuit.svg");
// Twice the picture's natural size, so that a face of another width or weight moves pixels.
constexpr int Scale = 2;

// Qt's and fontconfig's language both come from these, the first one set winning.
const char *const LocaleVariables[] = {"FC_LANG",     "LC_ALL",   "LC_CTYPE",
                                       "LC_MESSAGES", "LANGUAGE", "LANG"};

int DrawPictureInto(const QString &path) {
    QSvgRenderer renderer(Picture);
    if (!renderer.isValid()) {
        return 1;
    }
    QImage image(renderer.defaultSize() * Scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.save(path, "PNG") ? 0 : 1;
}

} // namespace

class TestCircuitPicture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir directory;

    QImage DrawnUnder(const QString &locale) {
        const QString path = directory.filePath(locale + QStringLiteral(".png"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : LocaleVariables) {
            environment.remove(QString::fromLatin1(variable));
        }
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QString::fromLatin1(RenderInto), path);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            return {};
        }
        return QImage(path);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(directory.isValid()); }

    void looksTheSameInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Chinese, China") << "zh_CN.UTF-8";
        QTest::newRow("Chinese, Taiwan") << "zh_TW.UTF-8";
        QTest::newRow("Japanese") << "ja_JP.UTF-8";
        QTest::newRow("C") << "C.UTF-8";
    }
    void looksTheSameInEveryLocale() {
        QFETCH(QString, locale);
        const QImage english = DrawnUnder(QStringLiteral("en_US.UTF-8"));
        QVERIFY(!english.isNull());
        const QImage other = DrawnUnder(locale);
        QVERIFY(!other.isNull());
        QCOMPARE(other, english);
    }

    // A list of families is read as one name that no machine has; each text names one face,
    // and one that the program's fonts bring.
    void everyTextNamesOneFaceThatIsThere() {
        QFile file(Picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
        int texts = 0;
        for (const QRegularExpressionMatch &match : family.globalMatch(svg)) {
            const QString name = match.captured(1);
            QVERIFY2(!name.contains(QLatin1Char(',')), qPrintable(name));
            QVERIFY2(QFontDatabase::hasFamily(name), qPrintable(name));
            ++texts;
        }
        QCOMPARE(texts, 5);
    }
};

int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);
    if (const QString into = qEnvironmentVariable(RenderInto); !into.isEmpty()) {
        return DrawPictureInto(into);
    }
    TestCircuitPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_circuitpicture.moc"
