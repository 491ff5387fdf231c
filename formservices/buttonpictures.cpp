/*
 * Draws button pictures and the window icon with QPainter instead of loading them.
 * DrawButtonPicture asks Lookup to turn a name into a size, a look and a glyph function, paints
 * the bevel, then lays the glyph over it from an image of its own. DrawWindowIcon takes a separate
 * path and shares only DrawSeaDisc with the globe button. Glyphs are written in device-independent
 * pixels; the pixel ratio is set on the pixmap or image before a painter opens on it, so the same
 * coordinates serve each density.
 */
#include "buttonpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

// Only Pressed changes the bevel; a Disabled button keeps the raised one and differs in how its
// glyph is drawn.
enum class Look { Raised, Pressed, Disabled };

// Shadow has a second use in DrawEtched, where it sets the tone of a disabled glyph, so changing
// it alters more than the bevel.
const QColor Face(0xC0, 0xC0, 0xC0);
const QColor Light(0xDF, 0xDF, 0xDF);
const QColor Shadow(0x80, 0x80, 0x80);

// Two-pixel bevel: light from the top left when raised, the other way round
// when pressed, so the face seems to sink under the pointer.
void DrawBevel(QPainter& p, const QSizeF& size, Look look) {
    const qreal w = size.width();
    const qreal h = size.height();
    p.fillRect(QRectF(0, 0, w, h), Face);
    const bool pressed = look == Look::Pressed;
    const QColor outerTopLeft = pressed ? Qt::black : Qt::white;
    const QColor innerTopLeft = pressed ? Shadow : Light;
    const QColor outerBottomRight = pressed ? Qt::white : Qt::black;
    const QColor innerBottomRight = pressed ? Light : Shadow;
    p.fillRect(QRectF(0, 0, w, 1), outerTopLeft);
    p.fillRect(QRectF(0, 0, 1, h), outerTopLeft);
    p.fillRect(QRectF(1, 1, w - 2, 1), innerTopLeft);
    p.fillRect(QRectF(1, 1, 1, h - 2), innerTopLeft);
    // The bottom and right lines are painted after the top and left ones, so they own the shared
    // corner pixels at the top right and bottom left.
    p.fillRect(QRectF(0, h - 1, w, 1), outerBottomRight);
    p.fillRect(QRectF(w - 1, 0, 1, h), outerBottomRight);
    p.fillRect(QRectF(1, h - 2, w - 2, 1), innerBottomRight);
    p.fillRect(QRectF(w - 2, 1, 1, h - 2), innerBottomRight);
}

using Glyph = std::function<void(QPainter&)>;

// A sea-blue disc with its rim; `inside` draws clipped to the disc, with the
// land's green brush and no pen to start with.
void DrawSeaDisc(QPainter& p, QPointF c, qreal r, qreal rim, const Glyph& inside) {
    p.setPen(QPen(QColor(0x10, 0x30, 0x60), rim));
    p.setBrush(QColor(0x38, 0x78, 0xD0));
    p.drawEllipse(c, r, r);
    QPainterPath disc;
    // The pen straddles the circle, so the clip stops at the rim's inner edge and `inside` cannot
    // paint over the rim. With r 11 and rim 1.2 the clip radius is 10.4.
    disc.addEllipse(c, r - rim / 2, r - rim / 2);
    // The restore below drops the clip and brings back the rim pen and the blue brush, which the
    // caller then finds set.
    p.save();
    p.setClipPath(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0xA0, 0x40));
    inside(p);
    p.restore();
}

void DrawGlobeGlyph(QPainter& p) {
    const QPointF c(16, 16);
    const qreal r = 11;
    // Two blobs of land.
    DrawSeaDisc(p, c, r, 1.2, [](QPainter& q) {
        q.drawPolygon(QPolygonF(
            {{7, 9}, {12, 6}, {16, 8}, {15, 12}, {12, 14}, {13, 19}, {10, 22}, {8, 17}, {6, 13}}));
        q.drawPolygon(QPolygonF({{18, 7},
                                 {24, 8},
                                 {27, 13},
                                 {24, 16},
                                 {22, 22},
                                 {19, 25},
                                 {18, 19},
                                 {20, 14},
                                 {17, 11}}));
    });
    // DrawSeaDisc leaves its blue brush set; without this the meridian ellipse would be filled and
    // hide the land.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 160), 0.7));
    p.drawEllipse(c, r * 0.5, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // Parallels at half the radius: the half chord there is sqrt(1 - 0.25), about 0.87 of r. With
    // r 11 the line lies 5.5 above the centre and reaches 9.57 to each side.
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() - r * 0.5),
               QPointF(c.x() + r * 0.87, c.y() - r * 0.5));
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() + r * 0.5),
               QPointF(c.x() + r * 0.87, c.y() + r * 0.5));
}

