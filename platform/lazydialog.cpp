#include "lazydialog.h"

namespace platform {

void LazyDialog::setVisible(bool visible) {
    // Built before the showing, so the controls show with the dialog.
    if (visible)
        EnsureControls();
    QDialog::setVisible(visible);
}

void LazyDialog::EnsureControls() const {
    if (m_built)
        return;
    auto* self = const_cast<LazyDialog*>(this);
    self->m_built = true;
    self->BuildControls();
}

} // namespace platform
