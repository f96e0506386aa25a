#include "designer/ColumnChooser.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>

namespace resivo {

ColumnChooser::ColumnChooser(QHeaderView &header, QSettings &settings, QString settingsKey,
                             ColumnKey key, QObject *parent)
    : QObject(parent)
    , header_(header)
    , settings_(settings)
    , settingsKey_(std::move(settingsKey))
    , key_(std::move(key))
    , menu_(new QMenu(tr("Colu&mns"), header.parentWidget())) {
    menu_->setObjectName(QStringLiteral("columnsMenu"));
    connect(menu_, &QMenu::aboutToShow, this, [this] { Fill(*menu_); });
    header_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&header_, &QHeaderView::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(&header_);
        Fill(menu);
        menu.exec(header_.viewport()->mapToGlobal(at));
    });
    hidden_ = settings_.value(settingsKey_).toStringList();
    if (header_.model() != nullptr) {
        connect(header_.model(), &QAbstractItemModel::modelReset, this, &ColumnChooser::Apply);
        connect(header_.model(), &QAbstractItemModel::columnsInserted, this, &ColumnChooser::Apply);
    }
    Apply();
}

void ColumnChooser::Fill(QMenu &menu) {
    menu.clear();
    const QAbstractItemModel *model = header_.model();
    const int columns = model != nullptr ? model->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        QAction *action =
            menu.addAction(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(Shown(column));
        // the last column shown stays: a table of no columns has nothing to click for the menu
        action->setEnabled(!Shown(column) || Columns() - header_.hiddenSectionCount() > 1);
        connect(action, &QAction::toggled, this,
                [this, column](bool shown) { SetShown(column, shown); });
    }
}

bool ColumnChooser::Shown(int column) const {
    return !hidden_.contains(key_(column));
}

void ColumnChooser::SetShown(int column, bool shown) {
    hidden_.removeAll(key_(column));
    if (!shown) {
        hidden_ << key_(column);
    }
    Apply();
    Save();
}

int ColumnChooser::Columns() const {
    return header_.model() != nullptr ? header_.model()->columnCount() : 0;
}

// A model's reset gives the header its sections anew, every one shown: the choice is put back.
void ColumnChooser::Apply() {
    const int columns = Columns();
    int hidden = 0;
    for (int column = 0; column < columns; ++column) {
        hidden += Shown(column) ? 0 : 1;
    }
    // every column hidden by a damaged file would leave no header to right it from
    if (columns > 0 && hidden == columns) {
        hidden_.clear();
    }
    for (int column = 0; column < columns; ++column) {
        header_.setSectionHidden(column, !Shown(column));
    }
}

void ColumnChooser::Save() const {
    settings_.setValue(settingsKey_, hidden_);
}

} // namespace resivo
