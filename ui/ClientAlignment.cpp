#include "ui/ClientAlignment.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace resivo {

namespace {
// Kept on the child itself so the alignment travels with the widget it describes.
constexpr const char *FillsClientProperty = "resivoFillsClient";
} // namespace

ClientAlignment::ClientAlignment(QWidget *window)
    : QObject(window)
    , window_(window) {
    window_->installEventFilter(this);
}

void ClientAlignment::SetFillsClient(QWidget *child, bool fills) {
    child->setProperty(FillsClientProperty, fills);
    if (fills) {
        child->setGeometry(window_->rect());
    }
}

bool ClientAlignment::FillsClient(const QWidget *child) const {
    return child->property(FillsClientProperty).toBool();
}

bool ClientAlignment::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        FitAlignedChildren();
    }
    return QObject::eventFilter(watched, event);
}

void ClientAlignment::FitAlignedChildren() {
    for (QWidget *child : window_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (FillsClient(child)) {
            child->setGeometry(window_->rect());
        }
    }
}

} // namespace resivo
