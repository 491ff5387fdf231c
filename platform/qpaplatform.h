#pragma once

#include <QByteArray>

// Which Qt platform plugin the program runs on. Its windows are placed where
// it says, which a native Wayland client cannot do: it goes through the X
// server (XWayland under a Wayland desktop) whenever there is one.
namespace platform {

// What of the environment the choice depends on; an unset variable is empty.
struct DisplayEnvironment {
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
    QByteArray display;        // DISPLAY: an X server
    QByteArray waylandDisplay; // WAYLAND_DISPLAY: a Wayland compositor
};

DisplayEnvironment CurrentDisplayEnvironment();

// The plugins to ask Qt for, in Qt's list form; empty leaves Qt's own choice.
QByteArray ChosenQpaPlatform(const DisplayEnvironment& env);

// Asks Qt for the chosen plugins; before the application object is made.
void ChooseQpaPlatform();

} // namespace platform
