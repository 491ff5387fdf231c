/*
 * Makes an image act as a push button by swapping named pictures from a store as mouse signals
 * arrive. UsePictureButton shows the raised picture and connects the handlers;
 * SetPictureButtonEnabled later picks the picture for the new state. Both draw through one helper,
 * so a button's picture and its recorded name change together.
 */
#include "picturebuttons.h"

#include "frmimage.h"
#include "platform/errornumber.h"
#include "platform/picturebutton.h"

namespace {

void ShowPicture(platform::PictureButton* button, const frmImage& store, const QString& picture) {
    button->SetPicture(store.Picture(picture, button->devicePixelRatioF()));
    button->SetPictureName(picture);
}

} // namespace

void UsePictureButton(platform::PictureButton* button, const frmImage& store, const QString& name,
                      std::function<void()> action) {
    const QString up = name + QStringLiteral("Up");
    const QString down = name + QStringLiteral("Dwn");
    ShowPicture(button, store, up);
    // Both pictures are looked up now, so a missing one fails at load and
    // not in the middle of a click; the pressed one is drawn at the press.
    if (!store.HasPicture(down))
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    // The handlers capture this pointer by value; capturing the reference by value would copy the
    // store.
    const frmImage* const s = &store;
    QObject::connect(button, &platform::PictureButton::MouseDown, button,
                     [button, s, down] { ShowPicture(button, *s, down); });
    QObject::connect(button, &platform::PictureButton::MouseUp, button, [button, s, up] {
        ShowPicture(button, *s, up);
        // A queued update would wait for the event loop, and so for the click's action to finish.
        button->repaint();
    });
    // An empty action stays unconnected, because calling an empty std::function throws.
    if (action)
        QObject::connect(button, &platform::PictureButton::Click, button, std::move(action));
}

void SetPictureButtonEnabled(platform::PictureButton* button, const frmImage& store,
                             const QString& name, bool enabled) {
    button->setEnabled(enabled);
    const QString disabled = name + QStringLiteral("Dis");
    // With name "Add", disabling shows "AddDis", or "AddUp" if the store lacks it.
    ShowPicture(button, store,
                !enabled && store.HasPicture(disabled) ? disabled : name + QStringLiteral("Up"));
}

void RequireButtonPictures(const frmImage& store, std::initializer_list<QString> names) {
    for (const QString& name : names)
        if (!store.HasPicture(name + QStringLiteral("Up")) ||
            !store.HasPicture(name + QStringLiteral("Dwn")))
            throw platform::ErrorNumber(platform::Err::FileNotFound);
}
