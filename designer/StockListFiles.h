#pragma once

#include "design/design.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <map>
#include <string>

namespace resivo {

// The stock lists the design's legs name, each read once and kept until its file changes: a
// reading of the inputs after every edit then costs no file reading, and an edit of the list
// in another program searches again at once. A file that cannot be read is tried afresh every
// time, and its folder is watched while it is missing, so a list deleted and created again, or
// created at last, is read again without another edit.
class StockListFiles : public QObject {
    Q_OBJECT
public:
    explicit StockListFiles(QObject *parent = nullptr);

    // The list as ReadStockFile gives it, raising StockListError as it does.
    StockList Read(const std::string &path);

    // How many times a file was read, for the tests.
    std::size_t Readings() const { return readings_; }

signals:
    // A list that was read has changed, moved or gone.
    void Changed();

private:
    void FileChanged(const QString &path);
    void FolderChanged(const QString &folder);
    void WatchFor(const std::string &path);

    QFileSystemWatcher watcher_;
    std::map<std::string, StockList> lists_;
    std::map<std::string, QString> missing_; // a list that could not be read, and its folder
    std::size_t readings_ = 0;
};

} // namespace resivo
