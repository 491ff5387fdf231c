/*
 * Checks that file dialogs and their icon provider name entries without opening them, and that the
 * detail columns fit their texts. Each test builds a temporary folder first and only then starts
 * an inotify watch where one is used, so its own writes are not counted. A guard thread stands by
 * wherever a FIFO could block the code under test. The dialog tests queue an inspector before
 * calling ShowOpen(), which blocks; the inspector fills locals by reference, and the test compares
 * them once the dialog has been rejected.
 */
#include "modalbox.h"

#include "platform/filedialog.h"
#include "platform/nameiconprovider.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The names of the files opened in a folder from now on (folders aside).
class OpenWatch {
public:
    // Nonblocking, so that opened() can drain the queue and return instead of waiting for another
    // event.
    explicit OpenWatch(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool valid() const { return m_fd >= 0; }

    // Drains the queue, so a second call reports only what was opened since the first. A file
    // opened twice may be listed twice.
    QStringList opened() {
        QStringList names;
        // The kernel writes whole records here, and the alignment lets them be read in place. One
        // record with the longest file name fits many times over.
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        // An empty queue makes read() return -1, which ends the loop.
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event on the watched folder itself carries no name, and listing the folder
                // opens it; both that and subfolders are left out.
                if (e->len > 0 && (e->mask & IN_ISDIR) == 0)
                    names << QFile::decodeName(e->name);
                // Records vary in length: `len` counts the name with its padding zeros. With a
                // 16-byte header and "kmsg" padded to 16, the next record starts 32 bytes on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return names;
    }

private:
    int m_fd;
};

// Opening a FIFO for reading waits for a writer, as reading /proc/kmsg waits
// for the kernel's next message. Should the test block there, this feeds the
// FIFO after a generous while, so that the test fails instead of hanging.
class FifoGuard {
public:
    // The name is encoded before the thread starts, since the thread reads it without further
    // setup.
    explicit FifoGuard(const QString& fifo) : m_name(QFile::encodeName(fifo)) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            // True means the guard was released in time, and the FIFO is never touched. The wait
            // gives up the mutex, so the destructor can take it.
            if (m_wake.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; }))
                return;
            // Set before the FIFO is fed, so a reader freed by the write below already finds
            // tripped() true.
            m_tripped = true;
            while (!m_released) {
                // A nonblocking open for writing fails while nobody has the FIFO open for reading,
                // so the guard cannot get stuck itself; it tries again every 50 ms until released.
                const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // One byte, then the close: the reader gets its data and then the end of the
                    // file.
                    [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1);
                    ::close(fd);
                }
                m_wake.wait_for(lock, std::chrono::milliseconds(50));
            }
        });
    }
    ~FifoGuard() {
        {
            // Changed under the mutex, so the thread cannot miss it between testing the flag and
            // going to sleep.
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
        // The thread uses the members through `this`, so it must have ended before they are
        // destroyed.
        m_thread.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool tripped() const { return m_tripped; }

private:
    QByteArray m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    // Atomic because tripped() reads it without taking the mutex.
    std::atomic<bool> m_tripped = false;
    std::thread m_thread;
};

bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The file dialogs show every entry by its name: a folder whose files block
// a reader (/proc/kmsg, a FIFO) cannot hang them.
class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and again for each data row.
    void init();
    void entriesAreShownWithoutOpeningThem_data();
    void entriesAreShownWithoutOpeningThem();
    void dialogListsAFolderOfBlockingFilesAndReturns();
    void detailColumnsShowTheirTextsWhole_data();
    void detailColumnsShowTheirTextsWhole();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

// Qt's dialog keeps its column widths among the user's settings: each test
// starts from none, not from what an earlier dialog left.
void FileDialogTest::init() {
    // The new folder is made before the old one is released, which deletes it from disk.
    m_settings = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settings->isValid());
    // Both formats are redirected, and before any dialog is made: a path set here does not reach
    // QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
}

