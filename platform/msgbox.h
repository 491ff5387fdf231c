#pragma once

#include <QString>

// Modal message and input boxes as the program's forms ask for them: a text, a
// title and a style number that is the sum of a button set, an icon and the
// system-modal flag. The service behind them is installed once (the Qt one in
// main(), a scripted one in tests).
namespace platform {

namespace MsgStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int SystemModal = 4096;
} // namespace MsgStyle

namespace MsgResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MsgResult

// The lines of a message are joined by CR LF.
inline const QString CrLf = QStringLiteral("\r\n");

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int MsgBox(const QString& text, const QString& title, int style) = 0;
    // Returns the typed text, or an empty text on Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
};

// Installs the service (not owned); nullptr removes it. Returns the previous one.
DialogService* SetDialogService(DialogService* service);
DialogService* CurrentDialogService();

// Without an installed service a box cannot be shown: MsgBox returns the
// cancelling answer of its button set and InputBox an empty text.
int MsgBox(const QString& text, const QString& title, int style = MsgStyle::OkOnly);
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = {});

// The answer a box gives when it is closed without a choice (Esc or the close box).
int CancelAnswerFor(int style);

} // namespace platform
