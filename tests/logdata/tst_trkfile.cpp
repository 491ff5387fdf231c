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
#include <unistd.h>

namespace {

// A write seam that lets `budget` bytes through, then fails with `err`.
WriteChunkFunction FailAfter(qsizetype budget, int err) {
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

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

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
        QCOMPARE(QFileInfo(path).size(), TrackLogFileSize(3, 6, 2));
        TrackLog back;
        QCOMPARE(ReadTrackLogFile(path, back), FileError::None);
        QCOMPARE(back, small);
    }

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
        QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("log.trk")});
    }

    void failingFirstSaveLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.trk"));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 10), FailAfter(50, ENOSPC)),
                 FileError::DiskFull);
        QVERIFY(FolderEntries(dir.path()).isEmpty());
    }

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
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(real, mode));
        QVERIFY(QFile::link(real, link));

        const TrackLog log = trktest::MakeLog(2, 2);
        QCOMPARE(WriteTrackLogFile(link, log), FileError::None);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(trktest::ReadAll(real), EncodeTrackLog(log));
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
        const TrackLog untouched = log;
        QCOMPARE(ReadTrackLogFile(path, log), expected);
        QCOMPARE(log, untouched);
    }

    void writeIntoMissingFolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no/such/log.trk"));
        QCOMPARE(WriteTrackLogFile(path, trktest::MakeLog(1, 1)), FileError::PathNotFound);
    }

    // Only the longest possible log is read; a huge tail changes nothing.
    void hugeTailIgnored() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tail.trk"));
        const TrackLog log = trktest::MakeLog(2, 5);
        QVERIFY(trktest::WriteRaw(path,
                                  EncodeTrackLog(log) + QByteArray(3 * MaxTrackLogFileSize, 'x')));
        TrackLog back;
        QCOMPARE(ReadTrackLogFile(path, back), FileError::None);
        QCOMPARE(back, log);
    }
};

QTEST_GUILESS_MAIN(TrkFileTest)
#include "tst_trkfile.moc"