void DrawNorthAmericaGlyph(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0xA8, 0xE0));
    p.drawRect(QRectF(4, 4, 24, 24));
    // A rough outline: Alaska at the top left, the lakes' notch, Florida and
    // Mexico tapering to the isthmus.
    const QPolygonF land({{5, 8},   {9, 6},   {14, 7},  {17, 5},  {21, 6},  {24, 5},  {27, 8},
                          {26, 12}, {23, 13}, {25, 16}, {22, 19}, {21, 23}, {19, 20}, {16, 21},
                          {15, 25}, {17, 27}, {13, 26}, {11, 22}, {8, 18},  {8, 13},  {5, 12}});
    p.setPen(QPen(QColor(0x20, 0x50, 0x20), 1.0));
    p.setBrush(QColor(0x40, 0xA8, 0x48));
    p.drawPolygon(land);
    // The grid the map is about.
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 150), 0.6));
    // Lines at 10, 16 and 22 cut the 24-pixel square into four; 28 is left out because the frame
    // runs there.
    for (int x = 10; x < 28; x += 6)
        p.drawLine(QPointF(x, 4), QPointF(x, 28));
    for (int y = 10; y < 28; y += 6)
        p.drawLine(QPointF(4, y), QPointF(28, y));
    // The frame goes on last to cover the ends of the grid lines, and without a brush so that it
    // does not fill over the map.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, 24, 24));
}

void DrawEditGlyph(QPainter& p) {
    // A location pin under a pencil.
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.0));
    p.setBrush(QColor(0xE0, 0x20, 0x20));
    QPainterPath pin;
    pin.moveTo(9, 27);
    pin.cubicTo(4, 19, 4, 13, 9, 13);
    pin.cubicTo(14, 13, 14, 19, 9, 27);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(9, 17), 1.8, 1.8);

    // The pencil is drawn upright around its own origin, then turned 45 degrees and moved to (19,
    // 15). Its tip at (0, 11) lands near (11.2, 22.8) and its top at (0, -15) near (29.6, 4.4).
    // The restore puts the button's coordinates back.
    p.save();
    p.translate(19, 15);
    p.rotate(45);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawRect(QRectF(-3, -12, 6, 17));
    p.setBrush(QColor(0xF0, 0x90, 0xA0));
    p.drawRect(QRectF(-3, -15, 6, 3));
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    p.drawPolygon(QPolygonF({{-3, 5}, {3, 5}, {0, 11}}));
    p.setBrush(Qt::black);
    // The lead fits the wood's taper: the point narrows from 3 to 0 between y 5 and 11, so at y 9
    // its half width is 1.
    p.drawPolygon(QPolygonF({{-1, 9}, {1, 9}, {0, 11}}));
    p.restore();
}

void DrawExitGlyph(QPainter& p) {
    // A door frame, the door swung open, and an arrow leaving through it.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    // The dark doorway comes first; the door leaf then covers it from x 14 to 21 and leaves the
    // strip up to 26 showing.
    p.drawRect(QRectF(14, 5, 12, 22));
    p.setBrush(QColor(0xA0, 0x60, 0x20));
    p.drawPolygon(QPolygonF({{14, 5}, {21, 8}, {21, 29}, {14, 27}}));
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.drawEllipse(QPointF(19.5, 17.5), 1.0, 1.0);
    p.setPen(QPen(QColor(0x00, 0x60, 0x00), 1.0));
    p.setBrush(QColor(0x20, 0xB0, 0x20));
    p.drawPolygon(QPolygonF({{12, 14}, {7, 14}, {7, 11}, {2, 16}, {7, 21}, {7, 18}, {12, 18}}));
}

