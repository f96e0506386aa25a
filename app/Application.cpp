#include "app/Application.h"

#include "ui/FontSubstitutes.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

namespace resivo {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Resivo"));
    setApplicationVersion(QStringLiteral("1.3.0.0"));
    // The build's identity (resivo_identity): the desktop shell matches the window to its entry.
    setOrganizationDomain(QStringLiteral(RESIVO_ORGANIZATION_DOMAIN));
    setDesktopFileName(QStringLiteral(RESIVO_APP_ID));
    setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
    FontSubstitutes::Install();
    InstallQtTranslations(QLocale::system());
}

Application::~Application() {
    DestroyForms();
}

// Qt's catalogue "qt" gathers those of its modules; the search follows the locale's languages in
// order of preference, so "zh_TW" falls back to "zh" and an English locale finds none.
bool Application::InstallQtTranslations(const QLocale &locale) {
    removeTranslator(&qtTranslations_);
    if (!qtTranslations_.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installTranslator(&qtTranslations_);
    return true;
}

// Kept apart from applicationDisplayName, which Qt would append to every window caption.
QString Application::Title() {
    return QStringLiteral("Resivo v1.3");
}

int Application::Run() {
    try {
        CreateForms();
        Form1->show();
        exec();
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(QString());
    }
    DestroyForms();
    return 0;
}

void Application::CreateForms() {
    try {
        Form1 = new TForm1();
    } catch (...) {
        Form1 = nullptr;
        throw;
    }
    try {
        Form3 = new TForm3();
    } catch (...) {
        Form3 = nullptr;
        throw;
    }
}

// The About dialog goes first, as it was created last.
void Application::DestroyForms() {
    delete Form3;
    Form3 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(QString());
    }
    return true;
}

// A message that ends in a letter or digit gets its full stop; one that already ends in
// punctuation sorting at or below "." keeps its own.
QString Application::ErrorBoxText(const QString &message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

namespace {

// Beyond this many characters a quoted text is shown shortened; a line of the box stays
// readable and the box narrower than any screen.
constexpr qsizetype QuotedTextLimit = 80;
const QChar Ellipsis(0x2026);

// Never between the two halves of a surrogate pair.
qsizetype CharacterBoundaryAtOrBefore(const QString &text, qsizetype index) {
    if (index > 0 && index < text.size() && text.at(index).isLowSurrogate()) {
        return index - 1;
    }
    return index;
}

// The field shows its line breaks as spaces; so does the box, which must not grow a line each.
QString OnOneLine(QString text) {
    for (QChar &character : text) {
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
            character == QChar::LineSeparator || character == QChar::ParagraphSeparator) {
            character = QLatin1Char(' ');
        }
    }
    return text;
}

QString ElidedInTheMiddle(const QString &text) {
    if (text.size() <= QuotedTextLimit) {
        return text;
    }
    const qsizetype headEnd = CharacterBoundaryAtOrBefore(text, QuotedTextLimit / 2);
    const qsizetype tailStart =
        CharacterBoundaryAtOrBefore(text, text.size() - (QuotedTextLimit / 2 - 1));
    return text.left(headEnd) + Ellipsis + text.mid(tailStart);
}

} // namespace

// The conversion error quotes the refused text; a message without quotes is shortened whole.
QString Application::ShownErrorBoxText(const QString &message) {
    const QString text = ErrorBoxText(message);
    const qsizetype opening = text.indexOf(QLatin1Char('\''));
    const qsizetype closing = text.lastIndexOf(QLatin1Char('\''));
    if (opening < 0 || closing <= opening) {
        return ElidedInTheMiddle(OnOneLine(text));
    }
    const QString quoted = text.mid(opening + 1, closing - opening - 1);
    return text.left(opening + 1) + ElidedInTheMiddle(OnOneLine(quoted)) + text.mid(closing);
}

void Application::ShowException(const std::exception &error) {
    ShowException(QString::fromUtf8(error.what()));
}

void Application::ShowException(const QString &message) {
    QMessageBox box(QMessageBox::Critical, Title(), ShownErrorBoxText(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The refused text is the user's own: markup in it is shown, never interpreted.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace resivo
