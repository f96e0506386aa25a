#include "designer/StockListFiles.h"

#include <QFileInfo>

namespace resivo {

StockListFiles::StockListFiles(QObject *parent)
    : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &StockListFiles::FileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &StockListFiles::FolderChanged);
}

StockList StockListFiles::Read(const std::string &path) {
    const auto kept = lists_.find(path);
    if (kept != lists_.end()) {
        return kept->second;
    }
    ++readings_;
    StockList list;
    try {
        list = ReadStockFile(path, true); // a FIFO would block the window's thread
    } catch (const StockListError &) {
        WatchFor(path);
        throw;
    }
    missing_.erase(path);
    // An editor that saves by replacing the file ends the watch; the next reading starts it again.
    watcher_.addPath(QString::fromStdString(path));
    lists_.emplace(path, list);
    return list;
}

// A list that cannot be read yet: its folder says when a file appears there.
void StockListFiles::WatchFor(const std::string &path) {
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    missing_[path] = folder;
    if (QFileInfo(folder).isDir() && !watcher_.directories().contains(folder)) {
        watcher_.addPath(folder);
    }
}

void StockListFiles::FolderChanged(const QString &folder) {
    bool appeared = false;
    bool stillMissing = false;
    for (auto missing = missing_.begin(); missing != missing_.end();) {
        if (missing->second != folder) {
            ++missing;
        } else if (QFileInfo::exists(QString::fromStdString(missing->first))) {
            appeared = true;
            missing = missing_.erase(missing);
        } else {
            stillMissing = true;
            ++missing;
        }
    }
    if (!stillMissing) {
        watcher_.removePath(folder);
    }
    if (appeared) {
        emit Changed();
    }
}

void StockListFiles::FileChanged(const QString &path) {
    lists_.erase(path.toStdString());
    watcher_.removePath(path);
    emit Changed();
}

} // namespace resivo
