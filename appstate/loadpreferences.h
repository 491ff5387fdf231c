#pragma once

#include <QString>

#include <cstdint>

// Where the loaded preferences are shown besides their variables: the fields
// of the Preferences and Locations dialogs. The frame forwards to the dialogs
// that exist; every call has a do-nothing default.
class PreferenceFields {
public:
    virtual ~PreferenceFields() = default;
    // The option button of the distance unit (0 .. 2) and of the locator length (0, 1).
    virtual void SelectUnits(int16_t /*units*/) {}
    virtual void SelectLocatorLength(int16_t /*digits*/) {}
    // Position boxes 0 .. 3 (origin latitude, longitude, destination latitude,
    // longitude) and locator boxes 0, 1 of both dialogs.
    virtual void SetPositionText(int /*index*/, const QString& /*text*/) {}
    virtual void SetGridText(int /*index*/, const QString& /*locator*/) {}
    // Colour samples 0 .. 4: state, grid, origin, destination, worked.
    virtual void SetColorSample(int /*index*/, int32_t /*bgr*/) {}
    virtual void SetMainCaption() {}
};

// Reads the preferences from the settings store into their variables and
// into `fields`, repairing damaged keys, and names the help file.
void LoadPreferences(PreferenceFields& fields);

// The help file in the program's folder.
QString HelpFileInProgramFolder();
