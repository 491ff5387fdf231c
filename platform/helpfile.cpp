/*
 * Parses the help text into topics, answers lookups on them and renders a topic as rich text. The
 * parser goes line by line, gathers text into the current paragraph and hands it to the open topic
 * when a blank line, a directive, a list item or the end of the text closes it. Faulty lines are
 * noted in the problem list and parsing goes on. Link markup stays raw in the stored paragraphs
 * and is resolved only at rendering, so a link may name a topic that comes later in the text.
 */
#include "helpfile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

const QRegularExpression& LinkPattern() {
    // Group 1 is the id, which can hold neither "]" nor "|"; group 2 is the optional text after
    // the "|". The pattern is static, so it is built only once.
    static const QRegularExpression pattern(QStringLiteral(R"(\[\[([^\]|]+)(?:\|([^\]]*))?\]\])"));
    return pattern;
}

QString Problem(int line, const QString& what) {
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// Parses in 64 bits and checks the range before narrowing, so "2147483648" is refused instead of
// wrapping to a negative number.
std::optional<int32_t> ParseContext(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

class Parser {
public:
    HelpFile Run(const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            Line(i + 1, lines[i].trimmed());
        // The text may end without a blank line, and its last paragraph would otherwise be lost.
        EndParagraph();
        return std::move(m_file);
    }

private:
    void Line(int number, const QString& line) {
        // A comment line does not close the paragraph: text before and after it is joined. Lines
        // arrive trimmed, so an indented "#" counts too.
        if (line.startsWith(QLatin1Char('#')))
            return;
        if (line.startsWith(QLatin1Char('@'))) {
            // Must come before the directive runs, because a new topic replaces m_topic and the
            // pending text still belongs to the old one.
            EndParagraph();
            Directive(number, line);
            return;
        }
        if (line.isEmpty()) {
            EndParagraph();
            return;
        }
        if (!m_topic) {
            m_file.problems << Problem(number, QStringLiteral("text outside a topic"));
            return;
        }
        // An item is a paragraph of its own. The first call stores any text before it, the second
        // stores the item at once, so a following line starts a new paragraph and does not
        // continue the item.
        if (line.startsWith(QStringLiteral("- "))) {
            EndParagraph();
            m_paragraph = line;
            EndParagraph();
            return;
        }
        m_paragraph = m_paragraph.isEmpty() ? line : m_paragraph + QLatin1Char(' ') + line;
    }

    void Directive(int number, const QString& line) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString name = line.left(space < 0 ? line.size() : space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (name == QLatin1String("@topic"))
            Topic(number, rest);
        else if (name == QLatin1String("@keywords"))
            Keywords(number, rest);
        else
            m_file.problems << Problem(number, QStringLiteral("unknown directive %1").arg(name));
    }

    void Topic(int number, const QString& rest) {
        // Closed before any check, so that text after a rejected header is reported as outside a
        // topic and does not end up in the previous one.
        m_topic = nullptr;
        // "@topic setup 12 Getting started" gives the id "setup", context 12 and the title
        // "Getting started". Empty parts are skipped, so several spaces in a title shrink to one.
        const QStringList parts = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 3) {
            m_file.problems << Problem(number, QStringLiteral("a topic needs an id, a context "
                                                              "number or - and a title"));
            return;
        }
        HelpTopic topic;
        topic.id = parts[0];
        topic.line = number;
        if (parts[1] != QLatin1String("-")) {
            topic.context = ParseContext(parts[1]);
            if (!topic.context) {
                m_file.problems << Problem(number,
                                           QStringLiteral("bad context number %1").arg(parts[1]));
                return;
            }
            // The first topic with a number or an id keeps it; a later one that repeats either is
            // left out whole.
            if (m_file.FindContext(*topic.context)) {
                m_file.problems << Problem(
                    number, QStringLiteral("context %1 used twice").arg(*topic.context));
                return;
            }
        }
        if (m_file.FindTopic(topic.id)) {
            m_file.problems << Problem(number, QStringLiteral("topic %1 used twice").arg(topic.id));
            return;
        }
        topic.title = parts.mid(2).join(QLatin1Char(' '));
        m_file.topics.append(std::move(topic));
        // Taken only after the append, which may move the list's elements. The next append comes
        // after m_topic has been reset, so the pointer is not used once it could be stale.
        m_topic = &m_file.topics.last();
    }

    void Keywords(int number, const QString& rest) {
        if (!m_topic) {
            m_file.problems << Problem(number, QStringLiteral("keywords outside a topic"));
            return;
        }
        for (const QString& word : rest.split(QLatin1Char(';'))) {
            const QString keyword = word.trimmed();
            // Compared without regard to case, with the first spelling kept: "Log; log" stores
            // "Log".
            if (!keyword.isEmpty() && !m_topic->keywords.contains(keyword, Qt::CaseInsensitive))
                m_topic->keywords << keyword;
        }
    }

    // Does nothing when no text is pending, so callers need not check first.
    void EndParagraph() {
        if (m_topic && !m_paragraph.isEmpty())
            m_topic->paragraphs << m_paragraph;
        m_paragraph.clear();
    }

    HelpFile m_file;
    // Points into m_file.topics; only the last topic is ever open.
    HelpTopic* m_topic = nullptr;
    QString m_paragraph;
};

// Walks the links from left to right, copying the escaped text between them; `at` marks the end of
// what has been written. The escaping is done piece by piece, because escaping the finished result
// would also destroy the anchors.
QString Inline(const HelpFile& file, const QString& paragraph) {
    QString html;
    qsizetype at = 0;
    auto it = LinkPattern().globalMatch(paragraph);
    while (it.hasNext()) {
        const auto match = it.next();
        html += paragraph.mid(at, match.capturedStart() - at).toHtmlEscaped();
        const QString id = match.captured(1).trimmed();
        QString text = match.captured(2).trimmed();
        // Both "[[setup]]" and "[[setup|]]" show the target's title. An id that no topic has is
        // shown as it stands, and still becomes a link.
        if (text.isEmpty()) {
            const HelpTopic* target = file.FindTopic(id);
            text = target ? target->title : id;
        }
        // One arg call fills all three places in a single pass, so a "%2" inside an id or a text
        // is not taken for a place marker.
        html += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                    .arg(QLatin1String(TopicScheme), id.toHtmlEscaped(), text.toHtmlEscaped());
        at = match.capturedEnd();
    }
    html += paragraph.mid(at).toHtmlEscaped();
    return html;
}

} // namespace

