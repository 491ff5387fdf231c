#include "fixeddialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace platform {
namespace {

// A frame shows at most an icon and a minimise, a maximise and a close button
// beside the title.
constexpr int FrameButtons = 4;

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

} // namespace platform
