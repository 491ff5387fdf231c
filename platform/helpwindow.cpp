/*
 * Shows help topics in a window with two stacked pages, one for a topic and one for the keyword
 * search, and in a small popup. Load reads the file and resets the state tied to it; contents,
 * links, found topics and Back then all go through ShowTopic, which keeps the current id and the
 * history. In the search page the field and the keyword list steer each other, with signals
 * blocked where one writes to the other. The popup is given its content first, then placed near a
 * point.
 */
#include "helpwindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// These serve both as insert positions and as the indexes that are later selected, so the pages
// must be inserted in this order.
constexpr int TopicPage = 0;
constexpr int SearchPage = 1;
// Each found item carries its topic's id under this role, because titles need not be unique.
constexpr int TopicIdRole = Qt::UserRole;

QToolButton* Button(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tessarine Help"));
    resize(560, 480);

    m_contentsButton = Button(QStringLiteral("&Contents"), QStringLiteral("HelpContents"), this);
    m_indexButton = Button(QStringLiteral("&Index"), QStringLiteral("HelpIndex"), this);
    m_backButton = Button(QStringLiteral("&Back"), QStringLiteral("HelpBack"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contentsButton);
    buttons->addWidget(m_indexButton);
    buttons->addWidget(m_backButton);
    buttons->addStretch();

    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("HelpTopicView"));
    // Keeps the browser from following links itself; "topic:" is not an address it could load.
    // Clicks arrive at LinkClicked instead.
    m_view->setOpenLinks(false);

    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("HelpSearchPage"));
    auto* prompt = new QLabel(QStringLiteral("&Type a word, or select one from the list:"), search);
    m_keyword = new QLineEdit(search);
    m_keyword->setObjectName(QStringLiteral("HelpKeywordField"));
    prompt->setBuddy(m_keyword);
    m_keywords = new QListWidget(search);
    m_keywords->setObjectName(QStringLiteral("HelpKeywordList"));
    auto* foundLabel = new QLabel(QStringLiteral("Topics &found:"), search);
    m_found = new QListWidget(search);
    m_found->setObjectName(QStringLiteral("HelpTopicList"));
    foundLabel->setBuddy(m_found);
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(m_keyword);
    searchLayout->addWidget(m_keywords, 2);
    searchLayout->addWidget(foundLabel);
    searchLayout->addWidget(m_found, 1);

    m_pages = new QStackedWidget(this);
    m_pages->insertWidget(TopicPage, m_view);
    m_pages->insertWidget(SearchPage, search);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages);

    connect(m_contentsButton, &QToolButton::clicked, this, &HelpWindow::ShowContents);
    connect(m_indexButton, &QToolButton::clicked, this, [this] { ShowSearch(m_keyword->text()); });
    connect(m_backButton, &QToolButton::clicked, this, &HelpWindow::Back);
    connect(m_view, &QTextBrowser::anchorClicked, this, &HelpWindow::LinkClicked);
    // textEdited fires for the user's typing but not for setText, which is why ShowSearch calls
    // KeywordTyped itself.
    connect(m_keyword, &QLineEdit::textEdited, this, &HelpWindow::KeywordTyped);
    connect(m_keyword, &QLineEdit::returnPressed, this, &HelpWindow::KeywordEntered);
    connect(m_keywords, &QListWidget::currentTextChanged, this, &HelpWindow::KeywordPicked);
    connect(m_keywords, &QListWidget::itemActivated, this, &HelpWindow::KeywordEntered);
    connect(m_found, &QListWidget::itemActivated, this, &HelpWindow::TopicChosen);
}

void HelpWindow::Load(const QString& path) {
    // Returning early keeps the current topic and the history when help is opened again on the
    // same file.
    if (path == m_path && m_file)
        return;
    m_path = path;
    // The ids in the history belong to the old file and may not exist in the new one.
    m_history.clear();
    m_topicId.clear();
    m_error.clear();
    m_file = ReadHelpFile(path, &m_error);
    FillKeywords();
    m_backButton->setEnabled(false);
}

bool HelpWindow::SearchShown() const {
    return m_pages->currentIndex() == SearchPage;
}

void HelpWindow::ShowError() {
    // With no current topic, the error text cannot enter the history as a page to go back to.
    m_topicId.clear();
    m_view->setPlainText(m_error);
    m_pages->setCurrentIndex(TopicPage);
}

void HelpWindow::ShowContents() {
    const HelpTopic* contents = m_file ? m_file->Contents() : nullptr;
    if (!contents) {
        ShowError();
        return;
    }
    ShowTopic(contents->id);
}

void HelpWindow::ShowSearch(const QString& keyword) {
    if (!m_file) {
        ShowError();
        return;
    }
    m_pages->setCurrentIndex(SearchPage);
    m_keyword->setText(keyword);
    KeywordTyped(keyword);
    m_keyword->setFocus();
}

