/*
 * Shows modal message and input boxes and turns what the user did into a result. For a message
 * box, masks split the style number into a button set and an icon, and the table that fills the
 * box also maps the clicked button back to its answer. Both boxes are made wide enough for their
 * title before they run.
 */
#include "qtdialogs.h"

#include "fixeddialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

// The low three bits are one choice, not separate flags, so they are compared as a whole. Order
// matters: MsgBox makes the first entry the default button. Values without a case get a lone OK,
// so the list is never empty.
std::vector<ButtonSpec> ButtonsFor(int style) {
    using B = QMessageBox::StandardButton;
    switch (style & 7) {
    case MsgStyle::OkCancel:
        return {{B::Ok, MsgResult::Ok}, {B::Cancel, MsgResult::Cancel}};
    case MsgStyle::AbortRetryIgnore:
        return {{B::Abort, MsgResult::Abort},
                {B::Retry, MsgResult::Retry},
                {B::Ignore, MsgResult::Ignore}};
    case MsgStyle::YesNoCancel:
        return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}, {B::Cancel, MsgResult::Cancel}};
    case MsgStyle::YesNo:
        return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}};
    case MsgStyle::RetryCancel:
        return {{B::Retry, MsgResult::Retry}, {B::Cancel, MsgResult::Cancel}};
    default:
        return {{B::Ok, MsgResult::Ok}};
    }
}

QMessageBox::Icon IconFor(int style) {
    // Button bits are masked away first: 0x24 is compared as 0x20.
    switch (style & 0x70) {
    case MsgStyle::Critical:
        return QMessageBox::Critical;
    case MsgStyle::Question:
        return QMessageBox::Question;
    case MsgStyle::Exclamation:
        return QMessageBox::Warning;
    case MsgStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// QMessageBox sizes itself to its layout whenever it is shown; an empty item
// across the whole grid holds it at least as wide as its title.
void HoldTitleWidth(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const QMargins m = grid->contentsMargins();
    // The grid adds its margins around the item, so they come off here: a 400 pixel title with
    // margins of 10 needs an item of 380. The layout takes ownership of the item.
    const int width = TitleBarWidth(box.windowTitle()) - m.left() - m.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int QtDialogService::MsgBox(const QString& text, const QString& title, int style) {
    QMessageBox box(IconFor(style), title, QString(text).replace(CrLf, QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow(),
                    FixedDialogFlags(CloseBox::Shown));
    const auto buttons = ButtonsFor(style);
    for (const auto& b : buttons)
        box.addButton(b.button);
    HoldTitleWidth(box);
    box.setDefaultButton(buttons.front().button);
    if (style & MsgStyle::SystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    // Without a clicked button, standardButton() gives NoButton, which matches no entry, and the
    // fallback below answers.
    for (const auto& b : buttons)
        if (b.button == clicked)
            return b.answer;
    return CancelAnswerFor(style);
}

QString QtDialogService::InputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText) {
    QInputDialog box(QApplication::activeWindow(), FixedDialogFlags(CloseBox::Shown));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    // Fixed, and wide enough for the whole title; its layout would otherwise
    // let it grow again when shown.
    const QSize hint = box.sizeHint();
    if (QLayout* layout = box.layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The hint is taken after the prompt and text are set, so it allows for them. With a hint of
    // 300 and a title needing 420, the width becomes 420.
    box.setFixedSize(std::max(hint.width(), TitleBarWidth(title)), hint.height());
    // Cancelling gives a null string, which isEmpty() cannot tell from an accepted empty entry.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace platform
