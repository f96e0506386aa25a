#pragma once

#include <QObject>
#include <QTimer>

class QPlainTextEdit;
class QString;

namespace resivo {

// Puts the listing's lines into the memo's document as they arrive but paints the memo only at
// display rate: a repaint for every line would cost far more than handing the line over.
class ListingView : public QObject {
    Q_OBJECT
public:
    explicit ListingView(QPlainTextEdit *memo);

    void Begin();
    void Append(const QString &line);
    // Shows every line appended so far and paints normally again.
    void End();

private:
    void ShowFrame();
    void ScrollToLastLine();

    QPlainTextEdit *memo_;
    QTimer frameTimer_;
};

} // namespace resivo
