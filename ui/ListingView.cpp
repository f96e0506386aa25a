#include "ui/ListingView.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace resivo {

namespace {
constexpr int FrameIntervalMs = 16;
}

ListingView::ListingView(QPlainTextEdit *memo)
    : QObject(memo)
    , memo_(memo) {
    frameTimer_.setInterval(FrameIntervalMs);
    connect(&frameTimer_, &QTimer::timeout, this, &ListingView::ShowFrame);
}

void ListingView::Begin() {
    memo_->setUpdatesEnabled(false);
    frameTimer_.start();
}

void ListingView::Append(const QString &line) {
    QTextDocument *document = memo_->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A cleared document still holds one empty block, which takes the first line.
    const bool firstLine = document->blockCount() == 1 && document->firstBlock().length() == 1;
    if (!firstLine) {
        cursor.insertBlock();
    }
    cursor.insertText(line);
}

void ListingView::End() {
    frameTimer_.stop();
    memo_->setUpdatesEnabled(true);
    ScrollToLastLine();
}

void ListingView::ShowFrame() {
    memo_->setUpdatesEnabled(true);
    ScrollToLastLine();
    memo_->repaint();
    memo_->setUpdatesEnabled(false);
}

void ListingView::ScrollToLastLine() {
    QScrollBar *bar = memo_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace resivo
