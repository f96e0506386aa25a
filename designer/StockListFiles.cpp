#include "designer/StockListFiles.h"

namespace resivo {

StockListFiles::StockListFiles(QObject *parent)
    : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &StockListFiles::FileChanged);
}

StockList StockListFiles::Read(const std::string &path) {
    const auto kept = lists_.find(path);
    if (kept != lists_.end()) {
        return kept->second;
    }
    ++readings_;
    StockList list = ReadStockFile(path, true); // a FIFO would block the window's thread
    // An editor that saves by replacing the file ends the watch; the next reading starts it again.
    watcher_.addPath(QString::fromStdString(path));
    lists_.emplace(path, list);
    return list;
}

void StockListFiles::FileChanged(const QString &path) {
    lists_.erase(path.toStdString());
    watcher_.removePath(path);
    emit Changed();
}

} // namespace resivo
