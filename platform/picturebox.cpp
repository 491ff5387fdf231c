/*
 * Keeps a picture with drawing on top, in user units. Each drawing call packs the current settings
 * into a DrawOp. With AutoRedraw on, the op goes into the persistent image at once, by the raster
 * or else by a painter left open between calls; with it off, the op joins the overlay list. A
 * paint shows the image, empties the list, lets the handler refill it and renders the result. The
 * open painter must end before the image is read, replaced or shown.
 */
#include "picturebox.h"

#include "boxraster.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace platform {

void RenderDrawOp(QPainter& painter, const PictureScale& scale, const DrawOp& op) {
    QPen pen(op.color);
    pen.setWidth(op.drawWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QBrush brush(Qt::NoBrush);
    if (op.fill == FillStyle::Solid)
        brush = QBrush(op.fillColor, Qt::SolidPattern);
    else if (op.fill == FillStyle::DiagonalCross)
        brush = QBrush(op.fillColor, Qt::DiagCrossPattern);

    // With ScaleTop 100, ScaleHeight -100 and 200 pixels of height, y = 75 lands at (75 - 100) *
    // 200 / -100 = 50 pixels from the top.
    const QPointF a = scale.ToPixels(op.x1, op.y1);
    switch (op.kind) {
    case DrawOp::Line:
        painter.drawLine(a, scale.ToPixels(op.x2, op.y2));
        break;
    case DrawOp::Box: {
        painter.setBrush(brush);
        // The corners may come in any order, and a negative scale flips them too; normalizing
        // gives a rectangle of positive size.
        painter.drawRect(QRectF(a, scale.ToPixels(op.x2, op.y2)).normalized());
        break;
    }
    case DrawOp::Circle: {
        painter.setBrush(brush);
        const double r = scale.RadiusPixels(op.x2);
        painter.drawEllipse(a, r, r);
        break;
    }
    }
    painter.setBrush(Qt::NoBrush);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), m_raster(std::make_unique<BoxRaster>()) {
    // Qt no longer clears the background before a paint, so paintEvent has to fill the area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The conversion reads the scale and border at the time of the call, so later changes to them
    // apply to the mouse without reconnecting.
    auto* mouse = new ClassicMouse(this, [this](QPointF p) { return ToUnits(p); });
    connect(mouse, &ClassicMouse::MouseDown, this, &PictureBox::MouseDown);
    connect(mouse, &ClassicMouse::MouseMove, this, &PictureBox::MouseMove);
    connect(mouse, &ClassicMouse::MouseUp, this, &PictureBox::MouseUp);
    connect(mouse, &ClassicMouse::Click, this, &PictureBox::Click);
    connect(mouse, &ClassicMouse::ReleasedOutside, this, &PictureBox::ReleasedOutside);
    connect(mouse, &ClassicMouse::DblClick, this, &PictureBox::DblClick);
}

PictureBox::~PictureBox() = default;

void PictureBox::SetPicture(const QImage& picture) {
    EndPersistentPainter();
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    // Both images share their pixels until the first persistent drawing detaches this one, which
    // leaves m_picture bare for Cls. Earlier persistent drawing is lost here.
    m_persistent = m_picture;
    // A picture of a high pixel density keeps its size in screen pixels; the
    // scale and the drawing count those.
    m_scale.pixels = m_picture.deviceIndependentSize().toSize();
    FitToPicture();
    update();
}

void PictureBox::SetBorderWidth(int pixels) {
    m_border = pixels;
    if (!m_picture.isNull())
        FitToPicture();
    update();
}

void PictureBox::FitToPicture() {
    // A 100 x 50 picture with a border of 2 gives a widget of 104 x 54.
    setFixedSize(m_scale.pixels.width() + 2 * m_border, m_scale.pixels.height() + 2 * m_border);
}

void PictureBox::SetBackColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void PictureBox::SetScale(float left, float top, float width, float height) {
    m_scale.ScaleLeft = left;
    m_scale.ScaleTop = top;
    m_scale.ScaleWidth = width;
    m_scale.ScaleHeight = height;
}

PictureScale PictureBox::Scale() const {
    return m_scale;
}

QPointF PictureBox::ToUnits(QPointF widgetPos) const {
    // The border comes off first because the scale starts at the inner corner. Nothing is clamped:
    // a position on the border gives units outside the scale.
    return m_scale.ToUnits(widgetPos - QPointF(m_border, m_border));
}

QRect PictureBox::InnerRect() const {
    return rect().adjusted(m_border, m_border, -m_border, -m_border);
}

DrawOp PictureBox::MakeOp(DrawOp::Kind kind, const QColor& color) const {
    DrawOp op;
    op.kind = kind;
    op.color = color;
    op.drawWidth = m_drawWidth;
    op.fill = m_fillStyle;
    op.fillColor = m_fillColor;
    return op;
}

// An overlay op queued outside a paint only requests one; that paint drops it, so the handler must
// draw it again for it to appear. Inside a paint no update is requested, since the running paint
// renders the list at its end and another request would repaint without end.
void PictureBox::Draw(const DrawOp& op) {
    if (!m_autoRedraw) {
        m_overlay.push_back(op);
        if (!m_inPaint)
            update();
        return;
    }
    DrawPersistent(op);
    update();
}

void PictureBox::DrawPersistent(const DrawOp& op) {
    // Without a picture there is nothing to draw on and the op is dropped. A true result from the
    // raster means the op is done; the others go to the painter.
    if (m_persistent.isNull() || m_raster->Draw(m_persistent, m_scale, op))
        return;
    // One painter for a run of persistent drawing (a plot of many boxes); it
    // ends before the image is shown, replaced or drawing goes back to the overlay.
    if (!m_persistentPainter)
        m_persistentPainter = std::make_unique<QPainter>(&m_persistent);
    RenderDrawOp(*m_persistentPainter, m_scale, op);
}

// Const, with a mutable painter, so that PersistentImage can finish pending drawing before it
// hands out the image.
void PictureBox::EndPersistentPainter() const {
    m_persistentPainter.reset();
}

const QImage& PictureBox::PersistentImage() const {
    EndPersistentPainter();
    return m_persistent;
}

void PictureBox::SetAutoRedraw(bool persistent) {
    if (!persistent)
        EndPersistentPainter();
    m_autoRedraw = persistent;
}

void PictureBox::Line(float x1, float y1, float x2, float y2, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Line, color);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    Draw(op);
}