// The word and colour are captured by value because the returned function is kept in Lookup's
// static table, long after these arguments are gone.
Glyph WordGlyph(const QString& word, const QColor& mark) {
    return [word, mark](QPainter& p) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        // A size in pixels, not points, keeps the word in proportion to the 64 by 40 face whatever
        // the screen's font scaling.
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(2, 2, 60, 33), Qt::AlignCenter, word);
        // A coloured rule under the word tells the buttons apart at a glance.
        p.fillRect(QRectF(18, 31, 28, 2), mark);
    };
}

// The two arrows mirror each other about y 10, the middle of the 20-pixel face: base 12 and tip 6
// become base 8 and tip 14.
Glyph RollGlyph(bool up) {
    return [up](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QPolygonF arrow =
            up ? QPolygonF({{5, 12}, {15, 12}, {10, 6}}) : QPolygonF({{5, 8}, {15, 8}, {10, 14}});
        p.drawPolygon(arrow);
    };
}

struct Picture {
    QSize size;
    Look look;
    Glyph glyph;
};

// The picture behind a name, or a null size for a name we do not draw.
Picture Lookup(const QString& name) {
    struct Family {
        const char* base;
        QSize size;
        Glyph glyph;
    };
    // Built on the first call and kept. One entry serves both the "Up" and the "Dwn" name, so a
    // new button needs a row here and its names in ButtonPictureNames.
    static const QList<Family> families = {
        {"ImageWorld", {32, 32}, DrawGlobeGlyph},
        {"ImageUS", {32, 32}, DrawNorthAmericaGlyph},
        {"ImageEdit", {32, 32}, DrawEditGlyph},
        {"ImageExit", {32, 32}, DrawExitGlyph},
        {"ImageOK", {64, 40}, WordGlyph(QStringLiteral("OK"), QColor(0x00, 0x90, 0x00))},
        {"ImageCancel", {64, 40}, WordGlyph(QStringLiteral("Cancel"), QColor(0xC0, 0x00, 0x00))},
        {"ImagePrint", {64, 40}, WordGlyph(QStringLiteral("Print"), QColor(0x00, 0x40, 0xC0))},
    };
    for (const Family& f : families) {
        const QString base = QLatin1String(f.base);
        if (name == base + QLatin1String("Up"))
            return {f.size, Look::Raised, f.glyph};
        if (name == base + QLatin1String("Dwn"))
            return {f.size, Look::Pressed, f.glyph};
    }
    if (name == QLatin1String("ImageEditDis"))
        return {{32, 32}, Look::Disabled, DrawEditGlyph};
    // ImageRoll<arrow><state>: the arrow up (U) or down (D), raised (U) or pressed (D).
    if (name.size() == 11 && name.startsWith(QLatin1String("ImageRoll"))) {
        // "ImageRoll" has nine characters, so the two letters sit at 9 and 10. "ImageRollDU" gives
        // a down arrow on a raised bevel; any other letter falls through to the null result.
        const QChar arrow = name[9];
        const QChar state = name[10];
        const auto isUD = [](QChar c) { return c == QLatin1Char('U') || c == QLatin1Char('D'); };
        if (isUD(arrow) && isUD(state))
            return {{20, 20},
                    state == QLatin1Char('U') ? Look::Raised : Look::Pressed,
                    RollGlyph(arrow == QLatin1Char('U'))};
    }
    // A default QSize is -1 by -1 and thus invalid, which is what DrawButtonPicture tests for.
    return {{}, Look::Raised, {}};
}

// The glyph gets a transparent image of its own, not the button face, because DrawEtched needs its
// alpha to tell glyph from background.
QImage RenderGlyph(const Glyph& glyph, const QSize& size, qreal dpr) {
    // Sized in device pixels: 32 by 32 at a ratio of 2 makes a 64 by 64 image, still addressed as
    // 32 by 32 by the glyph.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    glyph(p);
    return image;
}

