#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// Window-manager services: screen measures in twips (1/1440 inch), owner
// windows and a turn of the event loop.
namespace platform {

inline constexpr int TwipsPerInch = 1440;

// Twips per pixel of the primary screen, rounded to a whole number (15 at 96 dpi).
int ScreenTwipsPerPixelX();
int ScreenTwipsPerPixelY();

// Screen size in twips, for centring windows.
int ScreenWidthTwips();
int ScreenHeightTwips();

// What the window manager's frame adds around a top-level window's client
// area, as it stands now: none before the window is framed, and none on a
// platform without frames.
QMargins FrameMargins(const QWidget* window);

// A top-level window's place and size in its normal state, frame included,
// in pixels. Until the window manager has framed the window, its frame is
// only estimated (from the frames seen so far); the outer rectangle asked
// for is kept and applied again with the real frame as soon as that is
// known, and, for a window that is maximised or minimised meanwhile, when it
// returns to the normal state.
QRect NormalFrameRect(const QWidget* window);
void SetNormalFrameRect(QWidget* window, const QRect& outer);

// Whether the platform tells where top-level windows are on the screen. A
// native Wayland client can neither place its windows nor learn their
// places, so a place read back there is not where the window is and is not
// to be stored. Sizes are the client's own and hold everywhere.
bool WindowPlacesKnown();
// Gives the answer in place of the platform's; nullopt goes back to the
// platform's. Returns the one it replaces.
std::optional<bool> SetWindowPlacesKnown(std::optional<bool> known);

// Keeps `window` in front of `owner` without making it a child of it; the
// window goes with its owner.
void SetOwnerWindow(QWidget* window, QWidget* owner);

// Lets pending events (paints first of all) be handled.
void DoEvents();

// Lets events be handled until a window just shown is on screen, so that it
// has been painted, or until `timeoutMs` has passed. On a desktop a new window
// is painted only once the window manager has mapped it, which pending events
// alone do not yet tell.
void DoEventsUntilExposed(QWidget* window, int timeoutMs = 500);

// Hourglass pointer for the whole application, and back.
void SetBusyPointer(bool busy);

// The hourglass for the life of the object (none when `on` is false).
class BusyPointer {
public:
    explicit BusyPointer(bool on = true) : m_on(on) {
        if (m_on)
            SetBusyPointer(true);
    }
    ~BusyPointer() {
        if (m_on)
            SetBusyPointer(false);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool m_on;
};

// Lets go of the mouse capture, whoever holds it.
void ReleaseMouseCapture();

// Hands the window to the window manager to be moved with the pointer, as if
// its own title bar were dragged. False when the platform cannot do it; the
// caller then moves the window itself.
bool StartWindowDrag(QWidget* window);

} // namespace platform
