#pragma once

#include <QString>

namespace platform {

// What the entry validators need of a text box: read and put back its text and
// return the focus to it. Either of the last two may be refused by the
// platform; the callers ignore that.
class EntryBox {
public:
    virtual ~EntryBox() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetFocus() = 0;
};

} // namespace platform
