#pragma once

#include <QDialog>

namespace platform {

// A dialog loaded at start-up but seldom opened: its controls are built the
// first time anything needs them, at the latest just before it first shows.
// A derived dialog builds them in BuildControls and calls EnsureControls
// wherever it hands one out or reaches for one while it may still be hidden.
class LazyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void setVisible(bool visible) override;

protected:
    bool Built() const { return m_built; }
    void EnsureControls() const;
    // Runs once; Built() is already true, so what it calls may set fields
    // on the controls as they come.
    virtual void BuildControls() = 0;

private:
    bool m_built = false;
};

} // namespace platform
