#include "ui/Looks.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace resivo {

namespace {

// A face that holds every character of the text needs no merging. Unmerged, Qt loads it once
// for all scripts instead of once for each, and each load of a family the machine lacks asks
// fontconfig again for that family's fallbacks. Where the face lacks a character the font stays
// merged, so the character is still drawn from another face.
QFont UnmergedWhereCovering(const QFont &font, const QString &text) {
    QFont unmerged = font;
    unmerged.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(unmerged);
    const QList<uint> characters = text.toUcs4();
    const bool covered =
        std::all_of(characters.begin(), characters.end(),
                    [&metrics](uint character) { return metrics.inFontUcs4(character); });
    return covered ? unmerged : font;
}

} // namespace

QFont Looks::PlainFont(const char *family, int points) {
    return QFont(QString::fromUtf8(family), points);
}

QFont Looks::BoldFont(const char *family, int points) {
    QFont font(QString::fromUtf8(family), points);
    font.setBold(true);
    return font;
}

void Looks::SetLabelFont(QLabel *label, const QFont &font) {
    label->setFont(UnmergedWhereCovering(font, label->text()));
    label->adjustSize();
}

void Looks::SetFaceColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Fields are coloured through Base, and drop-down lists through Button too, because the default
// style paints a closed drop-down list with the button colour.
void Looks::SetFieldColor(QWidget *field, const QColor &color) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    if (qobject_cast<QComboBox *>(field) != nullptr) {
        palette.setColor(QPalette::Button, color);
    }
    field->setPalette(palette);
}

} // namespace resivo
