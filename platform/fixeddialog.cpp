#include "fixeddialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMargins>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// A frame shows at most an icon and a minimise, a maximise and a close button
// beside the title.
constexpr int FrameButtons = 4;

// What a dialog keeps clear right of and below its controls: as little as the
// classic designs leave inside a classic frame.
constexpr int ClientMargin = 2;

} // namespace

Qt::WindowFlags FixedDialogFlags(CloseBox closeBox) {
    // Without CustomizeWindowHint Qt adds the buttons it thinks fit; the
    // fixed-size hint keeps a Windows frame from offering to resize.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

int TitleBarWidth(const QString& title) {
    // Window managers commonly draw titles bold; measuring bold errs wide.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    const int button = fm.height() + 4;
    return fm.horizontalAdvance(title) + FrameButtons * button + 2 * fm.height();
}

QSize FixedClientSize(const QWidget& dialog, const QSize& outer, const QMargins& frame) {
    QRect controls;
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(&dialog))
            controls |= child->geometry();
    QSize client = outer.shrunkBy(frame);
    if (!controls.isNull())
        client = client.expandedTo(
            QSize(controls.right() + 1 + ClientMargin, controls.bottom() + 1 + ClientMargin));
    return client;
}

int OptionCaptionRight(QRadioButton* option) {
    // An earlier layout may have narrowed it for a face that drew the text
    // shorter.
    option->adjustSize();
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QStyle* s = option->style();
    const QRect contents = s->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    // Rounded up, where the text's advance has a fraction of a pixel.
    const QRect text = s->itemTextRect(
        option->fontMetrics(), contents,
        QStyle::visualAlignment(option->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
        option->isEnabled(), option->text());
    return option->x() + text.right() + 1;
}

void WidenToCaption(QRadioButton* option) {
    const QRect design = option->geometry();
    const int right = OptionCaptionRight(option);
    option->setGeometry(design.x(), design.y(), std::max(design.width(), right + 1 - design.x()),
                        design.height());
}

} // namespace platform
