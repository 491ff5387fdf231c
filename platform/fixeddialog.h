#pragma once

#include <qnamespace.h>

class QMargins;
class QRadioButton;
class QSize;
class QString;
class QWidget;

// Fixed dialog windows: a title bar with at most a close box, no minimise or
// maximise button; the dialog gives itself its fixed size.
namespace platform {

enum class CloseBox { Hidden, Shown };

// The window flags a fixed dialog is made with.
Qt::WindowFlags FixedDialogFlags(CloseBox closeBox);

// The outer width a window needs to show the whole of `title` in its title
// bar: the text in the title-bar font, room for the frame's buttons and the
// margins.
int TitleBarWidth(const QString& title);

// The client size a fixed dialog takes: its outer design size less the
// frame the window manager reports, but never less than its shown controls
// need, whatever the frame.
QSize FixedClientSize(const QWidget& dialog, const QSize& outer, const QMargins& frame);

// Where an option's caption ends, in its parent's pixels, as the style draws
// it in the option's own font at the option's full width (to which the option
// is sized).
int OptionCaptionRight(QRadioButton* option);

// Widens an option placed by design to show its whole caption; never
// narrows it.
void WidenToCaption(QRadioButton* option);

} // namespace platform