void FileDialogTest::entriesAreShownWithoutOpeningThem_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    // Content that says PDF under a name that says nothing: only a reader
    // of the content could tell.
    QTest::newRow("a file whose name says nothing") << "file"
                                                    << "kmsg"
                                                    << "unknown";
    QTest::newRow("a log, by the program's own name") << "file"
                                                      << "Contest.trk"
                                                      << "Tracking Log";
    QTest::newRow("a log named in capitals") << "file"
                                             << "OLD.TRK"
                                             << "Tracking Log";
    // The pattern *.trk has to match the whole name, not a part of it.
    QTest::newRow("a name that only starts like a log") << "file"
                                                        << "Contest.trk.pdf"
                                                        << "PDF document";
    QTest::newRow("other files, by the desktop's name (a catch-all names none)")
        << "file"
        << "notes.txt"
        << "plain text document";
    QTest::newRow("a FIFO") << "fifo"
                            << "pipe"
                            << "Unknown";
    // The link is named as a link, without following it to the FIFO.
    QTest::newRow("a link to a FIFO") << "link"
                                      << "link"
                                      << "Shortcut";
    // The folder bears a log's ending, yet being a folder decides its type.
    QTest::newRow("a folder") << "folder"
                              << "logs.trk"
                              << "Folder";
}

void FileDialogTest::entriesAreShownWithoutOpeningThem() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(MakeFifo(fifo));
    const QString path = dir.filePath(name);
    // The "fifo" kind needs no branch: its name is "pipe", the very FIFO made above.
    if (kind == QLatin1String("file"))
        QVERIFY(WriteFile(path, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(fifo, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(name));
    OpenWatch watch(dir.path());
    QVERIFY(watch.valid());
    platform::NameIconProvider provider;
    provider.NameType(QStringLiteral("Tracking Log"), {QStringLiteral("*.trk")});
    // A catch-all matches every name, so it must not displace the type of notes.txt or kmsg.
    provider.NameType(QStringLiteral("All Files"), {QStringLiteral("*.*"), QStringLiteral("*")});
    QString shown;
    {
        const FifoGuard guard(fifo);
        const QFileInfo info(path);
        shown = provider.type(info);
        // The icon is asked for under the same guard and watch, as finding one could also tempt a
        // provider to read the file.
        [[maybe_unused]] const QIcon icon = provider.icon(info);
        QVERIFY2(!guard.tripped(), "the lookup waited on the FIFO");
    }
    QCOMPARE(watch.opened(), QStringList());
    QCOMPARE(shown, type);
}

void FileDialogTest::dialogListsAFolderOfBlockingFilesAndReturns() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(MakeFifo(fifo));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("kmsg")), "%PDF-1.4\n"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("Contest.trk")), "\x01\x00"));
    // Special files such as the FIFO are not listed, but must not hang the
    // dialog either.
    const QStringList entries = {"Contest.trk", "kmsg"};
    OpenWatch watch(dir.path());
    QVERIFY(watch.valid());

    QStringList listed;
    QString logType;
    bool typed = false;
    bool shown = false;
    {
        const FifoGuard guard(fifo);
        // A failed QVERIFY in here leaves only the lambda; the helper still closes the dialog, so
        // ShowOpen() returns.
        InspectNextModal([&](QDialog& dialog) {
            shown = true;
            auto* model = dialog.findChild<QFileSystemModel*>();
            QVERIFY(model != nullptr);
            const QModelIndex folder = model->index(dir.path());
            // Each entry is listed once the dialog has its details, type included.
            typed = QTest::qWaitFor([&] {
                // Waits for exactly two rows, as the FIFO is not among them; rows can appear
                // before their types are filled in.
                if (model->rowCount(folder) != entries.size())
                    return false;
                for (int row = 0; row < entries.size(); ++row)
                    if (model->type(model->index(row, 0, folder)).isEmpty())
                        return false;
                return true;
            });
            for (int row = 0; row < model->rowCount(folder); ++row)
                listed << model->fileName(model->index(row, 0, folder));
            logType = model->type(model->index(dir.filePath(QStringLiteral("Contest.trk"))));
        });
        platform::CommonDialog files;
        files.DialogTitle = QStringLiteral("Open Log");
        files.Filter = QStringLiteral("Log|*.trk|All Files|*");
        // Counts from 1, so this picks "All Files|*" and kmsg is listed beside the log. The log
        // still takes its type from the first pair, "Log|*.trk".
        files.FilterIndex = 2;
        files.InitDir = dir.path();
        // The helper rejects the dialog by default, so a false result is the expected one.
        QVERIFY(!files.ShowOpen());
        QVERIFY2(!guard.tripped(), "the dialog waited on the FIFO");
    }
    QVERIFY(shown);
    QVERIFY(typed);
    // The rows come in the model's order, which this test does not check.
    listed.sort();
    QCOMPARE(listed, entries);
    QCOMPARE(logType, QStringLiteral("Log"));
    QCOMPARE(watch.opened(), QStringList());
}

