/*
 * Writes small help texts to a temporary directory, parses them, and drives the viewer's windows
 * over the result. The first tests call the parser and the HTML builder directly on text. The
 * later ones go through a QtHelpService, which opens a help window for contents and search, or a
 * popup for one context number. Most of them share one sample text, so a change to it moves the
 * expected keywords, counts and titles in several tests at once. A scripted dialog recorder lives
 * around each test to prove that no message box was raised.
 */
#include "platform/helpfile.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/testing/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace platform;

namespace {

// The parts of this text are chosen for the tests: "-" in place of a number leaves a topic without
// a context, "bands" and "Bands" differ only in case, one link has its own text and one has none,
// and the last topic holds characters that HTML must escape.
const char* const Sample = R"(# a sample
@topic contents - Sample Contents
@keywords contents
See [[band]] and [[grid|the grid list]].

@topic band 350 Band List
@keywords bands; current band
Choose a band.
It becomes the current band.

- first item
- second item
After the list.

@topic grid 360 Grid List
@keywords Bands; squares
The squares <logged> & shown.
)";

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds init and cleanup by these names and runs them around each test function, and
    // around each row of a data-driven one.
    void init();
    void cleanup();

    void parsesTopicsKeywordsAndContexts();
    void parsesParagraphsListsAndLinks();
    // The _data suffix ties this table to the test of the same name; QtTest fills the table first
    // and then runs the test once for each row.
    void reportsDoubtfulLines_data();
    void reportsDoubtfulLines();
    void keywordIndexIgnoresCase();
    void htmlEscapesTextAndMakesLinks();
    void readsCrLfFilesAndReportsMissingOnes();

    void contentsOpensTheContentsTopic();
    void searchOpensIndexWithKeywordField();
    void searchWithEmptyKeywordLeavesFieldEmpty();
    void linksAndBackNavigate();
    void popupShowsTheContextTopicAndClosesOnEsc();
    void popupClosesOnClick();
    void popupForUnknownContextSaysSo();
    void missingFileIsReportedInTheViewer();

private:
    QString WriteSample(const QString& text = QString::fromUtf8(Sample));

    // One directory serves the whole run, so files written by one test are still there for the
    // next.
    QTemporaryDir m_dir;
    // Owned from init to cleanup and null between tests.
    testing::ScriptedDialogs* m_dialogs = nullptr;
};

// The recorder must exist before a test opens a viewer window, or a box raised there would not be
// counted in cleanup.
void HelpViewerTest::init() {
    m_dialogs = new testing::ScriptedDialogs;
}

void HelpViewerTest::cleanup() {
    // The viewer says its troubles in its own windows, never in a box.
    QCOMPARE(m_dialogs->shown().size(), 0);
    delete m_dialogs;
    m_dialogs = nullptr;
}

// Each call writes the same sample.hlp, so a later call replaces the earlier content under an
// unchanged path. The file is closed when f goes out of scope, which puts the bytes on disk before
// the caller uses the path.
QString HelpViewerTest::WriteSample(const QString& text) {
    const QString path = m_dir.filePath(QStringLiteral("sample.hlp"));
    QFile f(path);
    // Opened without QIODevice::Text, so line ends are written as they stand; the CR LF test
    // depends on that.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the sample help file");
    f.write(text.toUtf8());
    return path;
}

void HelpViewerTest::parsesTopicsKeywordsAndContexts() {
    const HelpFile file = ParseHelpFile(QString::fromUtf8(Sample));
    // The second argument prints the parser's own complaints when the sample is not accepted
    // whole.
    QVERIFY2(file.problems.isEmpty(), qPrintable(file.problems.join('\n')));
    QCOMPARE(file.topics.size(), 3);
    QCOMPARE(file.Contents()->id, QString("contents"));
    // The "-" in the sample's topic line has to come out as no context at all, not as context 0.
    QVERIFY(!file.Contents()->context.has_value());
    const HelpTopic* band = file.FindContext(350);
    QVERIFY(band);
    QCOMPARE(band->id, QString("band"));
    QCOMPARE(band->title, QString("Band List"));
    // The keyword line is cut at the semicolon and the blank after it is dropped, while the blank
    // inside "current band" stays.
    QCOMPARE(band->keywords, QStringList({"bands", "current band"}));
    QCOMPARE(file.FindContext(360)->id, QString("grid"));
    QVERIFY(!file.FindContext(370));
    QVERIFY(!file.FindTopic("nothing"));
}

