#include "platform/errornumber.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Where the PDF printer writes when the program names no folder: the user's
// documents folder if there is one, otherwise the home folder. The folder is
// the printer's port, which the print dialog shows after "Where:"; a system
// printer's port may be its device URI.
class PdfPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesIntoDocumentsOrHome_data();
    void writesIntoDocumentsOrHome();
    void folderFollowsTheDocumentsFolder();
    void folderGoneFailsTheJobStart();
    void deviceUriLosesItsUserInfo_data();
    void deviceUriLosesItsUserInfo();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

void PdfPrinterTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral(".config"))));
}

void PdfPrinterTest::cleanup() {
    qputenv("HOME", m_oldHome);
    if (m_oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    m_home.reset();
}

void PdfPrinterTest::writesIntoDocumentsOrHome_data() {
    QTest::addColumn<QString>("documentsDir"); // the user's setting for it, if any
    QTest::addColumn<QString>("made");         // a folder the home holds, if any
    QTest::addColumn<QString>("expected");     // where the print goes; empty: home
    QTest::newRow("Documents there") << QString() << "Documents"
                                     << "Documents";
    QTest::newRow("no Documents: home") << QString() << QString() << QString();
    QTest::newRow("another folder set and there") << "$HOME/Papers"
                                                  << "Papers"
                                                  << "Papers";
    QTest::newRow("another folder set, not there: home") << "$HOME/Papers"
                                                         << "Documents" << QString();
}

void PdfPrinterTest::writesIntoDocumentsOrHome() {
    QFETCH(QString, documentsDir);
    QFETCH(QString, made);
    QFETCH(QString, expected);
    const QDir home(m_home->path());
    QStringList entries;
    if (!documentsDir.isEmpty()) {
        QVERIFY(home.mkpath(QStringLiteral(".config")));
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + documentsDir.toUtf8() + "\"\n");
        entries << QStringLiteral(".config");
    }
    if (!made.isEmpty()) {
        QVERIFY(home.mkdir(made));
        entries << made;
    }
    const QString folder = expected.isEmpty() ? home.path() : home.filePath(expected);

    auto pdf = platform::MakePdfPrinter(QString());
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(folder));
    pdf->Print(QStringLiteral("FN42"));
    pdf->EndDoc();
    const QString printed = QDir(folder).filePath(QStringLiteral("Tessarine Tracking Log.pdf"));
    QCOMPARE(platform::LastPdfFile(*pdf), printed);
    QVERIFY(QFileInfo(printed).size() > 0);

    // No folder made: the home holds what it held, and the print if it went there.
    if (expected.isEmpty())
        entries << QFileInfo(printed).fileName();
    entries.sort();
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             entries);
}

// The folder is looked at again whenever the dialog shows the port and when
// a job starts, so a documents folder that goes or comes meanwhile is
// followed; none is made.
void PdfPrinterTest::folderFollowsTheDocumentsFolder() {
    QDir home(m_home->path());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString printed = QStringLiteral("Tessarine Tracking Log.pdf");
    QVERIFY(home.mkdir(QStringLiteral("Documents")));
    auto pdf = platform::MakePdfPrinter(QString());
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(documents));

    QVERIFY(home.rename(QStringLiteral("Documents"), QStringLiteral("Old")));
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(home.path()));
    pdf->Print(QStringLiteral("FN42"));
    pdf->EndDoc();
    QCOMPARE(platform::LastPdfFile(*pdf), home.filePath(printed));

    QVERIFY(home.mkdir(QStringLiteral("Documents")));
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(documents));
    pdf->Print(QStringLiteral("FN42"));
    pdf->EndDoc();
    QCOMPARE(platform::LastPdfFile(*pdf), QDir(documents).filePath(printed));
    QVERIFY(QFileInfo(QDir(documents).filePath(printed)).size() > 0);
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Documents", "Old", printed}));
}

// A folder that goes between its check and the job's start fails the start:
// no job is open, nothing is written and no folder is made.
void PdfPrinterTest::folderGoneFailsTheJobStart() {
    const QDir home(m_home->path());
    QVERIFY(home.mkdir(QStringLiteral("Chosen")));
    auto pdf = platform::MakePdfPrinter(home.filePath(QStringLiteral("Chosen")));
    QVERIFY(home.rmdir(QStringLiteral("Chosen")));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(platform::ErrorNumber, pdf->Print(QStringLiteral("FN42")));
    QVERIFY(!pdf->JobOpen());
    QCOMPARE(platform::LastPdfFile(*pdf), QString());
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void PdfPrinterTest::deviceUriLosesItsUserInfo_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password") << "ipp://bob:s3cret@printhost:631/printers/laser"
                                       << "ipp://printhost:631/printers/laser";
    QTest::newRow("user alone") << "lpd://bob@printhost/queue"
                                << "lpd://printhost/queue";
    QTest::newRow("password holding an @") << "smb://bob:p@ss@server/share"
                                           << "smb://server/share";
    QTest::newRow("password holding ? and #") << "ipps://bob:a?b#c@host/ipp/print"
                                              << "ipps://host/ipp/print";
    QTest::newRow("no path") << "socket://bob:pw@10.0.0.5:9100"
                             << "socket://10.0.0.5:9100";
    QTest::newRow("no user info") << "socket://10.0.0.5:9100"
                                  << "socket://10.0.0.5:9100";
    QTest::newRow("@ in the path only") << "ipp://host/printers/a@b"
                                        << "ipp://host/printers/a@b";
    QTest::newRow("empty authority") << "file:///dev/null"
                                     << "file:///dev/null";
    QTest::newRow("no authority") << "hp:/usb/LaserJet?serial=00X"
                                  << "hp:/usb/LaserJet?serial=00X";
    QTest::newRow("empty") << ""
                           << "";
}

void PdfPrinterTest::deviceUriLosesItsUserInfo() {
    QFETCH(QString, uri);
    QFETCH(QString, shown);
    QCOMPARE(platform::UriWithoutUserInfo(uri), shown);
}

QTEST_MAIN(PdfPrinterTest)
#include "tst_pdfprinter.moc"
