#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QHeaderView;
class QMenu;
class QSettings;

namespace resivo {

// Which columns a table shows: a check per column in the header's context menu and in a menu
// of its own for the keyboard, kept in the settings by each column's key, so a column added
// later is shown and one taken away is forgotten.
class ColumnChooser : public QObject {
    Q_OBJECT
public:
    // `key` names a column in the settings, independent of the language shown.
    using ColumnKey = std::function<QString(int column)>;

    ColumnChooser(QHeaderView &header, QSettings &settings, QString settingsKey, ColumnKey key,
                  QObject *parent = nullptr);

    // The menu with a check per column, filled each time it is shown.
    QMenu &Menu() const { return *menu_; }
    void SetShown(int column, bool shown);
    bool Shown(int column) const;

private:
    void Fill(QMenu &menu);
    int Columns() const;
    void Apply();
    void Save() const;

    QHeaderView &header_;
    QSettings &settings_;
    QString settingsKey_;
    ColumnKey key_;
    QMenu *menu_;
    QStringList hidden_; // the keys of the columns hidden
};

} // namespace resivo