void PictureBox::Box(float x1, float y1, float x2, float y2, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Box, color);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    Draw(op);
}

void PictureBox::Boxes(const std::vector<BoxCorners>& boxes, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Box, color);
    for (const BoxCorners& b : boxes) {
        op.x1 = b.x1;
        op.y1 = b.y1;
        op.x2 = b.x2;
        op.y2 = b.y2;
        if (m_autoRedraw)
            DrawPersistent(op);
        else
            m_overlay.push_back(op);
    }
    // Persistent boxes need an update even inside a paint, because the image was already shown
    // before the handler ran.
    if (!m_inPaint || m_autoRedraw)
        update();
}

void PictureBox::Circle(float x, float y, float radius, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Circle, color);
    op.x1 = x;
    op.y1 = y;
    op.x2 = radius;
    Draw(op);
}

void PictureBox::Cls() {
    if (m_autoRedraw) {
        EndPersistentPainter();
        // Goes back to sharing the picture's pixels; the overlay is left alone.
        m_persistent = m_picture;
        update();
        return;
    }
    m_overlay.clear();
    if (!m_inPaint)
        update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    EndPersistentPainter();
    QPainter p(this);
    if (m_border > 0)
        qDrawWinPanel(&p, rect(), palette(), true);
    const QRect inner = InnerRect();
    p.fillRect(inner, palette().color(QPalette::Window));
    p.drawImage(inner.topLeft(), m_persistent);

    // The overlay is transient: whatever was drawn is gone with this paint,
    // and the owner's handler puts back what its state says.
    m_overlay.clear();
    if (m_paintHandler) {
        m_inPaint = true;
        m_paintHandler();
        m_inPaint = false;
    }
    // Ops count pixels from the inner corner. The clip keeps wide lines and shapes beyond the
    // scale off the border.
    p.translate(inner.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), inner.size()));
    for (const DrawOp& op : m_overlay)
        RenderDrawOp(p, m_scale, op);
}

} // namespace platform
