#include "designer/DesignerWindow.h"
#include "designer/Translations.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Resivo"));
    QApplication::setApplicationName(QStringLiteral("resivo-designer"));
    QApplication::setOrganizationDomain(QStringLiteral(RESIVO_ORGANIZATION_DOMAIN));
    QApplication::setDesktopFileName(QStringLiteral(RESIVO_DESIGNER_APP_ID));
    resivo::Translations translations;
    translations.Install(QLocale::system());
    resivo::DesignerWindow window;
    window.show();
    if (argc > 1) {
        if (const auto error = window.OpenFile(QString::fromLocal8Bit(argv[1]))) {
            QMessageBox::warning(&window, resivo::DesignerWindow::tr("Open a design"), *error);
        }
    }
    return QApplication::exec();
}
