#pragma once

// The stock lists the tests search, written into a scratch folder: E12 values with their own
// tolerances as a spreadsheet's CSV, E24 values with a tolerance on some lines only, and a list
// with a bad line.
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace designer_test {

class StockFiles {
public:
    StockFiles() {
        Write("own.csv", "value,tolerance\n1k,1%\n1k2,0.5%\n1k5,1%\n1k8,1%\n2k2,0.5%\n2k7,1%\n"
                         "3k3,1%\n3k9,0.5%\n4k7,1%\n5k6,1%\n6k8,0.5%\n8k2,1%\n10k,1%\n");
        Write("some.txt", "# E24 from 1k, a few with their own tolerance\n1k\n1k1\n1k2, 0.1%\n"
                          "1k3\n1k5\n1k6\n1k8\n2k\n2k2\n2k4, 0.1%\n2k7\n3k\n3k3\n3k6\n3k9\n"
                          "4k3\n4k7\n5k1\n5k6\n6k2\n6k8\n7k5\n8k2\n9k1\n10k\n");
        Write("bad.txt", "4K7\n10k, 1%\nabc\n");
        Write("nul.txt", QByteArray("4K7\n4k\0x7\n", 10));
    }

    // The file's path as the tests type it.
    std::string Path(const char *name) const { return dir_.filePath(name).toStdString(); }

    void Write(const char *name, const QByteArray &bytes) {
        QFile file(dir_.filePath(QString::fromUtf8(name)));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
    }

private:
    QTemporaryDir dir_;
};

} // namespace designer_test
