/*
 * Tests the program's help at three levels: what the Show functions hand to the viewer, what the
 * shipped help file contains, and what the search window lists for a typed word. The first level
 * uses ScriptedHelp, which records the calls for the test to compare. The others read
 * TESS_HELP_FILE directly and not through HelpFilePath, so the paths that the first tests leave in
 * that variable do not affect them.
 */
#include "appstate/preferences.h"
#include "formservices/helpaccess.h"

#include "platform/helpfile.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/testing/scriptedhelp.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest>

using platform::testing::ScriptedHelp;

// QtTest runs the private slots in the order declared, and a slot ending in _data first fills the
// rows for the test of the same name.
class HelpAccessTest : public QObject {
    Q_OBJECT
private slots:
    void callsReachTheViewerWithTheirData();
    void helpFileIsReadAtEachCall();
    void helpFileHasATopicForEveryContext_data();
    void helpFileHasATopicForEveryContext();
    void helpFileParsesCleanlyAndItsLinksResolve();
    void helpFileCoversEveryCommandAndWindow();
    void searchFindsTheTopicsThatUseTheWord_data();
    void searchFindsTheTopicsThatUseTheWord();
    void mainWindowTopicShowsTheToolboxOnlyWithALog();

private:
    platform::HelpFile ShippedHelp();
};

// Reads the file anew at each call. It ends the whole program on failure because QVERIFY returns
// without a value and cannot be used here. Callers keep the result in a local variable for as long
// as they use topics found in it.
platform::HelpFile HelpAccessTest::ShippedHelp() {
    QString error;
    const auto file = platform::ReadHelpFile(QStringLiteral(TESS_HELP_FILE), &error);
    if (!file)
        qFatal("%s", qPrintable(error));
    return *file;
}

void HelpAccessTest::callsReachTheViewerWithTheirData() {
    ScriptedHelp help;
    QWidget owner;
    HelpFilePath = "/opt/tessarine/Tessrn.hlp";
    ShowHelpContents(&owner);
    ShowHelpSearch(&owner);
    ShowHelpPopup(&owner, 370);
    // No owner and a negative context: both must arrive unchanged, with nothing corrected on the
    // way.
    ShowHelpPopup(nullptr, -5);

    const auto& calls = help.calls();
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls[0].kind, ScriptedHelp::Call::Contents);
    QCOMPARE(calls[1].kind, ScriptedHelp::Call::Search);
    QVERIFY(calls[1].keyword.isEmpty());
    QCOMPARE(calls[2].kind, ScriptedHelp::Call::Popup);
    QCOMPARE(calls[2].contextId, 370);
    QCOMPARE(calls[3].contextId, -5);
    // Stops before the fourth call, the one made without an owner.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(calls[i].owner.data(), &owner);
        QCOMPARE(calls[i].helpFile, QString("/opt/tessarine/Tessrn.hlp"));
    }
    QVERIFY(!calls[3].owner);
}

void HelpAccessTest::helpFileIsReadAtEachCall() {
    ScriptedHelp help;
    HelpFilePath = "/a/Tessrn.hlp";
    ShowHelpContents(nullptr);
    // Changing the variable between two calls shows that each call uses its value of that moment
    // and not one remembered earlier.
    HelpFilePath = "/b/Tessrn.hlp";
    ShowHelpPopup(nullptr, 120);
    QCOMPARE(help.calls()[0].helpFile, QString("/a/Tessrn.hlp"));
    QCOMPARE(help.calls()[1].helpFile, QString("/b/Tessrn.hlp"));
}

void HelpAccessTest::helpFileHasATopicForEveryContext_data() {
    QTest::addColumn<int>("context");
    // Each number becomes a row of its own, so one missing topic does not hide the others.
    for (const int c : {120, 125, 130, 140, 150, 160, 170, 180, 190, 200, 205, 210, 215, 220,
                        225, 230, 235, 240, 250, 260, 340, 345, 350, 360, 370, 410, 420})
        QTest::newRow(qPrintable(QString::number(c))) << c;
}

void HelpAccessTest::helpFileHasATopicForEveryContext() {
    QFETCH(int, context);
    const platform::HelpFile file = ShippedHelp();
    const platform::HelpTopic* topic = file.FindContext(context);
    QVERIFY(topic);
    QVERIFY(!topic->title.isEmpty());
    QVERIFY(!topic->paragraphs.isEmpty());
}

void HelpAccessTest::helpFileParsesCleanlyAndItsLinksResolve() {
    const platform::HelpFile file = ShippedHelp();
    QVERIFY2(file.problems.isEmpty(), qPrintable(file.problems.join('\n')));
    QCOMPARE(file.Contents()->id, QString("contents"));
    for (const platform::HelpTopic& topic : file.topics) {
        // Links lead from topic to topic by id; a target without a topic is reported with both
        // ends.
        for (const QString& target : platform::LinkTargets(topic))
            QVERIFY2(file.FindTopic(target), qPrintable(topic.id + " -> " + target));
        QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.id));
    }
}

