#pragma once

#include "logdata/trackdata.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace trktest {

// A log of `bands` bands named "B1".. and `squares` entries with distinct
// squares and a status pattern that differs per band and entry.
inline TrackLog MakeLog(int bands, int squares) {
    TrackLog log;
    for (int k = 1; k <= bands; ++k)
        log.BandNames.push_back(QStringLiteral("B%1").arg(k));
    for (int i = 0; i < squares; ++i) {
        GridEntry e;
        const int field = i / 100;
        const QChar square[4] = {QChar(u'A' + field / 18 % 18), QChar(u'A' + field % 18),
                                 QChar(u'0' + i / 10 % 10), QChar(u'0' + i % 10)};
        e.Square = QString(square, 4);
        e.SquareLat = static_cast<float>((i % 10) * 100 - 9000 + field % 18 * 1000);
        e.SquareLong = static_cast<float>((i / 10 % 10) * 200 - 18000 + field / 18 * 2000);
        for (int k = 1; k <= bands; ++k)
            e.BandStatus[static_cast<std::size_t>(k)] = static_cast<int16_t>((i + k) % 3);
        log.Entries.push_back(e);
    }
    return log;
}

// The most the format holds: 10 bands, every one of the 32,400 squares, then
// 367 of them once more, FJ76 to FN42, for 32,767 entries. A repeat's status
// is one above its first entry's, so on some bands only the repeat is listed
// and plotted, on others both are.
inline TrackLog MakeFullLog() {
    constexpr int Distinct = 32400;
    constexpr int Repeats = 32767 - Distinct;
    constexpr int LastRepeated = 10342; // FN42
    TrackLog log = MakeLog(10, Distinct);
    log.Entries.reserve(Distinct + Repeats);
    for (int i = LastRepeated - Repeats + 1; i <= LastRepeated; ++i) {
        GridEntry e = log.Entries[static_cast<std::size_t>(i)];
        for (int k = 1; k <= 10; ++k) {
            auto& s = e.BandStatus[static_cast<std::size_t>(k)];
            s = static_cast<int16_t>((s + 1) % 3);
        }
        log.Entries.push_back(e);
    }
    return log;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file of the kind `kind` at `path` that is no regular file; false when
// the system refuses to make one.
inline bool MakeSpecialFile(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0666) == 0;
    if (kind == QLatin1String("device"))
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; // a null device
    // A socket; its descriptor may close, the node stays.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof addr.sun_path))
        return false;
    std::copy(name.begin(), name.end(), addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace trktest
