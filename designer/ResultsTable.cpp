#include "designer/ResultsTable.h"

#include "designer/ValueFormat.h"
#include "records/LegFigures.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace resivo {

ResultsTable::ResultsTable(ResultsModel &model, QWidget *parent)
    : QTableView(parent)
    , model_(model)
    , proxy_(new QSortFilterProxyModel(this)) {
    setObjectName(QStringLiteral("resultsTable"));
    proxy_->setSourceModel(&model_);
    proxy_->setSortRole(ResultsModel::SortRole);
    setModel(proxy_);
    setSortingEnabled(true);
    sortByColumn(-1, Qt::AscendingOrder); // the engine's ranking until a header is clicked
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // the arrows move within the table; Tab leaves it for the next pane, as from any control
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                              12);
    setAccessibleName(tr("Results"));
    setAccessibleDescription(
        tr("Every accepted pair; Ctrl+C copies the selected rows, the context menu has more"));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                emit CurrentRecordChanged(current.isValid() ? proxy_->mapToSource(current).row()
                                                            : -1);
            });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        // the parts' texts vary in length from search to search: each is read whole
        resizeColumnToContents(ResultsModel::R1Parts);
        resizeColumnToContents(ResultsModel::R2Parts);
        if (model_.rowCount() > 0) {
            SelectRow(proxy_->mapToSource(proxy_->index(0, 0)).row());
        } else {
            emit CurrentRecordChanged(-1);
        }
    });
}

std::vector<int> ResultsTable::SelectedRows() const {
    std::vector<int> shown;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        shown.push_back(index.row());
    }
    std::sort(shown.begin(), shown.end());
    std::vector<int> rows;
    rows.reserve(shown.size());
    for (const int row : shown) {
        rows.push_back(proxy_->mapToSource(proxy_->index(row, 0)).row());
    }
    return rows;
}

int ResultsTable::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

void ResultsTable::SelectRow(int modelRow) {
    const QModelIndex index = proxy_->mapFromSource(model_.index(modelRow, 0));
    if (!index.isValid()) {
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

// Every column the table shows: numbers in the heading's unit, as the shortest text that reads
// back, so a spreadsheet takes them as numbers in any locale's paste; the parts as their text.
QString ResultsTable::TabSeparated(const std::vector<int> &rows) const {
    QStringList lines;
    QStringList headings;
    for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
        headings << ResultsModel::Heading(column);
    }
    lines << headings.join(QLatin1Char('\t'));
    for (const int row : rows) {
        const DesignRecord &record = model_.Records()[static_cast<std::size_t>(row)];
        QStringList cells;
        for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
            cells << model_.CopiedText(record, column);
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ResultsTable::RkmPairs(const std::vector<int> &rows) const {
    QStringList lines;
    for (const int row : rows) {
        const DesignRecord &record = model_.Records()[static_cast<std::size_t>(row)];
        // a leg of two parts as its resistors, the records' "4K7+150R"
        const auto rkm = [](const LegParts &parts, double nominal) {
            return PartCount(parts) < 2 ? ValueFormat::Rkm(nominal)
                                        : QString::fromStdString(PartsText(parts, nominal));
        };
        lines << rkm(record.r1Parts, record.r1) + QStringLiteral(", ") +
                     rkm(record.r2Parts, record.r2);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultsTable::CopySelection() {
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) {
        QApplication::clipboard()->setText(TabSeparated(rows));
    }
}

void ResultsTable::CopyRkm() {
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) {
        QApplication::clipboard()->setText(RkmPairs(rows));
    }
}

void ResultsTable::keyPressEvent(QKeyEvent *event) {
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    // Ctrl+Tab leaves a control as Tab does, where a control might keep Tab to itself
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier) != 0) {
        focusNextPrevChild(event->key() == Qt::Key_Tab &&
                           (event->modifiers() & Qt::ShiftModifier) == 0);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsTable::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    const bool any = !SelectedRows().empty();
    QAction *copy = menu.addAction(tr("&Copy rows"), this, &ResultsTable::CopySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(any);
    menu.addAction(tr("Copy as C&SV"), this, [this] { emit CopyCsvRequested(SelectedRows()); })
        ->setEnabled(any);
    menu.addAction(tr("Copy \"R1, R2\" as &RKM"), this, &ResultsTable::CopyRkm)->setEnabled(any);
    menu.addSeparator();
    menu.addAction(tr("Copy the resivo-cli co&mmand"), this,
                   [this] { emit CopyCommandRequested(); });
    menu.exec(event->globalPos());
}

} // namespace resivo
