#include "frmimage.h"

#include "buttonpictures.h"
#include "platform/errornumber.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace {

// The window icon, drawn at each size the first time it is asked for: title
// bars and window lists ask for a few sizes, a sharp screen for larger ones,
// and nothing is drawn that no one shows.
class WindowIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // `size` in device pixels: the icon sets the pixel ratio on what it gets.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        auto it = m_drawn.find(side);
        if (it == m_drawn.end())
            it = m_drawn.insert(side, DrawWindowIcon(side));
        return *it;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new WindowIconEngine(*this); }

private:
    QHash<int, QPixmap> m_drawn;
};

} // namespace

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmImage"));
    setEnabled(false);
    setAttribute(Qt::WA_DontShowOnScreen);
    const QStringList names = ButtonPictureNames();
    m_names = QSet<QString>(names.begin(), names.end());
    m_icon = QIcon(new WindowIconEngine);
}

QPixmap frmImage::Picture(const QString& name, qreal devicePixelRatio) const {
    if (!m_names.contains(name))
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    // Drawn on first use: start-up shows only the raised pictures, and the
    // sharp ones only a sharp screen asks for.
    const bool sharp = devicePixelRatio > 1.0;
    QHash<QString, QPixmap>& drawn = sharp ? m_double : m_normal;
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.insert(name, DrawButtonPicture(name, sharp ? 2.0 : 1.0));
    return *it;
}
