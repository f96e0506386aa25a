#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace resivo {

// Writes `bytes` as the whole of the file or leaves the file as it was: on a full disk (or any
// failed write) the old file stays and the reason is given (the system's words, without the
// name). QSaveFile alone is not enough: a failed flush of its buffer is not seen by commit() in
// every Qt, which then puts a cut file in place of the old one, so each write is unbuffered and
// checked before the commit.
std::optional<QString> WriteWhole(const QString &fileName, const QByteArray &bytes);

} // namespace resivo