// The id must match exactly, including case. The result points into `topics` and holds only while
// that list is unchanged and alive; the same goes for the other lookups that return topics.
const HelpTopic* HelpFile::FindTopic(const QString& id) const {
    const auto it =
        std::find_if(topics.begin(), topics.end(), [&](const HelpTopic& t) { return t.id == id; });
    return it == topics.end() ? nullptr : &*it;
}

const HelpTopic* HelpFile::FindContext(int32_t context) const {
    // A topic without a context number compares unequal to every number, so it is never found
    // here.
    const auto it = std::find_if(topics.begin(), topics.end(),
                                 [&](const HelpTopic& t) { return t.context == context; });
    return it == topics.end() ? nullptr : &*it;
}

const HelpTopic* HelpFile::Contents() const {
    if (const HelpTopic* contents = FindTopic(QStringLiteral("contents")))
        return contents;
    return topics.isEmpty() ? nullptr : &topics.first();
}

QStringList HelpFile::Keywords() const {
    QStringList all;
    for (const HelpTopic& topic : topics) {
        for (const QString& keyword : topic.keywords) {
            if (!all.contains(keyword, Qt::CaseInsensitive))
                all << keyword;
        }
    }
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return all;
}

QList<const HelpTopic*> HelpFile::TopicsForKeyword(const QString& keyword) const {
    QList<const HelpTopic*> found;
    for (const HelpTopic& topic : topics) {
        if (topic.keywords.contains(keyword, Qt::CaseInsensitive))
            found << &topic;
    }
    return found;
}

QString HelpFile::KeywordStartingWith(const QString& typed) const {
    const QString wanted = typed.trimmed();
    // Every text starts with the empty one, so without this check a blank entry would find the
    // first keyword.
    if (wanted.isEmpty())
        return {};
    // The keywords come sorted, so of several matches the alphabetically first wins: "lo" finds
    // "Log" before "Logbook".
    for (const QString& keyword : Keywords()) {
        if (keyword.startsWith(wanted, Qt::CaseInsensitive))
            return keyword;
    }
    return {};
}

HelpFile ParseHelpFile(const QString& text) {
    QString unified = text;
    // With carriage returns gone, files with Windows and with Unix line ends split alike.
    unified.remove(QLatin1Char('\r'));
    return Parser().Run(unified);
}

std::optional<HelpFile> ReadHelpFile(const QString& path, QString* error) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QStringLiteral("The help file \"%1\" cannot be opened: %2.")
                         .arg(path, path.isEmpty() ? QStringLiteral("no file was named")
                                                   : file.errorString());
        }
        return std::nullopt;
    }
    HelpFile help = ParseHelpFile(QString::fromUtf8(file.readAll()));
    // Problems in single lines do not fail the reading, but a file without any topic does. A
    // caller that gets a value can therefore rely on at least one topic.
    if (help.topics.isEmpty()) {
        if (error)
            *error = QStringLiteral("The help file \"%1\" holds no topics.").arg(path);
        return std::nullopt;
    }
    return help;
}

QStringList LinkTargets(const HelpTopic& topic) {
    QStringList targets;
    for (const QString& paragraph : topic.paragraphs) {
        auto it = LinkPattern().globalMatch(paragraph);
        while (it.hasNext())
            targets << it.next().captured(1).trimmed();
    }
    return targets;
}

// Neighbouring items share one list: for text, item, item, text the list opens before the first
// item and closes before the last text. `inList` remembers what the previous paragraph was.
QString TopicHtml(const HelpFile& file, const HelpTopic& topic) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(topic.title.toHtmlEscaped());
    bool inList = false;
    for (const QString& paragraph : topic.paragraphs) {
        const bool item = paragraph.startsWith(QStringLiteral("- "));
        if (item && !inList)
            html += QStringLiteral("<ul>");
        if (!item && inList)
            html += QStringLiteral("</ul>");
        inList = item;
        html += item ? QStringLiteral("<li>%1</li>").arg(Inline(file, paragraph.mid(2)))
                     : QStringLiteral("<p>%1</p>").arg(Inline(file, paragraph));
    }
    // A topic that ends with an item has no later paragraph to close the list.
    if (inList)
        html += QStringLiteral("</ul>");
    return html;
}

} // namespace platform