void HelpWindow::ShowTopic(const QString& id) {
    const HelpTopic* topic = m_file ? m_file->FindTopic(id) : nullptr;
    // An unknown id, as from a link without a target, leaves page and history as they are.
    if (!topic)
        return;
    // Only a real change of topic is recorded: going from "contents" to "setup" and then to
    // "setup" again leaves just "contents" in the history.
    if (!m_topicId.isEmpty() && m_topicId != id)
        m_history << m_topicId;
    m_backButton->setEnabled(!m_history.isEmpty());
    m_topicId = id;
    m_view->setHtml(TopicHtml(*m_file, *topic));
    m_pages->setCurrentIndex(TopicPage);
}

void HelpWindow::FillKeywords() {
    m_keywords->clear();
    m_found->clear();
    if (m_file)
        m_keywords->addItems(m_file->Keywords());
}

void HelpWindow::KeywordTyped(const QString& text) {
    if (!m_file)
        return;
    // The list follows the typing without taking over the field.
    const QSignalBlocker block(m_keywords);
    const QString match = m_file->KeywordStartingWith(text);
    // Qt::MatchFixedString compares the whole text without regard to case, so "log" does not pick
    // up "logbook".
    const auto items = m_keywords->findItems(match, Qt::MatchFixedString);
    // The old topics must go as well, or Enter would open one that does not belong to the typed
    // text.
    if (match.isEmpty() || items.isEmpty()) {
        m_keywords->setCurrentRow(-1);
        m_found->clear();
        return;
    }
    // With the list's signals on, this would reach KeywordPicked, and typing "lo" would at once
    // put "log" into the field.
    m_keywords->setCurrentItem(items.first());
    m_keywords->scrollToItem(items.first());
    m_found->clear();
    for (const HelpTopic* topic : m_file->TopicsForKeyword(match)) {
        auto* item = new QListWidgetItem(topic->title, m_found);
        item->setData(TopicIdRole, topic->id);
    }
}

void HelpWindow::KeywordPicked(const QString& keyword) {
    // The list reports an empty text when it has no current item any more; the field then keeps
    // what was typed.
    if (keyword.isEmpty())
        return;
    const QSignalBlocker block(m_keyword);
    m_keyword->setText(keyword);
    // The search by prefix still lands on the picked keyword, because in the sorted list it stands
    // before longer ones that begin with it: "log" before "logbook".
    KeywordTyped(keyword);
}

// Serves Enter in the field as well as an activated keyword in the list. The search is repeated
// first, so the topics match the field's present text.
void HelpWindow::KeywordEntered() {
    KeywordTyped(m_keyword->text());
    // Enter goes to the first topic of the keyword found.
    if (m_found->count() > 0) {
        m_found->setCurrentRow(0);
        TopicChosen();
    }
}

void HelpWindow::TopicChosen() {
    if (const QListWidgetItem* item = m_found->currentItem())
        ShowTopic(item->data(TopicIdRole).toString());
}

void HelpWindow::LinkClicked(const QUrl& url) {
    // For "topic:setup" the scheme is "topic" and the path "setup". Links with another scheme are
    // ignored.
    if (url.scheme() == QLatin1String(TopicScheme))
        ShowTopic(url.path());
}

void HelpWindow::Back() {
    if (m_history.isEmpty())
        return;
    const QString previous = m_history.takeLast();
    // An empty current id keeps ShowTopic from recording the page being left. With the history
    // "a", "b" and "c" on show, this goes to "b" and leaves "a"; otherwise "c" would be added and
    // Back would swap between two pages.
    m_topicId.clear();
    ShowTopic(previous);
    m_backButton->setEnabled(!m_history.isEmpty());
}

HelpPopup::HelpPopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("HelpPopup"));
    // The popup destroys itself when closed, so code that keeps a pointer to it needs one that
    // notices, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("HelpPopupText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // The fixed width makes the text wrap, so only the height grows with it. With the side margins
    // of 8 the popup is 316 wide.
    m_text->setFixedWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_text);
}

void HelpPopup::SetContent(const QString& html) {
    m_text->setText(html);
    adjustSize();
}

// Passes the markup through a document to get the text as a reader sees it, without tags.
QString HelpPopup::Text() const {
    QTextDocument doc;
    doc.setHtml(m_text->text());
    return doc.toPlainText();
}

void HelpPopup::ShowNear(const QPoint& globalPos) {
    // The clamping below uses width and height, so the size must be settled first.
    adjustSize();
    QPoint at = globalPos + QPoint(8, 8);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a width of 316, x may be at most 1603, so a pointer at
        // 1800 gives 1808 and then 1603. The inner max keeps the upper limit from falling below
        // the lower one, which std::clamp requires; a popup wider than the screen starts at the
        // left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
    // Without the focus, Esc would not reach keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}

void HelpPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpPopup::mousePressEvent(QMouseEvent*) {
    // A click inside reads as "done"; one outside closes a popup anyway.
    close();
}

void HelpPopup::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Closes only when the window as a whole stops being active; focus lost for another reason
    // leaves the popup open.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        close();
}

} // namespace platform
