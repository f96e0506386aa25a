// The Chinese catalogue is complete: every text of the designer's sources has a finished
// translation, none is left unfinished or empty, and a Chinese locale loads it.
#include "designer/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

namespace {

struct Entry {
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one
    bool plural = false;
};

using Catalogue = std::map<std::pair<QString, QString>, Entry>;

Catalogue Read(const QString &path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                catalogue[{context, source}] = entry;
            }
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            source.clear();
            entry = Entry{};
            entry.plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!entry.plural) {
                entry.translation = xml.readElementText();
            }
        } else if (xml.name() == QLatin1String("numerusform")) {
            entry.translation += xml.readElementText();
        }
    }
    return catalogue;
}

} // namespace

class TestDesignerTranslation : public QObject {
    Q_OBJECT

private slots:
    void nothingUnfinished() {
        const Catalogue catalogue = Read(QStringLiteral(RESIVO_DESIGNER_TS));
        QVERIFY(catalogue.size() > 100);
        for (const auto &[key, entry] : catalogue) {
            const QString where = key.first + QStringLiteral(": ") + key.second;
            QVERIFY2(entry.type.isEmpty(), qPrintable(where + QStringLiteral(" is ") + entry.type));
            QVERIFY2(!entry.translation.isEmpty(), qPrintable(where + QStringLiteral(" is empty")));
        }
    }

    void everySourceTextIsInTheCatalogue() {
        if (QStringLiteral(RESIVO_LUPDATE).isEmpty()) {
            QSKIP("lupdate is not installed");
        }
        QTemporaryDir dir;
        const QString scanned = dir.filePath(QStringLiteral("scanned.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(RESIVO_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-I"),
                       QStringLiteral(RESIVO_PROJECT_ROOT), QStringLiteral(RESIVO_DESIGNER_SOURCES),
                       QStringLiteral("-ts"), scanned});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const Catalogue sources = Read(scanned);
        const Catalogue catalogue = Read(QStringLiteral(RESIVO_DESIGNER_TS));
        QVERIFY(sources.size() > 100);
        for (const auto &[key, entry] : sources) {
            const auto found = catalogue.find(key);
            QVERIFY2(found != catalogue.end(), qPrintable(QStringLiteral("missing: ") + key.first +
                                                          QStringLiteral(": ") + key.second));
        }
    }

    void aChineseLocaleLoadsIt() {
        resivo::Translations translations;
        QVERIFY(translations.Install(QLocale(QLocale::Chinese, QLocale::China)));
        QCOMPARE(QCoreApplication::translate("resivo::InputsPanel", "&Reference"),
                 QStringLiteral("参考电压(&R)"));
        QVERIFY(!translations.Install(QLocale(QLocale::English, QLocale::UnitedStates)));
        QCOMPARE(QCoreApplication::translate("resivo::InputsPanel", "&Reference"),
                 QStringLiteral("&Reference"));
    }
};

QTEST_GUILESS_MAIN(TestDesignerTranslation)
#include "tst_designer_translation.moc"
