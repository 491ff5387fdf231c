/*
 * Judges the text of an entry box and either accepts it by clearing FieldEditPending or warns the
 * user and puts FieldTextBeforeEdit back. Position and locator boxes share these two globals, so
 * they can track one edit at a time. ValidateGridSquare only tests and warns, touching neither the
 * globals nor a box.
 */
#include "entryvalidation.h"

#include "gridsquarerule.h"
#include "platform/msgbox.h"

bool FieldEditPending = false;
QString FieldTextBeforeEdit;

namespace {

constexpr int kWarning = platform::MsgStyle::Exclamation | platform::MsgStyle::OkOnly;
constexpr int kModalWarning = kWarning | platform::MsgStyle::SystemModal;

void ShowGridSquareMessage() {
    platform::MsgBox(QStringLiteral("Invalid Gridsquare") + platform::CrLf +
                         QStringLiteral("Try again"),
                     QStringLiteral("Invalid Gridsquare"), kWarning);
}

// The box goes back to what it held before the edit, and keeps the focus;
// FieldEditPending stays set.
void Refuse(platform::EntryBox& box, const QString& text, const QString& title) {
    platform::MsgBox(text, title, kModalWarning);
    // Text first, then focus: a box that records its text on gaining focus then records the old
    // text, not the refused one.
    box.SetText(FieldTextBeforeEdit);
    box.SetFocus();
}

void RefuseInvalidEntry(platform::EntryBox& box) {
    Refuse(box, QStringLiteral("Invalid Entry"), QStringLiteral("Position Error"));
}

bool EndsWithEither(const QString& text, QChar a, QChar b) {
    return !text.isEmpty() && (text.back() == a || text.back() == b);
}

} // namespace

bool ValidateGridSquare(const QString& text) {
    if (IsValidGridSquare(text))
        return true;
    ShowGridSquareMessage();
    return false;
}

// Checks run from underscore to range to hemisphere letter, and the first failure returns, so one
// bad entry raises one message. An index outside 0 to 3 gets only the underscore check.
void ValidatePositionField(platform::EntryBox& box, int16_t index, float degrees) {
    const QString text = box.Text();
    if (text.contains(u'_')) {
        RefuseInvalidEntry(box);
        return;
    }
    if (index == 0 || index == 2) {
        // Exactly 90 is refused, while 89 59.9, about 89.998 degrees, passes.
        if (degrees >= 90.0F || degrees <= -90.0F) {
            Refuse(box, QStringLiteral("Enter Latitude between 89 59.9 N & 89 59.9 S"),
                   QStringLiteral("Enter Latitude"));
            return;
        }
        if (!EndsWithEither(text, u'N', u'S')) {
            RefuseInvalidEntry(box);
            return;
        }
    } else if (index == 1 || index == 3) {
        // Unlike the latitude limit, exactly 180 passes on either side.
        if (degrees > 180.0F || degrees < -180.0F) {
            Refuse(box, QStringLiteral("Enter Longitude between 180 00.0 E & 180 00.0 W"),
                   QStringLiteral("Enter Longitude"));
            return;
        }
        if (!EndsWithEither(text, u'E', u'W')) {
            RefuseInvalidEntry(box);
            return;
        }
    }
    FieldEditPending = false;
}

void ValidateGridField(platform::EntryBox& box) {
    const QString text = box.Text();
    if (!text.contains(u'_') && IsValidGridSquare(text)) {
        FieldEditPending = false;
        return;
    }
    ShowGridSquareMessage();
    box.SetText(FieldTextBeforeEdit);
    box.SetFocus();
}
