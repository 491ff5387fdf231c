#pragma once

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <cstdlib>

// What the screen shows where the widget lies: whatever covers it included.
inline QImage GrabScreen(const QWidget& w) {
    const QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage();
}

// The pixels of a widget's own drawing that stand out plainly from its
// background and show otherwise on screen: its caption cut off or covered.
// A container's background or an edge blended with it may differ a little.
inline int InkNotShown(QWidget& w) {
    const QImage own = w.grab().toImage().scaled(w.size());
    const QImage screen = GrabScreen(w);
    if (screen.size() != own.size())
        return own.width() * own.height();
    const int paper = qGray(own.pixel(own.width() - 1, own.height() / 2));
    int count = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            count += std::abs(qGray(own.pixel(x, y)) - paper) > 64 &&
                     std::abs(qGray(own.pixel(x, y)) - qGray(screen.pixel(x, y))) > 64;
    return count;
}

// The last column, in the option's pixels, where the style draws its caption
// in its font: found on a twin drawn with room to spare.
inline int CaptionInkRight(const QRadioButton& option) {
    QRadioButton twin(option.text());
    twin.setFont(option.font());
    twin.resize(2 * twin.sizeHint().width(), option.height());
    const QImage image = twin.grab().toImage();
    const QRgb paper = image.pixel(image.width() - 1, image.height() / 2);
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = right + 1; x < image.width(); ++x)
            if (image.pixel(x, y) != paper)
                right = x;
    return static_cast<int>(std::ceil((right + 1) / image.devicePixelRatio())) - 1;
}

// The captions shown in `window`, its labels' and buttons' texts, that the
// screen does not show whole.
inline QStringList CaptionsNotShown(QWidget& window) {
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const bool caption = (label != nullptr && !label->text().isEmpty()) ||
                             (button != nullptr && !button->text().isEmpty());
        if (!caption || !w->isVisible())
            continue;
        // An option cuts its own caption where its area ends first.
        const auto* option = qobject_cast<QRadioButton*>(w);
        if ((option != nullptr && CaptionInkRight(*option) >= option->width()) ||
            InkNotShown(*w) > 0)
            cut << w->objectName();
    }
    return cut;
}

// The window's frame on screen, as the X server places the window and the
// window manager reports the frame around it; a null rectangle before the
// window manager has framed the window. Qt's frameGeometry() keeps the frame
// it read at the window's last move or resize, which may have come before the
// window was framed.
inline QRect ScreenFrame(const QWidget& window) {
    const QString id = QString::number(window.winId());
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(5000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    };
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto field = [&info](const char* name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                       field("Width"), field("Height"));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString extents = run(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (!extents.contains(QLatin1Char('=')) || parts.size() != 4)
        return {};
    return client.marginsAdded(QMargins(parts[0].trimmed().toInt(), parts[2].trimmed().toInt(),
                                        parts[1].trimmed().toInt(), parts[3].trimmed().toInt()));
}
