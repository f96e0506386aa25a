#pragma once

#include <QObject>

class QWidget;

namespace resivo {

// Keeps chosen children of a window covering its whole client area while they are aligned, the
// way a memo that "fills the client area" follows every resize of its window.
class ClientAlignment : public QObject {
    Q_OBJECT
public:
    explicit ClientAlignment(QWidget *window);

    void SetFillsClient(QWidget *child, bool fills);
    [[nodiscard]] bool FillsClient(const QWidget *child) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FitAlignedChildren();

    QWidget *window_;
};

} // namespace resivo