// Greys a glyph and etches it: a white silhouette one pixel down and right
// under a washed-out grey copy, the classic look of a disabled picture.
void DrawEtched(QPainter& p, const QImage& glyph) {
    QImage silhouette = glyph;
    {
        // The inner block ends this painter before the silhouette is itself drawn as a picture.
        QPainter sp(&silhouette);
        // SourceIn keeps the destination's alpha and replaces its colour, so the white fill lands
        // only where the glyph has paint and soft edges stay soft.
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(QRectF(QPointF(0, 0), glyph.deviceIndependentSize()), Qt::white);
    }
    QImage grey = glyph;
    for (int y = 0; y < grey.height(); ++y) {
        // The cast relies on the 32-bit premultiplied format chosen in RenderGlyph; another format
        // there would break this loop.
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            // Premultiplied: bring the colour back, wash it towards the face.
            const int level = qGray(qUnpremultiply(line[x]));
            // One part the pixel's grey to two parts Shadow's 128: black becomes 85 and white 170,
            // so the whole glyph stays darker than the face at 192.
            const int washed = (level + 2 * Shadow.red()) / 3;
            line[x] = qPremultiply(qRgba(washed, washed, washed, alpha));
        }
    }
    // The offset is in device-independent pixels, so at a ratio of 2 the white edge is two device
    // pixels wide.
    p.drawImage(QPointF(1, 1), silhouette);
    p.drawImage(QPointF(0, 0), grey);
}

} // namespace

// Must stay in step with Lookup. frmImage takes this list as the names it holds: a name left out
// here is refused there, and one Lookup does not know yields an empty pixmap.
QStringList ButtonPictureNames() {
    return {
        QStringLiteral("ImageWorldUp"),   QStringLiteral("ImageWorldDwn"),
        QStringLiteral("ImageUSUp"),      QStringLiteral("ImageUSDwn"),
        QStringLiteral("ImageEditUp"),    QStringLiteral("ImageEditDwn"),
        QStringLiteral("ImageEditDis"),   QStringLiteral("ImageExitUp"),
        QStringLiteral("ImageExitDwn"),   QStringLiteral("ImageOKUp"),
        QStringLiteral("ImageOKDwn"),     QStringLiteral("ImageCancelUp"),
        QStringLiteral("ImageCancelDwn"), QStringLiteral("ImagePrintUp"),
        QStringLiteral("ImagePrintDwn"),  QStringLiteral("ImageRollUU"),
        QStringLiteral("ImageRollUD"),    QStringLiteral("ImageRollDU"),
        QStringLiteral("ImageRollDD"),
    };
}

QPixmap DrawButtonPicture(const QString& name, qreal devicePixelRatio) {
    const Picture picture = Lookup(name);
    if (!picture.size.isValid() || !picture.glyph)
        return {};
    // Needs no clearing, since DrawBevel begins by filling the whole face.
    QPixmap pm(picture.size * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pm);
    DrawBevel(p, QSizeF(picture.size), picture.look);
    const QImage glyph = RenderGlyph(picture.glyph, picture.size, devicePixelRatio);
    // A pressed glyph moves one pixel down and right, so that it seems to sink along with the
    // face.
    if (picture.look == Look::Disabled)
        DrawEtched(p, glyph);
    else
        p.drawImage(picture.look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0), glyph);
    return pm;
}

QPixmap DrawWindowIcon(int size, qreal devicePixelRatio) {
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, and the disc does not reach the corners, so they must
    // be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on the 32-pixel design of the button glyphs, scaled to the size.
    p.scale(size / 32.0, size / 32.0);
    // Land under the squares of the locator grid.
    DrawSeaDisc(p, QPointF(16, 16), 14, 1.5, [](QPainter& q) {
        q.drawPolygon(
            QPolygonF({{5, 10}, {11, 5}, {17, 7}, {16, 13}, {12, 16}, {13, 23}, {9, 26}, {6, 19}}));
        q.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
        // Lines run the full width and the clip trims them to the disc. It ends at 16 + 13.25 =
        // 29.25, so the line at 31 does not show.
        for (int x = 6; x < 32; x += 5)
            q.drawLine(QPointF(x, 0), QPointF(x, 32));
        for (int y = 6; y < 32; y += 5)
            q.drawLine(QPointF(0, y), QPointF(32, y));
    });
    // A great-circle path from a red origin to a white destination.
    QPainterPath arc;
    arc.moveTo(8, 21);
    // (15, 5) is a control point that pulls the curve upwards without lying on it; halfway along,
    // the path passes (15.75, 11).
    arc.quadTo(15, 5, 25, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xD8, 0x20, 0x20), 2.0));
    p.drawPath(arc);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.0));
    p.setBrush(QColor(0xD8, 0x20, 0x20));
    // The end markers come after the arc so that they cover its ends.
    p.drawEllipse(QPointF(8, 21), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(25, 13), 2.5, 2.5);
    return pm;
}
