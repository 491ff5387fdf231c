/*
 * Routes message and input boxes to one installed service, held as a plain pointer that the
 * installer must keep alive while it is set. With none installed the calls return at once with a
 * cancelling answer.
 */
#include "msgbox.h"

namespace platform {
namespace {
DialogService* g_service = nullptr;
}

DialogService* SetDialogService(DialogService* service) {
    DialogService* previous = g_service;
    g_service = service;
    return previous;
}

DialogService* CurrentDialogService() {
    return g_service;
}

int CancelAnswerFor(int style) {
    // The low three bits hold the button set: 4 + 32 + 4096 = 4132, and 4132 & 7 = 4, so YesNo
    // answers No.
    switch (style & 7) {
    case MsgStyle::OkCancel:
    case MsgStyle::YesNoCancel:
    case MsgStyle::RetryCancel:
        return MsgResult::Cancel;
    case MsgStyle::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgStyle::YesNo:
        return MsgResult::No;
    default:
        return MsgResult::Ok;
    }
}

int MsgBox(const QString& text, const QString& title, int style) {
    if (g_service == nullptr)
        return CancelAnswerFor(style);
    return g_service->MsgBox(text, title, style);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    if (g_service == nullptr)
        return {};
    return g_service->InputBox(prompt, title, defaultText);
}

} // namespace platform
