#include "ui/FocusRing.h"

#include <QList>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace resivo {

namespace {

// Auto-exclusive radio buttons with one parent form a group; other widgets belong to none.
const QWidget *ExclusiveGroupOf(const QWidget *widget) {
    const auto *button = qobject_cast<const QRadioButton *>(widget);
    return button != nullptr && button->autoExclusive() ? button->parentWidget() : nullptr;
}

// An exclusive radio button stands back for a checked sibling that can take the focus itself.
bool StandsBackForCheckedSibling(const QRadioButton &button) {
    const QWidget *group = ExclusiveGroupOf(&button);
    if (button.isChecked() || group == nullptr) {
        return false;
    }
    const auto siblings = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [](const QRadioButton *sibling) {
        return sibling->isChecked() && sibling->autoExclusive() && sibling->isEnabled() &&
               sibling->isVisible();
    });
}

} // namespace

FocusRing::FocusRing(const QWidget &window)
    : window_(window) {}

QWidget *FocusRing::Next(QWidget *from, bool forward) const {
    QWidget *candidate = from;
    // Tab leaves a group, whichever of its buttons has the focus.
    const QWidget *groupLeft = ExclusiveGroupOf(from);
    // The focus chain is a ring through every widget of the window; once round is enough.
    const qsizetype ringSize = window_.findChildren<QWidget *>().size() + 1;
    for (qsizetype step = 0; step < ringSize; ++step) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == from) {
            return nullptr;
        }
        const bool inGroupLeft = groupLeft != nullptr && ExclusiveGroupOf(candidate) == groupLeft;
        if (!inGroupLeft && IsStop(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Qt moves the Tab bit of a group's focus policy to whichever of its buttons last had the focus,
// checked or not, so that bit says nothing here: inside a group the checked button is the stop.
bool FocusRing::IsStop(const QWidget *widget) const {
    if (!window_.isAncestorOf(widget) || widget->focusProxy() != nullptr || !widget->isEnabled() ||
        !widget->isVisible()) {
        return false;
    }
    const auto *radioButton = qobject_cast<const QRadioButton *>(widget);
    if (radioButton != nullptr && ExclusiveGroupOf(radioButton) != nullptr) {
        return radioButton->focusPolicy() != Qt::NoFocus &&
               !StandsBackForCheckedSibling(*radioButton);
    }
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace resivo