void HelpViewerTest::parsesParagraphsListsAndLinks() {
    const HelpFile file = ParseHelpFile(QString::fromUtf8(Sample));
    const HelpTopic* band = file.FindTopic("band");
    // Neighbouring plain lines join into one paragraph with a blank between them. A line starting
    // with "- " stands alone and keeps its marker, and the plain line after the list starts a new
    // paragraph although no empty line parts them.
    QCOMPARE(band->paragraphs, QStringList({"Choose a band. It becomes the current band.",
                                            "- first item", "- second item", "After the list."}));
    // For [[grid|the grid list]] the target is the part before the bar; targets come in the order
    // of the text.
    QCOMPARE(LinkTargets(*file.Contents()), QStringList({"band", "grid"}));
}

// Each row gives a text with exactly one fault, the start of the message expected for it, and the
// number of topics that survive. A faulty topic line adds no topic, so the count is 0 when it is
// the only one.
void HelpViewerTest::reportsDoubtfulLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("topics");
    QTest::newRow("text before the first topic") << "stray\n@topic a - A"
                                                 << "line 1: text outside a topic" << 1;
    QTest::newRow("topic without title") << "@topic a 5"
                                         << "line 1: a topic needs" << 0;
    QTest::newRow("context not a number") << "@topic a x1 A"
                                          << "line 1: bad context number x1" << 0;
    // 4294967296 is 2 to the power 32, one more than the largest unsigned 32-bit value,
    // 4294967295.
    QTest::newRow("context beyond 32 bits") << "@topic a 4294967296 A"
                                            << "line 1: bad context number" << 0;
    // The first user of a number or id keeps it and the second topic is dropped, so one topic is
    // left of two.
    QTest::newRow("context used twice") << "@topic a 5 A\n@topic b 5 B"
                                        << "line 2: context 5 used twice" << 1;
    QTest::newRow("id used twice") << "@topic a 5 A\n@topic a 6 B"
                                   << "line 2: topic a used twice" << 1;
    QTest::newRow("unknown directive") << "@topic a - A\n@bold x"
                                       << "line 2: unknown directive @bold" << 1;
    QTest::newRow("keywords outside a topic") << "@keywords x"
                                              << "line 1: keywords outside a topic" << 0;
}

void HelpViewerTest::reportsDoubtfulLines() {
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QFETCH(int, topics);
    const HelpFile file = ParseHelpFile(text);
    // Checked before first() is called below, which needs a list that is not empty.
    QCOMPARE(file.problems.size(), 1);
    // Only the beginning is compared, so a row may leave out the rest of a longer message.
    QVERIFY2(file.problems.first().startsWith(problem), qPrintable(file.problems.first()));
    QCOMPARE(file.topics.size(), topics);
}

void HelpViewerTest::keywordIndexIgnoresCase() {
    const HelpFile file = ParseHelpFile(QString::fromUtf8(Sample));
    // "Bands" of the grid topic is the same keyword as "bands".
    QCOMPARE(file.Keywords(), QStringList({"bands", "contents", "current band", "squares"}));
    // Both the band and the grid topic are found, though neither spells the keyword in capitals.
    QCOMPARE(file.TopicsForKeyword("BANDS").size(), 2);
    QCOMPARE(file.KeywordStartingWith("cu"), QString("current band"));
    // "contents" and "current band" both begin with c; the first in sorted order wins.
    QCOMPARE(file.KeywordStartingWith("C"), QString("contents"));
    // An empty beginning matches nothing rather than the first keyword; the search window's empty
    // start relies on the same rule.
    QCOMPARE(file.KeywordStartingWith(""), QString());
    QCOMPARE(file.KeywordStartingWith("zz"), QString());
}

