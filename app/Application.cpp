#include "app/Application.h"

#include "ui/FontSubstitutes.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QIcon>
#include <QMessageBox>

namespace resivo {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Resivo"));
    setApplicationVersion(QStringLiteral("1.3.0.0"));
    setOrganizationDomain(QStringLiteral("example.org"));
    setDesktopFileName(QStringLiteral("org.example.Resivo"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
    FontSubstitutes::Install();
}

Application::~Application() {
    DestroyForms();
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

void Application::ShowException(const std::exception &error) {
    ShowException(QString::fromUtf8(error.what()));
}

void Application::ShowException(const QString &message) {
    QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace resivo
