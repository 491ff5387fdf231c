#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class frmImage;
namespace platform {
class PictureButton;
}

// Every image that acts as a button works the same way: it shows the store's
// "<name>Up" picture, "<name>Dwn" while a mouse button is held on it, "Up"
// again (repainted at once) on release, and runs its action on the click that
// follows the release. The store must outlive the button.
void UsePictureButton(platform::PictureButton* button, const frmImage& store, const QString& name,
                      std::function<void()> action);

// Enables or disables a button set up by UsePictureButton; a disabled one
// shows "<name>Dis" when the store has it.
void SetPictureButtonEnabled(platform::PictureButton* button, const frmImage& store,
                             const QString& name, bool enabled);

// Fails as UsePictureButton would, with platform::ErrorNumber(53), when the
// store lacks the raised or pressed picture of a button named in `names`:
// for a dialog that builds its buttons only when first shown.
void RequireButtonPictures(const frmImage& store, std::initializer_list<QString> names);