void HelpViewerTest::htmlEscapesTextAndMakesLinks() {
    const HelpFile file = ParseHelpFile(QString::fromUtf8(Sample));
    const QString contents = TopicHtml(file, *file.Contents());
    // A link without its own text shows the title of the topic it leads to.
    QVERIFY(contents.contains(R"(<a href="topic:band">Band List</a>)"));
    QVERIFY(contents.contains(R"(<a href="topic:grid">the grid list</a>)"));
    const QString grid = TopicHtml(file, *file.FindTopic("grid"));
    QVERIFY(grid.contains("&lt;logged&gt; &amp; shown"));
    const QString band = TopicHtml(file, *file.FindTopic("band"));
    // Neighbouring list paragraphs share one list, lose their "- " marker, and the list is closed
    // before the next plain paragraph.
    QVERIFY(
        band.contains("<ul><li>first item</li><li>second item</li></ul><p>After the list.</p>"));
}

void HelpViewerTest::readsCrLfFilesAndReportsMissingOnes() {
    QString text = QString::fromUtf8(Sample);
    text.replace("\n", "\r\n");
    QString error;
    const auto file = ReadHelpFile(WriteSample(text), &error);
    QVERIFY(file.has_value());
    // A carriage return left on the topic line would show up here at the end of the title.
    QCOMPARE(file->FindContext(350)->title, QString("Band List"));
    QVERIFY(file->problems.isEmpty());

    const QString missing = m_dir.filePath("none.hlp");
    QVERIFY(!ReadHelpFile(missing, &error).has_value());
    QVERIFY(error.contains(missing));
    // A file that can be read but holds no topic counts as a failure too, with its own message.
    QVERIFY(!ReadHelpFile(WriteSample("# only a comment\n"), &error).has_value());
    QVERIFY(error.contains("no topics"));
}

void HelpViewerTest::contentsOpensTheContentsTopic() {
    // Declared before the service so that it is destroyed after it; the help window is a child of
    // this widget.
    QWidget owner;
    QtHelpService help;
    help.ShowContents(&owner, WriteSample());
    HelpWindow* window = help.Window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), &owner);
    QVERIFY(!window->SearchShown());
    QCOMPARE(window->CurrentTopicId(), QString("contents"));
    QVERIFY(window->TopicView()->toPlainText().contains("Sample Contents"));
    // A second call reuses the window.
    help.ShowContents(&owner, window->Path());
    QCOMPARE(help.Window(), window);
    window->close();
}

void HelpViewerTest::searchOpensIndexWithKeywordField() {
    QtHelpService help;
    help.ShowSearch(nullptr, WriteSample(), "cur");
    HelpWindow* window = help.Window();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->SearchShown());
    QCOMPARE(window->KeywordField()->text(), QString("cur"));
    // The list holds all four distinct keywords of the sample: the keyword passed in selects an
    // entry and does not filter the others out.
    QCOMPARE(window->KeywordList()->count(), 4);
    QCOMPARE(window->KeywordList()->currentItem()->text(), QString("current band"));
    QCOMPARE(window->TopicList()->count(), 1);

    // Typing moves the list; Enter opens the first topic found.
    window->KeywordField()->clear();
    QTest::keyClicks(window->KeywordField(), "sq");
    QCOMPARE(window->KeywordList()->currentItem()->text(), QString("squares"));
    // Only the grid topic carries "squares", so Enter has one topic to open, and the window turns
    // from the index to the topic text.
    QTest::keyClick(window->KeywordField(), Qt::Key_Return);
    QVERIFY(!window->SearchShown());
    QCOMPARE(window->CurrentTopicId(), QString("grid"));
    window->close();
}

