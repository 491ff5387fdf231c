#include "trkfile.h"

#include "fileerrors.h"
#include "trkcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

TrackLogFileCalls g_calls;

int OpenFile(const char* name, int flags, mode_t mode = 0) {
    return g_calls.open ? g_calls.open(name, flags, mode) : ::open(name, flags, mode);
}

ssize_t WriteChunk(const WriteChunkFunction& writeChunk, int fd, const char* data,
                   std::size_t size) {
    if (writeChunk)
        return writeChunk(fd, data, size);
    return g_calls.write ? g_calls.write(fd, data, size) : ::write(fd, data, size);
}

// Closes the descriptor and, unless it was renamed into place, removes the
// temporary file on every way out. The name is taken in the folder the save
// opened, so the temporary goes even when that folder was moved meanwhile.
class TempFile {
public:
    TempFile(int folder, int fd, QByteArray name)
        : m_folder(folder), m_fd(fd), m_name(std::move(name)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlinkat(m_folder, m_name.constData(), 0);
    }

    int fd() const { return m_fd; }
    const QByteArray& name() const { return m_name; }

    // Closes the descriptor; returns 0 or an errno value.
    int close() {
        const int fd = m_fd;
        m_fd = -1;
        return (::close(fd) == 0 || errno == EINTR) ? 0 : errno;
    }
    void keep() { m_kept = true; }

private:
    int m_folder;
    int m_fd;
    QByteArray m_name;
    bool m_kept = false;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : name.left(slash);
}

// Follows symbolic links to the file they name, which need not exist yet: a
// dangling link is saved through, not replaced by a file of its own.
int FollowLinks(QByteArray& name) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return FileError::None;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), PATH_MAX);
        if (n < 0)
            return FileErrorFromErrno(errno);
        if (n >= PATH_MAX)
            return FileErrorFromErrno(ENAMETOOLONG);
        target.truncate(n);
        name = target.startsWith('/') ? target : FolderOf(name) + '/' + target;
    }
    return FileErrorFromErrno(ELOOP);
}

// The folder a save works in, opened once. A folder that may be written but
// not listed still takes the save, through a descriptor that only names it.
int OpenFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool IsReadOnly(int folder, const QByteArray& base, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(folder, base.constData(), W_OK, 0) != 0;
}

uint32_t NameHash(const QByteArray& name) {
    uint32_t h = 2166136261U; // FNV-1a: the same on every run
    for (const char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619U;
    return h;
}

QString Hex8(uint32_t v) {
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0'));
}

// What the temporaries of the file `base` in `folder` start with: "." and
// the name, cut and marked with a hash of the whole name where the folder's
// limit on a name's length would refuse the temporary's 14 bytes more.
QByteArray TempStem(int folder, const QByteArray& base) {
    constexpr qsizetype Around = 14; // ".", then ".xxxxxxxx.tmp"
    constexpr qsizetype Mark = 9;    // "~" and the hash
    long limit = ::fpathconf(folder, _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    if (base.size() + Around <= limit)
        return '.' + base;
    qsizetype keep = std::clamp<qsizetype>(limit - Around - Mark, 0, base.size());
    while (keep > 0 && (static_cast<uint8_t>(base[keep]) & 0xC0) == 0x80)
        --keep; // not inside a character
    return '.' + base.left(keep) + '~' + Hex8(NameHash(base)).toLatin1();
}

// `entry` is stem + "." + 8 hex digits + ".tmp", as CreateTempBeside names them.
bool IsTempOf(QByteArrayView entry, const QByteArray& stem) {
    if (entry.size() != stem.size() + 13 || !entry.startsWith(stem) || entry[stem.size()] != '.' ||
        !entry.endsWith(".tmp"))
        return false;
    const QByteArrayView digits = entry.sliced(stem.size() + 1, 8);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A save that was killed leaves its temporary behind; the next save of the
// same file takes it away. Only regular files of that one pattern go.
void RemoveStaleTemps(int folder, const QByteArray& stem) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing), ::closedir);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::vector<QByteArray> stale;
    while (const dirent* e = ::readdir(dir.get()))
        if (IsTempOf(QByteArrayView(e->d_name), stem))
            stale.emplace_back(e->d_name);
    for (const QByteArray& name : stale) {
        struct stat st {};
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(folder, name.constData(), 0);
    }
}

// Creates the temporary in `folder`; `name` is its name there.
int CreateTempBeside(int folder, const QByteArray& stem, int& fd, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + '.' + Hex8(QRandomGenerator::global()->generate()).toLatin1() + ".tmp";
        fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return FileError::None;
        if (errno != EEXIST)
            return errno == ENOENT ? FileError::PathNotFound : FileErrorFromErrno(errno);
    }
    return FileError::PathFileAccess;
}

