// Renders the README's pictures of the main window: run it under a real X server (xvfb-run) so
// the fonts and the style are those a user sees. Writes PNG files into the folder it is given.
#include "app/Application.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void Save(QWidget &window, const QDir &folder, const char *name) {
    QTest::qWait(300);
    window.grab().save(folder.filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char **argv) {
    resivo::Application application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    resivo::TForm1 form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);

    form.Button1Click(form.Button1);
    Save(form, folder, "forward-mode.png");

    form.RadioButton1->click();
    const std::pair<QLineEdit *, const char *> inputs[] = {
        {form.Edit3, "3.3"}, {form.Edit5, "3.0"}, {form.Edit8, "3.6"},
        {form.Edit4, "0.8"}, {form.Edit6, "0.8"}, {form.Edit7, "0.8"}};
    for (const auto &[field, text] : inputs) {
        field->setText(QString::fromLatin1(text));
    }
    form.Button1Click(form.Button1);
    while (!form.Memo1->isEnabled()) {
        QTest::qWait(50);
    }
    Save(form, folder, "search-mode.png");

    form.N1->trigger();
    form.resize(900, 520);
    Save(form, folder, "reference-table.png");
    return 0;
}
