#pragma once

#include "msgbox.h"

namespace platform {

// Real modal boxes on QMessageBox and QInputDialog.
class QtDialogService final : public DialogService {
public:
    int MsgBox(const QString& text, const QString& title, int style) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
};

} // namespace platform
