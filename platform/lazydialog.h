#pragma once

#include <QDialog>

namespace platform {

// A dialog loaded at start-up but seldom opened: its controls are built the
// first time anything needs them, at the latest just before it first shows.
// A derived dialog builds them in BuildControls, hands them out through
// Ensured and calls EnsureControls wherever it reaches for one while it may
// still be hidden.
class LazyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void setVisible(bool visible) override;

protected:
    bool Built() const { return m_built; }
    void EnsureControls() const;
    // The member holding a control (or controls), read once they are built:
    // for the accessors that hand them out.
    template <class T> const T& Ensured(const T& member) const {
        EnsureControls();
        return member;
    }
    // Runs once; Built() is already true, so what it calls may set fields
    // on the controls as they come.
    virtual void BuildControls() = 0;

private:
    bool m_built = false;
};

} // namespace platform
