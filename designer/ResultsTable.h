#pragma once

#include "designer/ResultsModel.h"

#include <QTableView>

#include <vector>

class QSortFilterProxyModel;

namespace resivo {

// The results table: sorted by a header click, keyboard-navigable (the arrows within it, Tab and
// Ctrl+Tab out of it), Ctrl+C copies the selected rows as tab-separated text with a header, and
// its context menu copies CSV, the pairs as RKM texts and the equivalent resivo-cli command.
class ResultsTable : public QTableView {
    Q_OBJECT
public:
    explicit ResultsTable(ResultsModel &model, QWidget *parent = nullptr);

    // The model's rows selected, in the order shown.
    std::vector<int> SelectedRows() const;
    // The model row the current index shows, or -1.
    int CurrentRow() const;
    void SelectRow(int modelRow);

    // The copied texts for model rows.
    QString TabSeparated(const std::vector<int> &rows) const;
    QString RkmPairs(const std::vector<int> &rows) const;

signals:
    void CurrentRecordChanged(int modelRow);
    void CopyCsvRequested(const std::vector<int> &rows);
    void CopyCommandRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void CopySelection();
    void CopyRkm();

    ResultsModel &model_;
    QSortFilterProxyModel *proxy_;
};

} // namespace resivo
