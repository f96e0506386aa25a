#include "ui/AccessibleTexts.h"

#include <QWidget>

namespace resivo {

void AccessibleTexts::Apply(QWidget &window, std::span<const AccessibleText> texts) {
    for (const AccessibleText &text : texts) {
        auto *component = window.findChild<QWidget *>(QString::fromLatin1(text.objectName));
        if (component == nullptr) {
            continue;
        }
        component->setAccessibleName(QString::fromUtf8(text.name));
        component->setAccessibleDescription(QString::fromUtf8(text.description));
    }
}

} // namespace resivo
