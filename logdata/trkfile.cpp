#include "trkfile.h"

#include "fileerrors.h"
#include "trkcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor and, unless it was renamed into place, removes the
// temporary file on every way out.
class TempFile {
public:
    TempFile(int fd, QByteArray name) : m_fd(fd), m_name(std::move(name)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_name.constData());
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

// The file a symbolic link names is the one to replace; the link stays.
QString ResolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

bool IsReadOnly(const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(name.constData(), W_OK) != 0;
}

int CreateTempBeside(const QFileInfo& target, int& fd, QByteArray& name) {
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(
            stem + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                 QLatin1Char('0')));
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        const ssize_t n = writeChunk ? writeChunk(fd, data, left) : ::write(fd, data, left);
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

void SyncFolder(const QString& folder) {
    const Descriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get()); // the rename is done; a folder that cannot sync is no failure
}

} // namespace

int ReplaceFileContents(const QString& path, QByteArrayView bytes,
                        const WriteChunkFunction& writeChunk) {
    if (path.isEmpty())
        return FileError::BadFileName;
    const QFileInfo target(ResolvedTarget(path));
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return FileError::PathFileAccess;
    if (exists && IsReadOnly(targetName, old))
        return FileError::PermissionDenied;

    int fd = -1;
    QByteArray tempName;
    if (const int err = CreateTempBeside(target, fd, tempName))
        return err;
    TempFile temp(fd, tempName);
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
    if (::rename(temp.name().constData(), targetName.constData()) != 0)
        return FileErrorFromErrno(errno);
    temp.keep();
    SyncFolder(target.absolutePath());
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
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return FileErrorFromErrno(errno);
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
