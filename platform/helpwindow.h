#pragma once

#include "helpfile.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextBrowser;
class QToolButton;

namespace platform {

// The help window: a topic page with links, the contents page one click away
// and a keyword index with a field that finds keywords as they are typed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Reads the file again when its path differs from the one loaded or the
    // last reading failed.
    void Load(const QString& path);
    const QString& Path() const { return m_path; }
    bool HasFile() const { return m_file.has_value(); }

    void ShowContents();
    void ShowSearch(const QString& keyword);
    void ShowTopic(const QString& id);

    // What the window shows, for the code that checks it.
    QString CurrentTopicId() const { return m_topicId; }
    bool SearchShown() const;
    QTextBrowser* TopicView() const { return m_view; }
    QLineEdit* KeywordField() const { return m_keyword; }
    QListWidget* KeywordList() const { return m_keywords; }
    QListWidget* TopicList() const { return m_found; }

private:
    void ShowError();
    void FillKeywords();
    void KeywordTyped(const QString& text);
    void KeywordPicked(const QString& keyword);
    void KeywordEntered();
    void TopicChosen();
    void LinkClicked(const QUrl& url);
    void Back();

    QString m_path;
    std::optional<HelpFile> m_file;
    QString m_error;
    QString m_topicId;
    QStringList m_history;

    QToolButton* m_contentsButton;
    QToolButton* m_indexButton;
    QToolButton* m_backButton;
    QStackedWidget* m_pages;
    QTextBrowser* m_view;
    QLineEdit* m_keyword;
    QListWidget* m_keywords;
    QListWidget* m_found;
};

// A small frameless window with one topic's text; it closes on a click, on
// Esc and when it loses the focus.
class HelpPopup : public QWidget {
    Q_OBJECT
public:
    explicit HelpPopup(QWidget* parent = nullptr);

    void SetContent(const QString& html);
    QString Text() const;
    void ShowNear(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* m_text;
};

} // namespace platform
