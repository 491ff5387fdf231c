#pragma once

#include <qnamespace.h>

class QString;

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

} // namespace platform
