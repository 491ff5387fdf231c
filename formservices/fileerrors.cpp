/*
 * Maps three file error numbers to message boxes. What MsgBox returns is dropped, so a caller
 * cannot learn from here which button was pressed.
 */
#include "fileerrors.h"

#include "platform/errornumber.h"
#include "platform/msgbox.h"

using namespace platform;

void ReportFileError(int errNumber) {
    // Styles are summed, not or-ed, so each part may go in only once.
    constexpr int criticalOk = MsgStyle::OkOnly + MsgStyle::Critical + MsgStyle::SystemModal;
    switch (errNumber) {
    case Err::OutOfMemory:
        MsgBox(QStringLiteral("Not enough memory to open file") + CrLf +
                   QStringLiteral("Close other applications and try again"),
               QStringLiteral("Not Enough Memory"), criticalOk);
        break;
    case Err::FileNotFound:
        MsgBox(QStringLiteral("File not found"), QStringLiteral("File Not Found"), criticalOk);
        break;
    case Err::DiskFull:
        // Retry and Cancel both just close the box; the caller decides what follows.
        MsgBox(QStringLiteral("Not enough available space on disk") + CrLf +
                   QStringLiteral("Try Another Disk"),
               QStringLiteral("Disk Full"),
               MsgStyle::RetryCancel + MsgStyle::Critical + MsgStyle::SystemModal);
        break;
    // Passes silently; a caller wanting a message for another number must show it itself.
    default:
        break;
    }
}
