#pragma once

class QColor;
class QFont;
class QLabel;
class QWidget;

namespace resivo {

// Fonts and colours as the main window gives them to its components.
class Looks {
public:
    static QFont PlainFont(const char *family, int points);
    static QFont BoldFont(const char *family, int points);
    // Labels follow their font: a new font resizes them to their text again.
    static void SetLabelFont(QLabel *label, const QFont &font);
    // The background of a form, panel or label.
    static void SetFaceColor(QWidget *widget, const QColor &color);
    // The background of an edit field, memo or drop-down list.
    static void SetFieldColor(QWidget *field, const QColor &color);
};

} // namespace resivo