int WriteAll(int fd, QByteArrayView bytes, const WriteChunkFunction& writeChunk) {
    const char* data = bytes.data();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = WriteChunk(writeChunk, fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno);
        }
        if (n == 0)
            return FileError::DiskFull;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return FileError::None;
}

// The folder that holds the log's name now.
void SyncFolder(const QByteArray& folder) {
    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get()); // the rename is done; a folder that cannot sync is no failure
}

} // namespace

TrackLogFileCalls SetTrackLogFileCalls(TrackLogFileCalls calls) {
    std::swap(calls, g_calls);
    return calls;
}

int ReplaceFileContents(const QString& path, QByteArrayView bytes,
                        const WriteChunkFunction& writeChunk) {
    if (path.isEmpty())
        return FileError::BadFileName;
    QByteArray targetName = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (const int err = FollowLinks(targetName))
        return err;

    // The temporary is made, renamed and removed in the folder opened here,
    // so that a folder renamed or removed during the save keeps none of it.
    const QByteArray folderName = FolderOf(targetName);
    const QByteArray base = targetName.mid(targetName.lastIndexOf('/') + 1);
    const Descriptor folder(OpenFolder(folderName));
    if (folder.get() < 0)
        return errno == ENOENT ? FileError::PathNotFound : FileErrorFromErrno(errno);

    struct stat old {};
    const bool exists = ::fstatat(folder.get(), base.constData(), &old, 0) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return FileError::PathFileAccess; // a folder, a pipe, a device: never replaced
    if (exists && IsReadOnly(folder.get(), base, old))
        return FileError::PermissionDenied;

    const QByteArray stem = TempStem(folder.get(), base);
    RemoveStaleTemps(folder.get(), stem);
    int fd = -1;
    QByteArray tempName;
    if (const int err = CreateTempBeside(folder.get(), stem, fd, tempName))
        return err;
    TempFile temp(folder.get(), fd, tempName);
    if (exists) {
        // Keep the old file's owner and mode; a plain user cannot change the
        // owner, which is then his anyway.
        [[maybe_unused]] const int owned = ::fchown(temp.fd(), old.st_uid, old.st_gid);
        [[maybe_unused]] const int moded = ::fchmod(temp.fd(), old.st_mode & 07777);
    }

    if (const int err = WriteAll(temp.fd(), bytes, writeChunk))
        return err;
    if (::fsync(temp.fd()) != 0 && errno != EINVAL)
        return FileErrorFromErrno(errno);
    if (const int err = temp.close())
        return FileErrorFromErrno(err);
    // The log goes where it was named: a folder moved away meanwhile fails
    // the rename, and the temporary is removed from wherever it went.
    if (::renameat(folder.get(), temp.name().constData(), AT_FDCWD, targetName.constData()) != 0)
        return FileErrorFromErrno(errno);
    temp.keep();
    SyncFolder(folderName);
    return FileError::None;
}

int WriteTrackLogFile(const QString& path, const TrackLog& log,
                      const WriteChunkFunction& writeChunk) {
    try {
        return ReplaceFileContents(path, EncodeTrackLog(log), writeChunk);
    } catch (const std::bad_alloc&) {
        return FileError::OutOfMemory;
    }
}

int ReadTrackLogFile(const QString& path, TrackLog& log) {
    if (path.isEmpty())
        return FileError::BadFileName;
    const QByteArray name = QFile::encodeName(path);
    const Descriptor fd(OpenFile(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        const int err = errno;
        // A socket does not open ("no such device"); like a pipe it is no log.
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return FileError::PathFileAccess;
        return FileErrorFromErrno(err);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return FileErrorFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FileError::PathFileAccess; // folders, pipes and devices are no logs

    try {
        // Nothing past the longest possible log is ever needed.
        QByteArray bytes;
        bytes.reserve(std::clamp<qsizetype>(st.st_size, 0, MaxTrackLogFileSize));
        while (bytes.size() < MaxTrackLogFileSize) {
            const qsizetype had = bytes.size();
            const qsizetype chunk = std::min<qsizetype>(64 * 1024, MaxTrackLogFileSize - had);
            bytes.resize(had + chunk);
            const ssize_t n = ::read(fd.get(), bytes.data() + had, static_cast<std::size_t>(chunk));
            if (n < 0) {
                bytes.resize(had);
                if (errno == EINTR)
                    continue;
                return FileErrorFromErrno(errno);
            }
            bytes.resize(had + n);
            if (n == 0)
                break;
        }
        std::optional<TrackLog> decoded = DecodeTrackLog(bytes);
        if (!decoded)
            return FileError::NotValidTrackLog;
        log = std::move(*decoded);
        return FileError::None;
    } catch (const std::bad_alloc&) {
        return FileError::OutOfMemory;
    }
}