void HelpAccessTest::helpFileCoversEveryCommandAndWindow() {
    const platform::HelpFile file = ShippedHelp();
    QStringList titles;
    for (const platform::HelpTopic& topic : file.topics)
        titles << topic.title;
    // Titles are joined by line breaks and no command holds one, so a match cannot run over two
    // titles. A command may be part of a longer title, for instance after the name of its menu.
    const QString all = titles.join('\n');
    for (const char* command : {"New Grid Log",
                                "Open Grid Log",
                                "Close Grid Log",
                                "Print Grid Log",
                                "Save Grid Log",
                                "Save Grid Log As...",
                                "Exit",
                                "Locations",
                                "Find Gridsquare",
                                "Preferences",
                                "World Map",
                                "North America Map",
                                "Refresh Map",
                                "Grid Designators",
                                "States",
                                "Grid Log Toolbox",
                                "Plot Grids Worked",
                                "Plot Grids Verified",
                                "Contents",
                                "Search for Help on...",
                                "About",
                                "Main Window",
                                "Button Bar",
                                "Color Palette",
                                "Print Dialog",
                                "About Box",
                                "Locations Dialog",
                                "Preferences Dialog"})
        QVERIFY2(all.contains(QLatin1String(command)), command);
}

void HelpAccessTest::searchFindsTheTopicsThatUseTheWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("topic");
    const struct {
        const char* row;
        const char* typed;
        const char* topic;
    } cases[] = {
        {"great, the start of great circle", "great",
         "The Great-Circle Path, Beam Heading and Distance"},
        {"path", "path", "The Great-Circle Path, Beam Heading and Distance"},
        {"beam heading", "beam", "The Great-Circle Path, Beam Heading and Distance"},
        {"heading alone", "heading", "The Great-Circle Path, Beam Heading and Distance"},
        {"distance", "distance", "The Great-Circle Path, Beam Heading and Distance"},
        {"locator", "locator", "The Locations Dialog"},
        {"grid square in two words", "grid square", "Edit > Find Gridsquare"},
        {"band", "band", "The Grid Log Toolbox"},
        {"log", "log", "The File Menu"},
        {"print", "print", "The Print Dialog"},
        {"preferences", "preferences", "The Preferences Dialog"},
        {"colours, British spelling", "colours", "The Preferences Dialog"},
        {"colors, American spelling", "colors", "The Color Palette"},
        {"units", "units", "The Preferences Dialog"},
        {"callsign", "callsign", "The Main Window"},
        {"map", "map", "The North America Map"},
        {"worked", "worked", "Display > Plot Grids Worked"},
        {"verified", "verified", "Display > Plot Grids Verified"},
    };
    for (const auto& c : cases)
        QTest::newRow(c.row) << QString::fromUtf8(c.typed) << QString::fromUtf8(c.topic);
}

void HelpAccessTest::searchFindsTheTopicsThatUseTheWord() {
    QFETCH(QString, typed);
    QFETCH(QString, topic);
    // The real service and window, not the recording one, since the result list is what matters
    // here.
    platform::QtHelpService help;
    help.ShowSearch(nullptr, QStringLiteral(TESS_HELP_FILE), QString());
    platform::HelpWindow* window = help.Window();
    QVERIFY(window && window->SearchShown());
    // The list is read right after typing, with no key or button to start the search, so it has to
    // follow the field by itself.
    QTest::keyClicks(window->KeywordField(), typed);
    QStringList found;
    for (int i = 0; i < window->TopicList()->count(); ++i)
        found << window->TopicList()->item(i)->text();
    // Closed before the check, as a failed QVERIFY2 returns at once and would leave the window
    // open.
    window->close();
    // Other topics may be listed too; the expected one only has to be among them.
    QVERIFY2(found.contains(topic), qPrintable(typed + " finds: " + found.join(" | ")));
}

void HelpAccessTest::mainWindowTopicShowsTheToolboxOnlyWithALog() {
    const platform::HelpFile file = ShippedHelp();
    const platform::HelpTopic* topic = file.FindTopic("main-window");
    QVERIFY(topic);
    // The toolbox belongs to the open log: wherever the topic names it, it says so.
    const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.;])\\s+"));
    // Counted so that a topic without one link to the toolbox fails instead of passing with
    // nothing checked.
    int named = 0;
    for (const QString& paragraph : topic->paragraphs) {
        // Cuts at white space after a full stop or semicolon and keeps the mark, so "A; b. C"
        // gives "A;", "b." and "C".
        for (const QString& sentence : paragraph.split(sentenceEnd)) {
            // Looks for the start of a link, so the plain word toolbox does not count.
            if (!sentence.contains(QLatin1String("[[toolbox")))
                continue;
            ++named;
            QVERIFY2(
                sentence.contains(QLatin1String("while a grid log is open"), Qt::CaseInsensitive),
                qPrintable(sentence));
        }
    }
    QVERIFY(named > 0);
}

// Widgets are created here, so a full QApplication is needed.
QTEST_MAIN(HelpAccessTest)
#include "tst_help.moc"
