#pragma once

// A full disk without mounting one: a limit on the size of the files this process writes
// (RLIMIT_FSIZE) makes every write beyond it fail as a full disk's does, with SIGXFSZ ignored so
// the failure is an error the program sees. Needs no privilege; the limit is lifted again at
// the end of the scope.
#include <QByteArray>
#include <QFile>
#include <QString>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace designer_test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
#ifndef _WIN32
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
#endif
    }
    ~FullDisk() {
#ifndef _WIN32
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
#endif
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // False where no limit could be set: the test then has nothing to check.
    bool Active() const {
        return active_;
    }

private:
#ifndef _WIN32
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
#endif
    bool active_ = false;
};

// A file's bytes, or nothing for one that is not there.
inline QByteArray Bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool Put(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace designer_test
