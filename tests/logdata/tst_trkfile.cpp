/*
 * Runs saves and loads of track logs on the real file system, each test in temporary folders of
 * its own. A typical test builds a log, saves it with WriteTrackLogFile, then compares the bytes
 * on disk with EncodeTrackLog and lists the folder, so that a temporary left behind is noticed.
 * Where a save has to fail or be disturbed half-way, the functions in the anonymous namespace
 * supply a replacement for the write call. Some of these closures carry their progress from one
 * call to the next, so each save takes a fresh one.
 */
#include "trktestutil.h"

#include "logdata/fileerrors.h"
#include "logdata/trkcodec.h"
#include "logdata/trkfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A write seam that lets `budget` bytes through, then fails with `err`.
WriteChunkFunction FailAfter(qsizetype budget, int err) {
    // The budget is part of the closure and shrinks across calls. A budget of 50 passes seven
    // writes of 7 bytes and one of 1, given enough data, and the next call fails.
    return [budget, err](int fd, const char* data, std::size_t size) mutable -> ssize_t {
        if (budget <= 0) {
            errno = err;
            return -1;
        }
        // Short writes, so the failure can land in the middle of the file.
        const auto n = std::min<std::size_t>({size, static_cast<std::size_t>(budget), 7});
        const ssize_t done = ::write(fd, data, n);
        if (done > 0)
            budget -= done;
        return done;
    };
}

// Hidden is needed because a save's temporary has a name that starts with a dot, and System
// because Qt leaves FIFOs, sockets and device nodes out of a listing without it.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

// lstat looks at the name itself and does not follow a link, so a link yields S_IFLNK. A path that
// cannot be examined yields 0, which is no file type.
mode_t FileType(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Asks in the temporary folder because QTemporaryDir makes its folders there. pathconf gives -1
// both on error and for no limit; NAME_MAX stands in for both.
int NameLimit() {
    const long limit = ::pathconf(QDir::tempPath().toLocal8Bit().constData(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<int>(limit) : NAME_MAX;
}

// The path of the file open on descriptor `fd`.
QByteArray OpenFileName(int fd) {
    char name[PATH_MAX] = {};
    // On Linux this entry is a link to the open file's current path, so the name is found without
    // any help from the code that opened it.
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), name, sizeof name - 1);
    return n > 0 ? QByteArray(name, n) : QByteArray();
}

// A write seam that notes the temporary's name and writes.
WriteChunkFunction RecordTempName(QByteArray& name) {
    return [&name](int fd, const char* data, std::size_t size) {
        name = OpenFileName(fd);
        return ::write(fd, data, size);
    };
}

// A write seam that keeps a hard link to the temporary being written in
// `keepAs` and then fails, as a save killed half-way leaves its temporary.
WriteChunkFunction KeepTempAndFail(const QString& keepAs, QString& tempPath) {
    return [keepAs, &tempPath](int fd, const char* data, std::size_t size) -> ssize_t {
        const QByteArray name = OpenFileName(fd);
        tempPath = QFile::decodeName(name);
        [[maybe_unused]] const ssize_t half = ::write(fd, data, size / 2);
        // A second hard link keeps the data when the save unlinks its temporary. Both names have
        // to be on one file system. A failure here shows later, when the test renames the kept
        // file.
        [[maybe_unused]] const int linked =
            ::link(name.constData(), QFile::encodeName(keepAs).constData());
        // Set last, since write and link may change errno.
        errno = EIO;
        return -1;
    };
}

// What happens to the log's folder while a save writes.
enum class FolderFate { Renamed, Removed, Replaced };

// A write seam that writes part of the file, then does `fate` to `folder`
// (renaming it to `movedTo`), then writes on.
WriteChunkFunction FolderChangesMidWrite(const QString& folder, const QString& movedTo,
                                         FolderFate fate) {
    // done belongs to the closure, so the folder is disturbed once per save, however many writes
    // follow.
    return [folder, movedTo, fate, done = false](int fd, const char* data,
                                                 std::size_t size) mutable -> ssize_t {
        // A chunk of one byte has no half: size / 2 would be 0 and nothing would be written before
        // the folder goes.
        if (!done && size > 1) {
            done = true;
            const ssize_t half = ::write(fd, data, size / 2);
            if (fate == FolderFate::Removed)
                QDir(folder).removeRecursively();
            else
                QDir().rename(folder, movedTo);
            if (fate == FolderFate::Replaced)
                QDir().mkdir(folder);
            // The short count makes the caller come back with the rest, which is then written
            // after the folder has changed.
            return half;
        }
        return ::write(fd, data, size);
    };
}

} // namespace

