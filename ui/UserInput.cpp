#include "ui/UserInput.h"

#include "ui/KeystrokeFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace resivo {

// The characters a key press types, as the key-press handlers see them: Ctrl with a letter types
// the matching control character (Ctrl+C is 3, Ctrl+V 22), Backspace types 8. Tab moves the
// focus before any field sees it, and keys without a character type nothing. Delete is an
// editing key like the arrows, although X11 gives it the text DEL (127).
QString UserInput::TypedCharacters(const QKeyEvent &event) {
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) {
        return {};
    }
    if (key == Qt::Key_Backspace) {
        return QString(QChar(KeystrokeFilter::Backspace));
    }
    if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QString(QChar(key - Qt::Key_A + 1));
    }
    return event.text();
}

void UserInput::TypeInto(QObject *field, QChar key) {
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (edit == nullptr) {
        return;
    }
    if (key.unicode() == KeystrokeFilter::Backspace) {
        edit->backspace();
    } else {
        edit->insert(QString(key));
    }
}

// The events by which the user types, clicks or points. Qt drops most of them at a disabled
// widget, but only after the event filters have seen them.
bool UserInput::IsUserInput(const QEvent &event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

bool UserInput::IsDisabledWidget(const QObject *object) {
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget != nullptr && !widget->isEnabled();
}

} // namespace resivo
