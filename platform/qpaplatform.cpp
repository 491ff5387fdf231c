/*
 * Takes a snapshot of three environment variables, decides from that snapshot alone, and writes
 * any decision back into the process environment for Qt to read.
 */
#include "qpaplatform.h"

#include <QtGlobal>

namespace platform {

namespace {
constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";
}

DisplayEnvironment CurrentDisplayEnvironment() {
    return {qgetenv(PlatformVariable), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

QByteArray ChosenQpaPlatform(const DisplayEnvironment& env) {
    // A preset platform wins, even one stored by an earlier ChooseQpaPlatform(), so calling that
    // again changes nothing.
    if (!env.qpaPlatform.isEmpty() || env.display.isEmpty())
        return {};
    // Native Wayland stays the way out should the X server refuse us.
    return env.waylandDisplay.isEmpty() ? QByteArrayLiteral("xcb")
                                        : QByteArrayLiteral("xcb;wayland");
}

void ChooseQpaPlatform() {
    const QByteArray chosen = ChosenQpaPlatform(CurrentDisplayEnvironment());
    if (!chosen.isEmpty())
        qputenv(PlatformVariable, chosen);
}

} // namespace platform
