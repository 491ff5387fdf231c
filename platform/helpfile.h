#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The help file is a UTF-8 text of topics:
//
//   # a comment line
//   @topic <id> <context number or -> <title>
//   @keywords first keyword; second keyword
//   Lines of text; a blank line ends a paragraph.
//   - a line starting with a dash is a list item
//   Links read [[topic-id]] (shown with the target's title) or [[topic-id|text]].
//
// The topic with the id "contents" is the contents page; without one the
// first topic is.
namespace platform {

struct HelpTopic {
    QString id;
    std::optional<int32_t> context;
    QString title;
    QStringList keywords;
    // Raw paragraphs with their link markup; list items keep their "- ".
    QStringList paragraphs;
    int line = 0;
};

struct HelpFile {
    QList<HelpTopic> topics;
    // What the parser skipped or found doubtful, each as "line N: what".
    QStringList problems;

    const HelpTopic* FindTopic(const QString& id) const;
    const HelpTopic* FindContext(int32_t context) const;
    const HelpTopic* Contents() const;

    // Every keyword once, sorted without regard to case.
    QStringList Keywords() const;
    QList<const HelpTopic*> TopicsForKeyword(const QString& keyword) const;
    // The first keyword that begins with `typed`, or an empty text.
    QString KeywordStartingWith(const QString& typed) const;
};

HelpFile ParseHelpFile(const QString& text);

// Reads and parses the file; on failure returns nothing and says why in `error`.
std::optional<HelpFile> ReadHelpFile(const QString& path, QString* error);

// The ids that the topic's links point at, in order.
QStringList LinkTargets(const HelpTopic& topic);

// The topic as rich text: its title as a heading, then its paragraphs; links
// become anchors "topic:<id>".
QString TopicHtml(const HelpFile& file, const HelpTopic& topic);

inline constexpr auto TopicScheme = "topic";

} // namespace platform
