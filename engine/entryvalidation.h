#pragma once

#include "platform/entrybox.h"

#include <QString>

#include <cstdint>

// The entry-box protocol of the Preferences and Locations dialogs: a box sets
// FieldEditPending and keeps its text in FieldTextBeforeEdit when it gets the
// focus; leaving it runs a validator, which clears the flag on a good text and
// otherwise tells the user, puts the old text back and returns the focus.
extern bool FieldEditPending;
extern QString FieldTextBeforeEdit;

// The locator rule with its message; true when the text is a valid locator.
bool ValidateGridSquare(const QString& text);

// index: 0 and 2 latitude boxes, 1 and 3 longitude boxes; degrees is the
// caller's ParsePosition of the box's text.
void ValidatePositionField(platform::EntryBox& box, int16_t index, float degrees);
void ValidateGridField(platform::EntryBox& box);