Q_DECLARE_METATYPE(FolderFate)

class TrkFileTest : public QObject {
    Q_OBJECT

private slots:
    void writeThenRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Contest.trk"));
        const TrackLog log = trktest::MakeLog(4, 120);
        QCOMPARE(WriteTrackLogFile(path, log), FileError::None);
        QCOMPARE(trktest::ReadAll(path), EncodeTrackLog(log));
        TrackLog back;
        QCOMPARE(ReadTrackLogFile(path, back), FileError::None);
        QCOMPARE(back, log);
        QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("Contest.trk")});
    }

    void saveOverLongerFileLeavesExactlyTheNewSize() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.trk"));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(10, 500)), FileError::None);
        const TrackLog small = trktest::MakeLog(3, 2);
        QCOMPARE(WriteTrackLogFile(path, small), FileError::None);
        // The size is checked apart from the content because the reader ignores bytes after the
        // log, so left-over bytes of the 500-entry file would not show in the comparison below.
        // B1, B2 and B3 make the 6 name characters.
        QCOMPARE(QFileInfo(path).size(), TrackLogFileSize(3, 6, 2));
        TrackLog back;
        QCOMPARE(ReadTrackLogFile(path, back), FileError::None);
        QCOMPARE(back, small);
    }

    // Every budget stays below the 904 bytes of the new log. With 900 the error comes when 4 bytes
    // are still to be written, the latest point tried.
    void failingWriteKeepsOldFile_data() {
        QTest::addColumn<qsizetype>("budget");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("expected");
        QTest::newRow("disk full at once") << qsizetype{0} << ENOSPC << FileError::DiskFull;
        QTest::newRow("disk full half-way") << qsizetype{500} << ENOSPC << FileError::DiskFull;
        QTest::newRow("quota at the last bytes") << qsizetype{900} << EDQUOT << FileError::DiskFull;
        QTest::newRow("medium gone half-way")
            << qsizetype{300} << ENOMEDIUM << FileError::DriveNotReady;
        QTest::newRow("I/O error half-way") << qsizetype{300} << EIO << FileError::DeviceIO;
    }
    void failingWriteKeepsOldFile() {
        QFETCH(qsizetype, budget);
        QFETCH(int, err);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.trk"));
        QVERIFY(trktest::WriteRaw(path, EncodeTrackLog(trktest::MakeLog(2, 300))));
        const QByteArray before = trktest::ReadAll(path);

        const TrackLog newer = trktest::MakeLog(5, 40); // 2 + 5*4 + 2 + 40*22 = 904 bytes
        QVERIFY(EncodeTrackLog(newer).size() > budget);
        QCOMPARE(WriteTrackLogFile(path, newer, FailAfter(budget, err)), expected);
        QCOMPARE(trktest::ReadAll(path), before);
        // The old log alone in the folder means that the failed save took its temporary away.
        QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("log.trk")});
    }

    void failingFirstSaveLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.trk"));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 10), FailAfter(50, ENOSPC)),
                 FileError::DiskFull);
        QVERIFY(FolderEntries(dir.path()).isEmpty());
    }

    // Replacing a file by rename needs write permission on the folder only, so the refusal has to
    // come from the mode of the file itself.
    void readOnlyFileIsNotReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("locked.trk"));
        const QByteArray before = EncodeTrackLog(trktest::MakeLog(1, 3));
        QVERIFY(trktest::WriteRaw(path, before));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(2, 1)), FileError::PermissionDenied);
        QCOMPARE(trktest::ReadAll(path), before);
        QCOMPARE(FolderEntries(dir.path()).size(), 1);
    }

    void replacementKeepsModeAndLinks() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.trk"));
        const QString link = dir.filePath(QStringLiteral("link.trk"));
        QVERIFY(trktest::WriteRaw(real, EncodeTrackLog(trktest::MakeLog(1, 1))));
        // This is mode 0640. The group's read bit would be lost if the replacement came with the
        // mode of a private 0600 file.
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(real, mode));
        QVERIFY(QFile::link(real, link));

        const TrackLog log = trktest::MakeLog(2, 2);
        // A plain rename onto this path would replace the link itself; the save has to reach
        // real.trk behind it.
        QCOMPARE(WriteTrackLogFile(link, log), FileError::None);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(trktest::ReadAll(real), EncodeTrackLog(log));
        // QFile::permissions also reports what the current user may do, in the User bits. They
        // were not part of the mode that was set, so they are masked out.
        const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(real) & ~userBits, mode);
    }

    void readFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing file")
            << QStringLiteral("missing.trk") << QByteArray() << FileError::FileNotFound;
        QTest::newRow("a folder") << QStringLiteral(".") << QByteArray()
                                  << FileError::PathFileAccess;
        QTest::newRow("band count 0")
            << QStringLiteral("zero.trk") << QByteArray::fromHex("00000000")
            << FileError::NotValidTrackLog;
        // An empty literal makes an array that is empty but not null, so this file is created,
        // while the default-made array of the first two rows creates none.
        QTest::newRow("empty file")
            << QStringLiteral("empty.trk") << QByteArray("") << FileError::NotValidTrackLog;
    }
    void readFailures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (!content.isNull())
            QVERIFY(trktest::WriteRaw(path, content));
        TrackLog log = trktest::MakeLog(1, 1);
        // A failed read must leave the caller's log alone; starting from a filled log makes any
        // change visible.
        const TrackLog untouched = log;
        QCOMPARE(ReadTrackLogFile(path, log), expected);
        QCOMPARE(log, untouched);
    }

    // Pipes, devices and sockets are never logs: a save refuses them (and
    // leaves them what they were), an open reports them as no tracking log.
    void specialFilesRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a device node") << "device" << false;
        QTest::newRow("a socket") << "socket" << false;
        // Here the link's target is the FIFO, so the save and the open must judge the target, not
        // the link.
        QTest::newRow("a link to a FIFO") << "fifo" << true;
    }
    void specialFilesRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString node = dir.filePath(QStringLiteral("node.trk"));
        if (!trktest::MakeSpecialFile(kind, node))
            QSKIP("the system does not let this test make such a file");
        const mode_t type = FileType(node);
        const QString path = throughLink ? dir.filePath(QStringLiteral("link.trk")) : node;
        if (throughLink)
            QVERIFY(QFile::link(node, path));

        // Nothing holds the other end of the FIFO, so a plain blocking open would wait for ever.
        // The refusal has to come without one.
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 2)), FileError::PathFileAccess);
        QCOMPARE(FileType(node), type);
        QCOMPARE(FolderEntries(dir.path()).size(), throughLink ? 2 : 1);
        TrackLog log;
        QCOMPARE(ReadTrackLogFile(path, log), FileError::PathFileAccess);
    }

    // A link whose target does not exist yet is saved through: the target is
    // written and the link stays a link.
    void danglingLinkWritesItsTarget_data() {
        QTest::addColumn<QStringList>("links"); // each names the next; the last is the file
        QTest::addColumn<bool>("absolute");
        QTest::newRow("relative target") << QStringList{"link.trk", "real.trk"} << false;
        QTest::newRow("absolute target") << QStringList{"link.trk", "real.trk"} << true;
        QTest::newRow("target in a subfolder") << QStringList{"link.trk", "logs/real.trk"} << false;
        QTest::newRow("chain of two links")
            << QStringList{"link.trk", "middle.trk", "real.trk"} << false;
    }
    void danglingLinkWritesItsTarget() {
        QFETCH(QStringList, links);
        QFETCH(bool, absolute);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logs")));
        // Makes one link fewer than there are names. Three names give link.trk to middle.trk and
        // middle.trk to real.trk; real.trk itself is not created.
        for (int i = 0; i + 1 < links.size(); ++i) {
            // A relative target is stored as written and resolved from the link's own folder, not
            // from the working directory of the test.
            const QByteArray target =
                QFile::encodeName(absolute ? dir.filePath(links[i + 1]) : links[i + 1]);
            QCOMPARE(::symlink(target.constData(), QFile::encodeName(dir.filePath(links[i]))), 0);
        }
        const TrackLog log = trktest::MakeLog(2, 3);
        QCOMPARE(WriteTrackLogFile(dir.filePath(links.front()), log), FileError::None);
        for (int i = 0; i + 1 < links.size(); ++i)
            QVERIFY(QFileInfo(dir.filePath(links[i])).isSymLink());
        QCOMPARE(trktest::ReadAll(dir.filePath(links.back())), EncodeTrackLog(log));
    }

    // The temporary is 14 bytes longer than the log's name; it must still fit
    // the folder's limit, and the log keeps its name.
    void longNamesSave_data() {
        QTest::addColumn<QString>("name");
        const int limit = NameLimit();
        // The suffix takes 4 bytes, so 241 gives 237 letters; with 14 more bytes the temporary's
        // name is 255 long.
        const auto named = [](int bytes) { return QString(bytes - 4, u'n') + ".trk"; };
        QTest::newRow("241 bytes, the temporary just fits") << named(241);
        QTest::newRow("242 bytes") << named(242);
        QTest::newRow("the folder's limit") << named(limit);
        // Two-byte characters at odd places: the cut must not split one.
        const int pairs = (limit - 6) / 2;
        // With a limit of 255 there are 124 pairs and one more x: 1 + 248 + 1 + 4 = 254 bytes. The
        // x in front puts each accented letter at an odd byte offset.
        QTest::newRow("accented, one byte under the limit")
            << "x" + QString(pairs, u'é') + QString((limit - 6) % 2, u'x') + ".trk";
    }
    void longNamesSave() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(3, 4)), FileError::None);
        const TrackLog log = trktest::MakeLog(1, 1);
        QByteArray temp;
        QCOMPARE(WriteTrackLogFile(path, log, RecordTempName(temp)), FileError::None);
        QCOMPARE(FolderEntries(dir.path()), QStringList{name});
        QCOMPARE(trktest::ReadAll(path), EncodeTrackLog(log));
        const QByteArray tempBase = temp.mid(temp.lastIndexOf('/') + 1);
        QVERIFY(tempBase.startsWith('.'));
        QVERIFY(tempBase.size() <= NameLimit());
        // If the shortened name ended inside a character, decoding would put a replacement
        // character there and the bytes would differ after encoding.
        QCOMPARE(QString::fromUtf8(tempBase).toUtf8(), tempBase);
    }

    // A save killed half-way leaves its temporary; the next save of the same
    // log takes it away and leaves everything else alone.
    void staleTemporariesRemoved_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("short name") << "log.trk";
        // 246 letters and the suffix make 250 bytes. A temporary 14 bytes longer would exceed a
        // limit of 255, so its name can hold only part of the log's.
        QTest::newRow("name of 250 bytes") << QString(246, u'n') + ".trk";
    }
    void staleTemporariesRemoved() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QTemporaryDir aside;
        const QString path = dir.filePath(name);
        QVERIFY(trktest::WriteRaw(path, EncodeTrackLog(trktest::MakeLog(1, 1))));
        // Names close to that of a temporary of log.trk, each off in one point: another log, no
        // digits, no dot in front, something after .tmp, upper-case digits, seven digits instead
        // of eight.
        const QStringList others = {".other.trk.0123abcd.tmp", ".log.trk.tmp",
                                    "log.trk.0123abcd.tmp",    ".log.trk.0123abcd.tmp.old",
                                    ".log.trk.0123ABCD.tmp",   ".log.trk.0123abc.tmp"};
        for (const QString& other : others)
            QVERIFY(trktest::WriteRaw(dir.filePath(other), "x"));

        QString temp;
        const QString kept = aside.filePath(QStringLiteral("kept"));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 1), KeepTempAndFail(kept, temp)),
                 FileError::DeviceIO);
        QVERIFY(!temp.isEmpty());
        // QFile::rename does not overwrite, so this also shows that the failed save removed its
        // own temporary.
        QVERIFY(QFile::rename(kept, temp)); // the killed save's temporary, back in place
        QCOMPARE(FolderEntries(dir.path()).size(), others.size() + 2);

        const TrackLog log = trktest::MakeLog(2, 2);
        QCOMPARE(WriteTrackLogFile(path, log), FileError::None);
        QStringList expected = others;
        expected << name;
        expected.sort();
        QStringList left = FolderEntries(dir.path());
        left.sort();
        QCOMPARE(left, expected);
        QCOMPARE(trktest::ReadAll(path), EncodeTrackLog(log));
    }

    // The folder is moved, removed or swapped for a new one while the save
    // writes: the log lands where it was named or the save fails, and no
    // temporary stays behind, wherever the folder went.
    void folderChangedDuringSave_data() {
        QTest::addColumn<FolderFate>("fate");
        QTest::addColumn<int>("expected");
        QTest::newRow("folder renamed: the save fails")
            << FolderFate::Renamed << FileError::FileNotFound;
        QTest::newRow("folder removed: the save fails")
            << FolderFate::Removed << FileError::FileNotFound;
        QTest::newRow("folder replaced: the log lands in the new one")
            << FolderFate::Replaced << FileError::None;
    }
    void folderChangedDuringSave() {
        QFETCH(FolderFate, fate);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("logs"));
        const QString moved = dir.filePath(QStringLiteral("moved"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/log.trk");
        const QByteArray before = EncodeTrackLog(trktest::MakeLog(2, 30));
        QVERIFY(trktest::WriteRaw(path, before));

        const TrackLog newer = trktest::MakeLog(3, 40);
        QCOMPARE(WriteTrackLogFile(path, newer, FolderChangesMidWrite(folder, moved, fate)),
                 expected);
        // Except after a removal, the old folder still exists under its new name and holds just
        // the old log, unchanged.
        if (fate != FolderFate::Removed) {
            QCOMPARE(FolderEntries(moved), QStringList{QStringLiteral("log.trk")});
            QCOMPARE(trktest::ReadAll(moved + QStringLiteral("/log.trk")), before);
        }
        if (fate == FolderFate::Replaced) {
            QCOMPARE(FolderEntries(folder), QStringList{QStringLiteral("log.trk")});
            QCOMPARE(trktest::ReadAll(path), EncodeTrackLog(newer));
        } else {
            QVERIFY(!QFileInfo::exists(folder));
        }
    }

    void writeIntoMissingFolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no/such/log.trk"));
        // A folder missing from the start gives PathNotFound, while one lost during the save gives
        // FileNotFound, as in folderChangedDuringSave.
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 1)), FileError::PathNotFound);
    }

    // Only the longest possible log is read; a huge tail changes nothing.
    void hugeTailIgnored() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tail.trk"));
        const TrackLog log = trktest::MakeLog(2, 5);
        // With three times the size limit appended, the file is over the limit whatever the log's
        // own size.
        QVERIFY(trktest::WriteRaw(path,
                                  EncodeTrackLog(log) + QByteArray(3 * MaxTrackLogFileSize, 'x')));
        TrackLog back;
        QCOMPARE(ReadTrackLogFile(path, back), FileError::None);
        QCOMPARE(back, log);
    }
};

QTEST_GUILESS_MAIN(TrkFileTest)
#include "tst_trkfile.moc"
