#pragma once

#include <QWidget>

#include <cmath>
#include <concepts>

// Anything with a width and a settable left edge, and anything with an inner
// width, both measured in the container's scale units.
template <class C>
concept HasLeftAndWidth = requires(C& c, double left) {
    { c.Width() } -> std::convertible_to<double>;
    c.SetLeft(left);
};

template <class C>
concept HasScaleWidth = requires(const C& c) {
    { c.ScaleWidth() } -> std::convertible_to<double>;
};

// Centres the control horizontally in its container; the vertical place stays.
template <HasLeftAndWidth Control, HasScaleWidth Container>
void CenterControl(Control& ctl, const Container& container) {
    ctl.SetLeft((static_cast<double>(container.ScaleWidth()) - static_cast<double>(ctl.Width())) /
                2.0);
}

// The same for widgets, measured in pixels of the container's inner area; a
// half pixel goes to the even side.
inline void CenterControl(QWidget& ctl, const QWidget& container) {
    const double left = (static_cast<double>(container.contentsRect().width()) - ctl.width()) / 2.0;
    ctl.move(static_cast<int>(std::nearbyint(left)), ctl.y());
}