void HelpViewerTest::searchWithEmptyKeywordLeavesFieldEmpty() {
    QtHelpService help;
    help.ShowSearch(nullptr, WriteSample(), QString());
    HelpWindow* window = help.Window();
    QVERIFY(window->SearchShown());
    QVERIFY(window->KeywordField()->text().isEmpty());
    QVERIFY(!window->KeywordList()->currentItem());
    QCOMPARE(window->TopicList()->count(), 0);
    window->close();
}

void HelpViewerTest::linksAndBackNavigate() {
    QtHelpService help;
    help.ShowContents(nullptr, WriteSample());
    HelpWindow* window = help.Window();
    // Emitting the signal stands in for a click on the link; the address has the form that
    // TopicHtml writes into its anchors.
    emit window->TopicView()->anchorClicked(QUrl("topic:band"));
    QCOMPARE(window->CurrentTopicId(), QString("band"));
    // The button is looked up by object name, so the window has to go on using "HelpBack" for it.
    QTest::mouseClick(window->findChild<QWidget*>("HelpBack"), Qt::LeftButton);
    QCOMPARE(window->CurrentTopicId(), QString("contents"));
    window->close();
}

void HelpViewerTest::popupShowsTheContextTopicAndClosesOnEsc() {
    QWidget owner;
    owner.show();
    QtHelpService help;
    help.ShowPopup(&owner, WriteSample(), 360);
    // QPointer turns null once the popup is deleted, so it can be tested after closing where a
    // plain pointer would dangle.
    QPointer<HelpPopup> popup = help.Popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup->Text().contains("Grid List"));
    QVERIFY(popup->Text().contains("The squares <logged> & shown."));
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup || !popup->isVisible());
    // Runs the event loop until the popup is really deleted, as hiding it alone is not enough.
    QTRY_VERIFY(!popup);
}

void HelpViewerTest::popupClosesOnClick() {
    QtHelpService help;
    help.ShowPopup(nullptr, WriteSample(), 350);
    QPointer<HelpPopup> popup = help.Popup();
    QVERIFY(popup && popup->isVisible());
    // A second popup takes the place of the first.
    help.ShowPopup(nullptr, WriteSample(), 360);
    // The pointer still refers to the first popup here; it is set to the second one below.
    QVERIFY(!popup || !popup->isVisible());
    popup = help.Popup();
    QVERIFY(popup->Text().contains("Grid List"));
    QTest::mouseClick(popup, Qt::LeftButton);
    QTRY_VERIFY(!popup);
}

void HelpViewerTest::popupForUnknownContextSaysSo() {
    QtHelpService help;
    help.ShowPopup(nullptr, WriteSample(), 999);
    QVERIFY(help.Popup()->Text().contains("no topic for context 999"));
    help.Popup()->close();
}

void HelpViewerTest::missingFileIsReportedInTheViewer() {
    const QString missing = m_dir.filePath("Tessrn.hlp");
    QtHelpService help;
    help.ShowContents(nullptr, missing);
    QVERIFY(help.Window()->TopicView()->toPlainText().contains(missing));
    help.ShowSearch(nullptr, missing, QString());
    // Without a readable file there is no index to show, so the search request ends in the text
    // view with the error.
    QVERIFY(!help.Window()->SearchShown());
    QVERIFY(help.Window()->TopicView()->toPlainText().contains("cannot be opened"));
    help.ShowPopup(nullptr, missing, 120);
    QVERIFY(help.Popup()->Text().contains(missing));
    help.Popup()->close();

    // Once the file is there the same window reads it.
    QFile::copy(WriteSample(), missing);
    help.ShowContents(nullptr, missing);
    QCOMPARE(help.Window()->CurrentTopicId(), QString("contents"));
    help.Window()->close();
}

// The include after this line is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(HelpViewerTest)
#include "tst_helpviewer.moc"