void FileDialogTest::detailColumnsShowTheirTextsWhole_data() {
    QTest::addColumn<bool>("switched");
    QTest::newRow("opened on all files") << false;
    QTest::newRow("switched from the logs to all files") << true;
}

// At the dialog's opening size, the Size, Type and Date Modified cells of a
// listed folder are wide enough for their texts (the view elides what is not).
void FileDialogTest::detailColumnsShowTheirTextsWhole() {
    QFETCH(bool, switched);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Old logs")));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("Contest.trk")), "\x01\x00"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("notes.txt")), "73"));
    // A million bytes give a longer size text than the tiny files do.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("QSL cards.pdf")), QByteArray(1000000, '\0')));

    QStringList cut;
    bool shown = false;
    InspectNextModal([&](QDialog& dialog) {
        shown = true;
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(model != nullptr && view != nullptr);
        const QModelIndex folder = model->index(dir.path());
        // Item views pad text by the style's margin plus one pixel on either side: a margin of 2
        // gives 2 * (2 + 1) = 6.
        const int margin =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const auto cutCells = [&] {
            QStringList found;
            // Starts at column 1: the name in column 0 is not held to its full width.
            for (int row = 0; row < model->rowCount(folder); ++row)
                for (int column = 1; column < model->columnCount(folder); ++column) {
                    const QString text = model->index(row, column, folder).data().toString();
                    const int needs = view->fontMetrics().horizontalAdvance(text) + margin;
                    const int has = view->header()->sectionSize(column);
                    if (has < needs)
                        found << QStringLiteral("\"%1\" needs %2, has %3")
                                     .arg(text)
                                     .arg(needs)
                                     .arg(has);
                }
            return found;
        };
        const auto listed = [&](int entries) {
            return QTest::qWaitFor([&] {
                if (model->rowCount(folder) != entries)
                    return false;
                for (int row = 0; row < entries; ++row)
                    if (model->type(model->index(row, 0, folder)).isEmpty())
                        return false;
                return true;
            });
        };
        if (switched) {
            QVERIFY(listed(2));
            // Lets the columns settle on the shorter list first, so the switch has to widen them
            // again for the new rows.
            QVERIFY(QTest::qWaitFor([&] { return cutCells().isEmpty(); }));
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files != nullptr);
            // Qt's form of the pair "All Files|*" given in the filter below.
            files->selectNameFilter(QStringLiteral("All Files (*)"));
        }
        // All files shown: the folder, the log, the text file and the PDF. Under the log filter
        // there were two, since folders stay listed.
        QVERIFY(listed(4));
        // Widths may follow the listing a little later. The outcome is not checked here, because
        // the cells gathered next say which texts are cut and by how much.
        [[maybe_unused]] const bool fitted =
            QTest::qWaitFor([&] { return cutCells().isEmpty(); }, 1000);
        cut = cutCells();
    });
    platform::CommonDialog files;
    files.Filter = QStringLiteral("Tracking Log|*.trk|All Files|*");
    // Starting on the first pair lists only logs and folders until the inspector switches.
    files.FilterIndex = switched ? 1 : 2;
    files.InitDir = dir.path();
    QVERIFY(!files.ShowOpen());
    QVERIFY(shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(FileDialogTest)
#include "tst_filedialog.moc"
