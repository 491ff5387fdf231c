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
// the printer's port, which the print dialog shows after "Where:".
class PdfPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesIntoDocumentsOrHome_data();
    void writesIntoDocumentsOrHome();
    void removedFolderFailsThePrint();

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

// The folder is chosen when the printer is made, so the dialog shows where
// the prints go; one removed since fails the print and is not made again.
void PdfPrinterTest::removedFolderFailsThePrint() {
    const QDir home(m_home->path());
    QVERIFY(home.mkdir(QStringLiteral("Documents")));
    auto pdf = platform::MakePdfPrinter(QString());
    QVERIFY(home.rmdir(QStringLiteral("Documents")));
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(home.filePath(QStringLiteral("Documents"))));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(platform::ErrorNumber, pdf->Print(QStringLiteral("FN42")));
    pdf->EndDoc();
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(PdfPrinterTest)
#include "tst_pdfprinter.moc"
