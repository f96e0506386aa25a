#pragma once

class QWidget;

namespace resivo {

// The stops that Tab and Shift+Tab walk through in a window: its focus chain, less what is
// disabled, hidden or takes no Tab focus. A group of exclusive radio buttons (those with one
// parent) is one stop, entered at its checked button, left whichever of its buttons has the
// focus; the arrow keys move the choice inside it.
class FocusRing {
public:
    explicit FocusRing(const QWidget &window);

    // The stop after from, or before it; nullptr when the ring holds no other stop.
    [[nodiscard]] QWidget *Next(QWidget *from, bool forward) const;
    [[nodiscard]] bool IsStop(const QWidget *widget) const;

private:
    const QWidget &window_;
};

} // namespace resivo
