#pragma once

#include <QChar>
#include <QString>

class QEvent;
class QKeyEvent;
class QObject;

namespace resivo {

// What the user's input means to the main window's fields: the characters a key press types,
// typing one into a field, and which events are input at all.
class UserInput {
public:
    static QString TypedCharacters(const QKeyEvent &event);
    // Types one character as the field's own key handling would; Backspace deletes.
    static void TypeInto(QObject *field, QChar key);
    static bool IsUserInput(const QEvent &event);
    static bool IsDisabledWidget(const QObject *object);
};

} // namespace resivo
